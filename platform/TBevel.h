#pragma once
// The etched frame.

#include "platform/TControl.h"

/// A lowered, etched frame without content.
class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* owner);

private:
    void Paint(QPainter& painter);
};
