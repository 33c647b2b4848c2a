// The error box and the guard around the game's handlers: what escapes a handler is shown, titled
// with the game's title, and the program carries on.

#include "gui/ErrorBox.h"
#include "gui/EventGuard.h"
#include "gui/PictureView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Report {
    std::string title;
    std::string message;
};

/// Records what the error reporter is given.
class RecordedErrors {
public:
    RecordedErrors()
        : scope_([this](const std::string& title, const std::string& message) {
              reports.push_back({title, message});
          }) {}
    std::vector<Report> reports;

private:
    ScopedErrorReporter scope_;
};

TEST(ErrorBox, HandlerErrorsAreReportedAndTheProgramCarriesOn) {
    gui::SetErrorTitle("Tree");
    RecordedErrors errors;
    PictureButton button(nullptr);
    button.resize(40, 40);
    button.pressed = [] { throw std::runtime_error("mouse"); };
    button.clicked = [] { throw Exception("click"); };
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Something thrown that is no exception at all.
    button.clicked = [] { throw 42; };
    QTest::keyClick(&button, Qt::Key_Space);
    gui::Fire([] { throw Exception("handler"); });

    std::vector<std::string> messages;
    for (const auto& r : errors.reports) {
        messages.push_back(r.message);
        EXPECT_EQ(r.title, "Tree");
    }
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"Unknown error", "click", "handler", "mouse"}));
}

TEST(ErrorBox, DefaultErrorReportWritesTheLineToStandardError) {
    testing::internal::CaptureStderr();
    gui::ShowError(Exception("Cannot open file \"daten\\options.cfg\". No such file or directory"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot open file \"daten\\options.cfg\". No such file or directory\n");
}

} // namespace
