// The notice the launcher hands the game in MORVENIA_NOTICE: taken once at start, and shown
// through the error box only once the window is on screen.

#include "app/LauncherNotice.h"
#include "app/MainWindowFixture.h"

#include "platform/TApplication.h"

#include <gmock/gmock.h>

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
// is on screen.
TEST_F(MainWindowTest, TheLauncherNoticeComesOnceTheWindowIsOnScreen) {
    NoticeVariable variable("A newer correspondence database came with this version of the game.");
    Start();
    EXPECT_THAT(errors, IsEmpty()) << "shown before the window was on screen";

    // Run returns when the main form closes: at the notice, or after the first frame's second
    // without one.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [this] {
        if (!errors.empty())
            FormMain->Close();
    });
    poll.start(10);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { FormMain->Close(); });
    giveUp.start(3000);
    Application->Run();

    EXPECT_THAT(errors, ElementsAre("A newer correspondence database came with this version of the game."));
    EXPECT_EQ(std::getenv(kVariable), nullptr);
}

} // namespace
