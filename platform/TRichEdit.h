#pragma once
// The multi-line text box of the documentation window (plain text).

#include "platform/TControl.h"
#include "platform/TStrings.h"

#include <memory>

class QPlainTextEdit;

enum TScrollStyle { ssNone, ssVertical };

/// A multi-line text box. Lines() is a TStrings that reads and changes its text; a scroll bar
/// set in ScrollBars stays visible even when the text fits.
class TRichEdit : public TWinControl {
public:
    explicit TRichEdit(TComponent* owner);
    ~TRichEdit() override;

    TStrings* Lines() { return lines_.get(); }
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle borderStyle);

protected:
    void FontChanged() override { ShowFontOnWidget(); }
    void ColorChanged() override { ShowColourBehindText(); }

private:
    QPlainTextEdit* Editor() const;

    std::unique_ptr<TStrings> lines_;
    TScrollStyle scrollBars_ = ssNone;
    TBorderStyle borderStyle_ = bsSingle;
};
