#pragma once
// The two upright bars beside the tree: the questions left and the time left.

#include <QProgressBar>

/// A vertical bar that fills from the bottom: a one-pixel sunken frame in the window's button
/// colour around a continuous fill in its highlight colour. Its position always lies within its
/// range, also when the range shrinks under it; screen readers read it as a progress bar.
class TimeBar : public QProgressBar {
public:
    /// Range 0 .. 100, full.
    explicit TimeBar(QWidget* parent);

    /// Sets the range's top (kept at or above its bottom, 0), moving the position into it.
    void SetMax(int max);
    /// Sets the position, kept within the range.
    void SetPosition(int position);
    /// The filled length in pixels, inside the frame.
    int FilledLength() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
