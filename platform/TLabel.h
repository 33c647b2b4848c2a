#pragma once
// Static text.

#include "platform/TControl.h"

#include <string>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

/// A line of text. AutoSize makes the control as large as its text; a transparent label paints
/// no background.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

protected:
    void FontChanged() override { Fit(); }

private:
    void Fit();
    void Paint(QPainter& painter);

    std::string caption_;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
};
