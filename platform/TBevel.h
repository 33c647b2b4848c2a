#pragma once
// The etched frame.

#include "platform/TControl.h"

enum TBevelShape { bsBox, bsFrame };
enum TBevelStyle { bsLowered, bsRaised };

/// A frame without content: lowered and etched unless set otherwise.
class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* owner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

private:
    void Paint(QPainter& painter);

    TBevelShape shape_ = bsFrame;
    TBevelStyle style_ = bsLowered;
};
