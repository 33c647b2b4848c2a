// The notice the launcher hands the game in MORVENIA_NOTICE: shown once through the error box,
// and by the game only once its window is on screen.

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
    std::vector<std::string> shown;
};

TEST(LauncherNoticeTest, ShowsTheTextOnceAndTakesTheVariableAway) {
    const std::string plain = "A newer correspondence database came with this version of the game: "
                              "/usr/share/games/morvenia/daten/vesh.db2. Your own "
                              "/home/p/.local/share/morvenia/daten/vesh.db2 was kept; copy the new one "
                              "over it to use it.";
    const std::vector<NoticeCase> cases = {
        {"unset", std::nullopt, {}},
        {"empty", "", {}},
        {"plain text", plain, {plain}},
        // The launcher writes the system's UTF-8, the error box shows the game's Windows-1252.
        {"a path with a letter beyond ASCII",
         "Kept /home/j\xC3\xBCrgen/daten/vesh.db2",
         {"Kept /home/j\xFCrgen/daten/vesh.db2"}},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown;
        ScopedErrorReporter errorBox(
            [&shown](const std::string&, const std::string& message) { shown.push_back(message); });
        NoticeVariable variable(c.variable);

        ShowLauncherNotice();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(std::getenv(kVariable), nullptr);

        ShowLauncherNotice();
        EXPECT_EQ(shown, c.shown) << "a second call shows it again";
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
