#pragma once
// A shown form with a picture background for the window tests, and pixel helpers.

#include "platform/Gui.h"
#include "platform/PictureView.h"
#include "platform/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

/// The colour of a pixel of a grabbed image.
inline TColor ColourAt(const QImage& image, int x, int y) {
    return FromQColor(image.pixelColor(x, y));
}

/// What `widget` shows, one pixel per logical pixel whatever the scale factor: the surfaces are
/// drawn scaled up pixel by pixel, so every probe of a drawn pixel reads the pixel drawn.
inline QImage GrabLogical(QWidget& widget) {
    const QImage grabbed = widget.grab().toImage();
    if (grabbed.size() == widget.size())
        return grabbed;
    QImage logical = grabbed.scaled(widget.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    logical.setDevicePixelRatio(1);
    return logical;
}

/// What the client area of a form looks like on screen now, paint boxes included.
inline QImage GrabClient(TForm& form) {
    return GrabLogical(*form.ClientWidget());
}

inline void ProcessEvents() {
    QApplication::processEvents();
}

/// A 300 x 200 navy form with a 200 x 100 picture at the top-left (left half red, right half
/// green) as its background. Not shown until the test shows it.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        form->SetColor(clNavy);
        background = new PictureView(form->ClientWidget());
        background->setGeometry(0, 0, 200, 100);
        QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
        picture.fill(ToQColor(clRed));
        for (int y = 0; y < 100; ++y) {
            for (int x = 100; x < 200; ++x)
                picture.setPixelColor(x, y, ToQColor(clGreen));
        }
        background->SetImage(picture);
    }
    void TearDown() override { form.reset(); }

    void ShowForm() {
        form->Show();
        ProcessEvents();
    }

    std::unique_ptr<TForm> form;
    PictureView* background = nullptr;
};

} // namespace testing_support
