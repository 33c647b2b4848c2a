#pragma once
// The night sky beneath the main window's content: where the window's shape is not the designed
// one, the content leaves space free on two sides, and the sky fills it.

#include <QWidget>

/// Paints the backdrop's night: its gradient from the widget's top to its bottom, and faint stars
/// on a pattern of kTile x kTile pixels at the content's scale, laid from the top-left corner, at
/// the screen's resolution and only where it is seen. Holds no picture.
class SkyView : public QWidget {
public:
    explicit SkyView(QWidget* parent);

    static constexpr int kTile = 512;

    /// The scale the content is drawn at: the stars are as large and as far apart as the
    /// backdrop's at that scale.
    void SetScale(qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal scale_ = 1;
};
