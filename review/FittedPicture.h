#pragma once
// A picture drawn at its design size and shown at the size its window gives it: scaled as one,
// its shape kept, never larger than designed, painted in the screen's own pixels.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <functional>

class FittedPicture : public QWidget {
public:
    /// Paints the whole picture in design coordinates on the background already filled.
    using Paint = std::function<void(QPainter&)>;

    /// A picture of `design` size on `background`; it shrinks down to half that size where its
    /// window has less room, its width following its height (and the picture the smaller of the
    /// two where it is narrower still).
    FittedPicture(QSize design, QColor background, Paint paint, QWidget* parent);

    /// The picture looks different: paint it again.
    void Changed();
    /// How large the picture is shown against its design (1 at the designed size).
    double Scale() const;
    /// The design point under a point of the widget.
    QPoint ToDesign(QPoint widgetPoint) const;

    /// Told of the mouse moving over the picture (in design points) and leaving it.
    std::function<void(QPoint)> onMove;
    std::function<void()> onLeave;

    /// As wide as the picture at the height given; as tall as designed.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return design_ / 2; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSize design_;
    QColor background_;
    Paint paint_;
    /// The picture as shown, in device pixels; painted whole once for each change of look or size.
    QImage shown_;
};
