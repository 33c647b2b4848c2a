#pragma once
// The progress bar.

#include "platform/TControl.h"

enum TProgressBarOrientation { pbHorizontal, pbVertical };

/// Shows Position within Min .. Max as a filled part: from the left, or, vertical, from the
/// bottom, continuously. A range without width shows empty.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);

    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    /// The position, kept within Min .. Max.
    int Position() const { return position_; }
    void SetPosition(int position);
    void SetOrientation(TProgressBarOrientation orientation);

    /// The filled length in pixels along the bar, inside its one-pixel frame.
    int FilledLength() const;

private:
    void Paint(QPainter& painter);
    void Clamp();

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    TProgressBarOrientation orientation_ = pbHorizontal;
};
