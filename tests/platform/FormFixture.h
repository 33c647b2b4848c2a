#pragma once
// A shown form with a picture background for the window tests, and pixel helpers.

#include "platform/Gui.h"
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
        background = new TImage(form.get());
        background->SetParent(form.get());
        background->SetBounds(0, 0, 200, 100);
        TBitmap* picture = background->Picture()->Bitmap();
        picture->SetSize(200, 100);
        picture->Canvas()->Brush.Color = clRed;
        picture->Canvas()->FillRect(Rect(0, 0, 100, 100));
        picture->Canvas()->Brush.Color = clGreen;
        picture->Canvas()->FillRect(Rect(100, 0, 200, 100));
    }
    void TearDown() override { form.reset(); }

    void ShowForm() {
        form->Show();
        ProcessEvents();
    }

    std::unique_ptr<TForm> form;
    TImage* background = nullptr;
};

} // namespace testing_support
