// Faults the soak run met, each made as small as the fault it shows.

#include "platform/Gui.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// Records Qt's warnings for its lifetime.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Messages().push_back(message.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

// The item table's box follows the window's right edge: a narrow window leaves it no width.
TEST(SoakFindings, PaintBoxSqueezedToNoWidthWarnsNothingAndDrawsWhenWideAgain) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    auto* box = new TPaintBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(150, 20, 130, 60);
    box->SetAnchors(TAnchors{akLeft, akTop, akRight});
    form->Show();
    box->Canvas()->Brush.Color = clYellow;
    box->Canvas()->FillRect(Rect(0, 0, 10, 10));

    QtWarnings warnings;
    form->SetClientWidth(100);
    ASSERT_LE(box->Width(), 0);
    form->SetClientWidth(300);
    QApplication::processEvents();
    box->Canvas()->Brush.Color = clYellow;
    box->Canvas()->FillRect(Rect(20, 20, 30, 30));

    EXPECT_EQ(QtWarnings::Messages(), std::vector<std::string>{});
    EXPECT_EQ(box->Width(), 130);
    EXPECT_EQ(box->Canvas()->Pixels(25, 25), clYellow);
    EXPECT_EQ(box->Canvas()->Pixels(5, 5), clNone) << "nothing of the box was left to keep";
}

} // namespace
