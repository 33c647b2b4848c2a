/*
 * Paints a picture from one of two sources: an image set directly, which takes precedence, or the
 * graphic of a loaded file, whose pixels are asked for only while painting. The button builds on
 * this, drawing a focus frame over the picture and passing mouse and key input to its pressed and
 * clicked handlers through gui::Fire.
 */
#include "platform/PictureView.h"

#include "platform/EventGuard.h"
#include "platform/TControl.h"
#include "platform/TPicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QImage ReadPicture(const std::string& fileName, bool transparent) {
    TPicture picture;
    picture.LoadFromFile(fileName);
    picture.Graphic()->SetTransparent(transparent);
    return picture.Graphic()->DrawImage();
}

PictureView::PictureView(QWidget* parent) : QWidget(parent), picture_(std::make_unique<TPicture>()) {}

// Defined here because the header only declares TPicture, and the unique_ptr needs the complete
// type to delete it.
PictureView::~PictureView() = default;

void PictureView::LoadFromFile(const std::string& fileName) {
    picture_->LoadFromFile(fileName);
    // Cleared only after the load succeeded, so an exception leaves the earlier image showing; if
    // it stayed set, it would hide the newly loaded picture.
    image_ = QImage();
    update();
}

void PictureView::SetImage(const QImage& image) {
    image_ = image;
    update();
}

QSize PictureView::PictureSize() const {
    if (!image_.isNull())
        return image_.size();
    return QSize(picture_->Width(), picture_->Height());
}

void PictureView::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    const TGraphic* graphic = picture_->Graphic();
    const QImage* shown = !image_.isNull()               ? &image_
                          : graphic && !graphic->Empty() ? &graphic->DrawImage()
                                                         : nullptr;
    if (!shown)
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect(), *shown);
    } else {
        painter.drawImage(QPoint(0, 0), *shown);
    }
}

PictureButton::PictureButton(QWidget* parent) : PictureView(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::paintEvent(QPaintEvent* event) {
    PictureView::paintEvent(event);
    if (!hasFocus() || gui::FocusFramesHidden())
        return;
    // Yellow on black: it reads on the dark background and on the light falcon alike.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its line, so insetting by 2.5 keeps the 5 pixel black stroke just inside
    // the widget. The 3 pixel yellow stroke on the same line leaves 1 pixel of black on either
    // side.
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
    // Reset on release of any button, so a later release needs a new press before it can count as
    // a click.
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
    // The frame is drawn in paintEvent according to hasFocus(), so a focus change has to ask for a
    // repaint.
    update();
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    PictureView::focusOutEvent(event);
    update();
}
