#pragma once
// A widget that shows a picture file of the game (BMP or JPEG, read by the game's own loader).

#include "gui/Pictures.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class JpegPicture;
class QTimer;

/// Shows a picture at its own size from the top-left corner, or stretched over the whole widget.
/// A JPEG file's pixels are decoded when first painted, so a dialog that is never opened costs no
/// decoding.
class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent);
    ~PictureView() override;

    /// Loads the picture (the game's path form, e.g. "Bauteile\About.jpg"); raises EFOpenError
    /// naming the file when it cannot be read, keeping what was shown. At picture scale 2 a JPEG
    /// is read from its twin where there is one, and shown at the file's size.
    void LoadFromFile(const std::string& fileName);
    /// Shows `image` instead: drawn as it is, transparent where its alpha is 0.
    void SetImage(const QImage& image);
    /// The picture's own size in logical pixels (a picture with device pixel ratio 2 has half as
    /// many); empty while none is loaded.
    QSize PictureSize() const;
    /// Stretches the picture to the widget's size; a stretched picture without transparency (a
    /// JPEG) hides all beneath it, and nothing beneath it is painted.
    void SetStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
    /// The picture stretched smoothly to the widget's size, while it is stretched and not of that
    /// size and the size has settled.
    QImage stretched_;
    /// Runs while the widget's size changes, and a while after.
    QTimer* resizing_ = nullptr;
    /// A JPEG file loaded and not drawn yet: its pixels become image_ when first painted.
    std::unique_ptr<JpegPicture> jpeg_;
    /// Device pixels to a logical pixel of that JPEG: 2 for a twin read at picture scale 2.
    int jpegScale_ = 1;
    bool stretch_ = false;

    /// Whether the widget's paint covers it wholly, so that what lies beneath need not be painted.
    void UpdateOpacity();
};

/// A picture that is a button: a click on it (a press and a release on it with the left button),
/// or Enter or Space while it has the focus, runs `clicked`. It takes the focus by Tab and wears a
/// frame while it has it.
class PictureButton : public PictureView {
public:
    explicit PictureButton(QWidget* parent);

    /// Runs on every mouse press on it, before anything else.
    std::function<void()> pressed;
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool pressedInside_ = false;
};
