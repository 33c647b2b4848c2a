#include "gui/PictureView.h"

#include "gui/EventGuard.h"
#include "gui/JpegPicture.h"
#include "gui/Pictures.h"
#include "platform/Exceptions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

PictureView::~PictureView() = default;

void PictureView::LoadFromFile(const std::string& fileName) {
    if (IsJpegFile(fileName)) {
        std::unique_ptr<JpegPicture> jpeg;
        int scale = 1;
        if (gui::LooksForTwin(fileName)) {
            try {
                jpeg = std::make_unique<JpegPicture>();
                jpeg->LoadFromFile(gui::TwinFileName(fileName));
                scale = 2;
            } catch (const Exception&) {
                // Drawn from the file itself the picture is only softer.
                jpeg.reset();
            }
        }
        if (!jpeg) {
            jpeg = std::make_unique<JpegPicture>();
            jpeg->LoadFromFile(fileName);
        }
        jpeg_ = std::move(jpeg);
        jpegScale_ = scale;
        image_ = QImage();
    } else {
        image_ = ReadPicture(fileName, false);
        jpeg_.reset();
    }
    stretched_ = QImage();
    UpdateOpacity();
    update();
}

void PictureView::SetImage(const QImage& image) {
    image_ = image;
    stretched_ = QImage();
    jpeg_.reset();
    UpdateOpacity();
    update();
}

void PictureView::UpdateOpacity() {
    setAttribute(Qt::WA_OpaquePaintEvent,
                 stretch_ && (jpeg_ || (!image_.isNull() && !image_.hasAlphaChannel())));
}

QSize PictureView::PictureSize() const {
    if (jpeg_)
        return QSize(jpeg_->Width(), jpeg_->Height()) / jpegScale_;
    return image_.deviceIndependentSize().toSize();
}

void PictureView::SetStretch(bool stretch) {
    stretch_ = stretch;
    UpdateOpacity();
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (jpeg_) {
        image_ = jpeg_->Image();
        jpeg_.reset();
        image_.setDevicePixelRatio(jpegScale_);
    }
    QPainter painter(this);
    if (image_.isNull()) {
        // A JPEG that could not be decoded: the plain colour, as nothing else is painted here.
        if (testAttribute(Qt::WA_OpaquePaintEvent))
            painter.fillRect(rect(), palette().window());
        return;
    }
    if (!stretch_) {
        painter.drawImage(QPoint(0, 0), image_);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (image_.size() == pixels) {
        painter.drawImage(rect(), image_);
        return;
    }
    // While the player drags the window's size, every frame has a size of its own: the picture
    // is stretched quickly, straight onto the widget, and smoothly once the size has settled.
    if (resizing_ && resizing_->isActive()) {
        painter.drawImage(rect(), image_);
        return;
    }
    // Stretched once for the widget's size in the screen's pixels, and laid from then on: a
    // large picture stretched afresh on every paint (the backdrop under every display) is slow.
    if (stretched_.size() != pixels || stretched_.devicePixelRatio() != ratio) {
        // Without transparency, laid as a plain copy of its pixels.
        stretched_ = QImage(pixels, image_.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
        if (image_.hasAlphaChannel())
            stretched_.fill(Qt::transparent);
        QPainter stretching(&stretched_);
        stretching.setRenderHint(QPainter::SmoothPixmapTransform, true);
        stretching.drawImage(stretched_.rect(), image_);
        stretching.end();
        stretched_.setDevicePixelRatio(ratio);
    }
    painter.drawImage(QPoint(0, 0), stretched_);
}

void PictureView::resizeEvent(QResizeEvent* event) {
    // A size that changes while the widget is shown: the window is being resized.
    if (stretch_ && isVisible() && event->oldSize().isValid()) {
        if (!resizing_) {
            resizing_ = new QTimer(this);
            resizing_->setSingleShot(true);
            resizing_->setInterval(150);
            connect(resizing_, &QTimer::timeout, this, [this] { update(); });
        }
        resizing_->start();
    }
    QWidget::resizeEvent(event);
}

PictureButton::PictureButton(QWidget* parent) : PictureView(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::paintEvent(QPaintEvent* event) {
    PictureView::paintEvent(event);
    if (!hasFocus())
        return;
    // Yellow on black: it reads on the dark background and on the light falcon alike.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setPen(QPen(Qt::black, 5));
    painter.drawRoundedRect(frame, 6, 6);
    painter.setPen(QPen(QColor(0xFF, 0xE0, 0x00), 3));
    painter.drawRoundedRect(frame, 6, 6);
}

void PictureButton::mousePressEvent(QMouseEvent*) {
    pressedInside_ = true;
    gui::Fire(pressed);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release on the button, with the left button.
    if (pressedInside_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        gui::Fire(clicked);
    pressedInside_ = false;
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    // Keys with Ctrl or Alt are the menu's shortcuts: they go on to the window.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    if (!command && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        gui::Fire(clicked);
        return;
    }
    event->ignore();
}

void PictureButton::focusInEvent(QFocusEvent* event) {
    PictureView::focusInEvent(event);
    update();
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    PictureView::focusOutEvent(event);
    update();
}
