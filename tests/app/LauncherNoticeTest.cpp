// The notice the launcher hands the game in MORVENIA_NOTICE: taken once at start, and shown
// through the error box only once the window is on screen.

#include "app/LauncherNotice.h"
#include "app/MainWindowFixture.h"
#include "app/Startup.h"

#include "gui/ErrorBox.h"

#include <gmock/gmock.h>

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::MainWindowTest;

constexpr const char* kVariable = "MORVENIA_NOTICE";

/// Sets the variable for one test and removes it afterwards, whatever the test left.
class NoticeVariable {
public:
    explicit NoticeVariable(const std::optional<std::string>& value) {
        if (value)
            ::setenv(kVariable, value->c_str(), 1);
        else
            ::unsetenv(kVariable);
    }
    ~NoticeVariable() { ::unsetenv(kVariable); }
};

struct NoticeCase {
    const char* name;
    std::optional<std::string> variable;
    std::string taken;
};

TEST(LauncherNoticeTest, TakesTheTextOnceAndTheVariableAway) {
    const std::string plain = "A newer correspondence database came with this version of the game: "
                              "/usr/share/games/morvenia/daten/vesh.db2. Your own "
                              "/home/p/.local/share/morvenia/daten/vesh.db2 was kept; copy the new one "
                              "over it to use it.";
    const std::vector<NoticeCase> cases = {
        {"unset", std::nullopt, ""},
        {"empty", "", ""},
        {"plain text", plain, plain},
        // The launcher writes the system's UTF-8, the game shows Windows-1252.
        {"a path with a letter beyond ASCII", "Kept /home/j\xC3\xBCrgen/daten/vesh.db2",
         "Kept /home/j\xFCrgen/daten/vesh.db2"},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeVariable variable(c.variable);
        EXPECT_EQ(TakeLauncherNotice(), c.taken);
        EXPECT_EQ(std::getenv(kVariable), nullptr);
        EXPECT_EQ(TakeLauncherNotice(), "") << "taken once";
    }
}

// The entry point's start: nothing while the windows are built, the notice once the first frame
// is on screen, for a window shown normally ("winstate" 0) and for one that starts minimised (1),
// where no frame may come: the notice then comes a second after the start.
class NoticeAtStartTest : public MainWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(NoticeAtStartTest, TheLauncherNoticeComesOnceTheWindowIsOnScreen) {
    NoticeVariable variable("A newer correspondence database came with this version of the game.");
    SetStoredOption("winstate", GetParam());
    Start();
    EXPECT_THAT(errors, IsEmpty()) << "shown before the window was on screen";

    // Run returns when the main form closes: at the notice, or after the first frame's second
    // without one.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [this] {
        if (!errors.empty())
            FormMain->close();
    });
    poll.start(10);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { FormMain->close(); });
    giveUp.start(3000);
    RunWindows();

    EXPECT_THAT(errors, ElementsAre("A newer correspondence database came with this version of the game."));
    EXPECT_EQ(std::getenv(kVariable), nullptr);
}

INSTANTIATE_TEST_SUITE_P(WindowStates, NoticeAtStartTest, testing::Values("0", "1"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "0" ? "Normal" : "Minimised";
                         });

// A message at the start is a modal box: its own event loop runs inside the work for after the
// first frame, past the second after which that work would run without a frame, while more
// exposures arrive (a window manager covers the window and shows it again). The notice is still
// shown once, and the run ends cleanly.
TEST_F(MainWindowTest, ANoticeBoxOpenPastTheFallbackSecondIsShownOnceAndTheRunEndsCleanly) {
    NoticeVariable variable("A newer correspondence database came with this version of the game.");
    Start();
    int shown = 0;
    bool loopEnded = false;
    ScopedErrorReporter box([&](const std::string&, const std::string&) {
        ++shown;
        QEventLoop modal;
        QTimer::singleShot(200, [] {
            FormMain->hide();
            FormMain->show();
        });
        QTimer::singleShot(1500, &modal, &QEventLoop::quit);
        modal.exec();
        loopEnded = true;
        QTimer::singleShot(300, [] { FormMain->close(); });
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { FormMain->close(); });
    giveUp.start(6000);
    RunWindows();

    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(loopEnded);
    EXPECT_EQ(FormMain, nullptr) << "the run ends with the windows gone";
}

} // namespace
