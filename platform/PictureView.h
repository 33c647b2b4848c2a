#pragma once
// A widget that shows a picture file of the game (BMP or JPEG, read by the game's own loader).

#include <QWidget>

#include <memory>
#include <string>

class TPicture;

/// Shows a picture at its own size from the top-left corner, or stretched over the whole widget.
/// The pixels are decoded when first painted, so a dialog that is never opened costs no decoding.
class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent);
    ~PictureView() override;

    /// Loads the picture (the game's path form, e.g. "Bauteile\About.jpg"); raises EFOpenError
    /// naming the file when it cannot be read, keeping what was shown.
    void LoadFromFile(const std::string& fileName);
    /// The picture's own size; empty while none is loaded.
    QSize PictureSize() const;
    void SetStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
};
