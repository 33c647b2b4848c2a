#pragma once
// The image control: shows a picture, optionally stretched or transparent.

#include "platform/TControl.h"
#include "platform/TPicture.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);

    /// The picture shown; loading or changing it repaints the control.
    TPicture* Picture() { return &picture_; }

    void SetStretch(bool stretch);
    /// The control takes the picture's size whenever the picture changes.
    void SetAutoSize(bool autoSize);
    /// Marks the picture transparent (now and after every load): its transparent colour is
    /// left out when it is shown or drawn.
    void SetTransparent(bool transparent);

private:
    void PictureChanged();
    void Paint(QPainter& painter);

    TPicture picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool changing_ = false;
};
