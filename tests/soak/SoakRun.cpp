// Whole games through the real main window, thousands of them in one process: every level, game
// type and time mode, chosen through the menu; answers right and wrong given with mouse events
// on the tree and the item table; stray clicks, drags, hovers, clock and intro ticks, time-outs,
// menu changes mid-game, resizes, the intro and the dialogs. The run fails on any error the game
// reports, on any Qt warning, on any click or tick whose outcome breaks the rules of play, on a
// game that does not end, and on memory that grows between an early game and the last one.
//
// The seed repeats the driver's choices. The real timers also tick whenever events are handled,
// by the wall clock, so a repeated run follows the same choices but not always the same ticks.

#include "soak/SoakPlayer.h"

#include "review/ReviewWindow.h"

#include "engine/Game.h"
#include "scores/HighScore.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace soak {

namespace {

/// Qt's warnings while the games run: each is a misuse of Qt by the program. The offscreen
/// platform's notes that it has no window manager (raising, size hints of a second window) are not.
std::vector<std::string> qtWarnings;
QtMessageHandler previousHandler = nullptr;

void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith("This plugin does not support"))
        qtWarnings.push_back(message.toStdString());
    previousHandler(type, context, message);
}

/// Collects Qt's warnings for its lifetime.
class WarningCollector {
public:
    WarningCollector() { previousHandler = qInstallMessageHandler(CollectWarnings); }
    ~WarningCollector() { qInstallMessageHandler(previousHandler); }
    WarningCollector(const WarningCollector&) = delete;
    WarningCollector& operator=(const WarningCollector&) = delete;
};

} // namespace

void SoakTest::PlayAll() {
    std::cout << "soak: " << arguments_.games << " games, seed " << arguments_.seed
              << ", memory measured after game " << arguments_.baseline << " and after game "
              << arguments_.games << std::endl;
    const auto begin = std::chrono::steady_clock::now();

    Start();
    ASSERT_FALSE(HasFatalFailure());
    const WarningCollector warnings;
    designWidth_ = W().ClientWidth();
    designHeight_ = W().ClientHeight();
    MapTheTree();

    // Every level, game type and time mode once in each round of 24 games, in an order of chance.
    std::vector<std::tuple<int, int, int>> kinds;
    for (int level = -1; level <= 2; ++level)
        for (int type = 0; type <= 1; ++type)
            for (int time = 0; time <= 2; ++time)
                kinds.emplace_back(level, type, time);

    MemoryFigure early;
    for (int number = 1; number <= arguments_.games && !failed_; ++number) {
        if (number % kinds.size() == 1)
            std::shuffle(kinds.begin(), kinds.end(), rng_);
        game_ = GameRecord{};
        game_.number = number;
        if (!continued_) {
            auto [level, type, time] = kinds[static_cast<size_t>(number - 1) % kinds.size()];
            ChooseSettings(level, type, time);
            StartGame();
        } else {
            game_.level = Level();
            game_.type = Type();
            game_.time = W().GameModel().TimeMode();
            game_.column = W().GameModel().GetStartColumn();
            game_.questions = W().QuestionCount();
        }
        continued_ = false;
        if (failed_)
            break;
        PlayGame();
        waits.clear();
        dialogs.clear();

        const bool traced = arguments_.trace > 0 && number % arguments_.trace == 0;
        if (number == arguments_.baseline || number == arguments_.games || traced) {
            Settle();
            const MemoryFigure figure = MeasureMemory();
            std::cout << "soak: after game " << number << ": " << figure.what << " " << figure.bytes / 1024
                      << " KiB";
            if (figure.heapInUse > 0)
                std::cout << ", heap in use " << figure.heapInUse / 1024 << " KiB";
            std::cout << std::endl;
            if (number == arguments_.baseline)
                early = figure;
            if (number == arguments_.games) {
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                Report(early, figure, seconds);
                const long growth = static_cast<long>(figure.bytes) - static_cast<long>(early.bytes);
                EXPECT_LT(growth, 5L * 1024 * 1024)
                    << figure.what << " grew by " << growth / 1024 << " KiB between game "
                    << arguments_.baseline << " and game " << number;
            }
        }
    }
}

void SoakTest::Settle() {
    // The window's surfaces follow its size, and a showing intro holds its 39 frame pictures
    // (5 MB): compared in any state the game happens to be left in, the figures would measure
    // that state, not what the games leave behind.
    RestoreDesignSize();
    for (int tick = 0; tick < LongestIntro && Part<QTimer>("TimerIntro")->isActive() && !failed_; ++tick)
        IntroTick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProcessEvents();
}

void SoakTest::MapTheTree() {
    // The tree's geometry never changes: which places lie on one element, on none or on several
    // is worked out once, in the tree's own pixels.
    const SimpleTree& tree = W().Tree();
    kinds_.assign(static_cast<size_t>(kTreeWidth * kTreeHeight), 0);
    for (int y = 0; y < kTreeHeight; ++y) {
        for (int x = 0; x < kTreeWidth; ++x) {
            int on = 0;
            int element = 0;
            for (int e = 1; e <= Elements; ++e) {
                if (tree.Contains(e, x, y)) {
                    ++on;
                    element = e;
                }
            }
            kinds_[static_cast<size_t>(y * kTreeWidth + x)] = on > 1 ? -1 : element;
            if (x == 0 && y == 0)
                continue; // QTest takes (0, 0) for "the middle of the widget"
            if (on == 0)
                empty_.emplace_back(x, y);
            else if (on == 1)
                lone_[static_cast<size_t>(element)].emplace_back(x, y);
            else
                crossings_.emplace_back(x, y);
        }
    }
    for (int e = 1; e <= Elements; ++e)
        ASSERT_FALSE(lone_[static_cast<size_t>(e)].empty()) << "element " << e << " has no place of its own";
    ASSERT_FALSE(empty_.empty());
    ASSERT_FALSE(crossings_.empty());
}

void SoakTest::ChooseSettings(int level, int type, int time) {
    action_ = "choosing the settings";
    const char* levels[] = {"MenueTutorial", "MenueLow", "MenueMedium", "MenueHigh"};
    const char* types[] = {"MenueRandom", "MenueComplete"};
    const char* times[] = {"MenueNoLimit", "MenueTimeMedium", "MenueTimerHard"};
    std::vector<QAction*> commands = {Action(levels[level + 1]), Action(types[type]), Action(times[time])};
    if (Chance(0.7)) {
        const QList<QAction*> columns = ColumnItems();
        if (Chance(0.1)) {
            // Opening the submenu chooses nothing.
            QMenu* submenu = Action("MenueSpalten")->menu();
            submenu->popup(QPoint(0, 0));
            submenu->hide();
        }
        commands.push_back(columns.at(Pick(0, static_cast<int>(columns.size()) - 1)));
    }
    std::shuffle(commands.begin(), commands.end(), rng_);
    for (QAction* command : commands) {
        command->trigger();
        ++tally_.menuCommands;
    }
    while (Chance(0.25))
        ToggleOption();
    if (Chance(0.03))
        OpenHelpWindow();
    CheckNoError();
    if (Level() != level || Type() != type || W().GameModel().TimeMode() != time)
        Fail("the menu did not set the level, game type and time mode chosen");
}

void SoakTest::StartGame() {
    if (failed_)
        return;
    if (Chance(0.12))
        ShowIntro(Chance(0.1));
    while (Part<QTimer>("TimerIntro")->isActive() && Chance(0.3))
        IntroTick();

    action_ = "starting a game";
    if (Chance(0.7)) {
        QTest::mouseClick(Falcon(), Qt::LeftButton, Qt::NoModifier, AnyPlace(Falcon()));
    } else {
        Action("MenueNewGame")->trigger();
        ++tally_.menuCommands;
    }
    CheckNoError();
    if (!Running())
        return Fail("the game did not start");
    game_.level = Level();
    game_.type = Type();
    game_.time = W().GameModel().TimeMode();
    game_.column = W().GameModel().GetStartColumn();
    game_.questions = W().QuestionCount();
    if (game_.time != 0 && !Part<QTimer>("Timer1")->isActive())
        Fail("the clock of a timed game is not running");
}

void SoakTest::PlayGame() {
    if (failed_ || !Running())
        return;
    ++tally_.games[{game_.level, game_.type, game_.time}];

    // How this game ends unless it runs to its last answer first: most run to the end.
    Ending plan = EndingCount; // none: the game runs to its last answer
    const int roll = Pick(1, 100);
    if (roll <= 12 && game_.level != Tutorial && game_.time != 0)
        plan = TimeOut;
    else if (roll > 80 && roll <= 88)
        plan = MenuChange;
    else if (roll > 88 && roll <= 93)
        plan = IntroShown;
    else if (roll > 93)
        plan = NewGame;
    const int planAt = Pick(0, std::max(game_.questions - 1, 0));
    const double rightShare =
        Chance(0.3) ? 1.0 : 0.5 + 0.5 * std::uniform_real_distribution<double>(0, 1)(rng_);
    const int weightOfTicks = Pick(0, 30);

    const int stepLimit = 8 * game_.questions + 200;
    for (int step = 0; step < stepLimit && Running() && !failed_; ++step) {
        // The review of the game before stays open beside the window; on a small screen it lies
        // over it, and the player closes it to play on.
        if (W().Review() && W().Review()->isVisible())
            W().Review()->close();
        const Snapshot before = Look();
        if (plan != EndingCount && game_.answered >= planAt) {
            switch (plan) {
            case TimeOut:
                RunOutOfTime();
                break;
            case MenuChange:
                ChangeSettingMidGame();
                break;
            case IntroShown:
                ShowIntro(false);
                break;
            case NewGame: {
                action_ = "New Game during a game";
                Action("MenueNewGame")->trigger();
                ++tally_.menuCommands;
                CheckNoError();
                if (!Running() || Look().dialogs != before.dialogs)
                    return Fail("New Game during a game did not start a new one quietly");
                ++tally_.endings[NewGame];
                continued_ = true;
                return;
            }
            default:
                break;
            }
            plan = EndingCount;
        } else if (Pick(1, 100) <= 55) {
            AnswerQuestion(Chance(rightShare));
        } else {
            Step(weightOfTicks);
        }
        // The real timers tick whenever events are handled (a mouse move, a resize): the clock
        // may have run out, or an intro tick stopped the game.
        if (!failed_ && !Running())
            EndGame(W().GameModel().timeLeft < 0 ? TimeOut : IntroShown, before);
    }
    if (!failed_ && Running())
        Fail("the game did not end after " + std::to_string(stepLimit) + " actions");

    // Now and then the player clicks while no game runs.
    while (!failed_ && Chance(0.2)) {
        ++tally_.clicksWhileStopped;
        QWidget* box = EitherBox(0.5);
        if (box->isEnabled())
            Click(box, AnyPlace(box), Expect::Rejected);
    }
}

void SoakTest::Step(int weightOfTicks) {
    const int roll = Pick(1, 100 + weightOfTicks);
    if (roll > 100)
        return ClockTick();
    if (roll <= 35)
        return Hover();
    if (roll <= 50)
        return StrayClick();
    if (roll <= 66)
        return ClickOnTheTree(roll > 58);
    if (roll <= 72)
        return Drag();
    if (roll <= 80) {
        action_ = "handling events";
        ProcessEvents();
        return CheckNoError();
    }
    if (roll <= 86)
        return IntroTick();
    if (roll <= 92)
        return ToggleOption();
    if (roll <= 97)
        return Resize();
    return OpenHelpWindow();
}

void SoakTest::EndGame(Ending ending, const Snapshot& before) {
    if (game_.ended)
        return;
    game_.ended = true;
    ++tally_.endings[ending];
    const std::vector<std::string> shown(dialogs.begin() + static_cast<long>(before.dialogs), dialogs.end());
    const bool scored = ending == LastAnswer || ending == TimeOut;
    const bool withScores = scored && game_.level != Tutorial;
    if (shown != (withScores ? std::vector<std::string>{"FHighScore"} : std::vector<std::string>{}))
        return Fail(std::string("a game ended by ") + EndingNames[ending] + " showed " +
                    std::to_string(shown.size()) + " dialogs");
    if (withScores && HighScoreText("CurScore") != std::to_string(W().GameModel().points))
        return Fail("the high-score window shows " + HighScoreText("CurScore") + " points, the game made " +
                    std::to_string(W().GameModel().points));
    if (ending == LastAnswer && game_.answered != game_.questions)
        return Fail("the game ended after " + std::to_string(game_.answered) + " answers to " +
                    std::to_string(game_.questions) + " questions");
    if (ending == TimeOut && (game_.level == Tutorial || game_.time == 0 || W().GameModel().timeLeft >= 0))
        return Fail("a game timed out with time left, without a time limit or in Tutorial");
}

void SoakTest::CheckNoError() {
    if (!failed_ && !errors.empty())
        Fail("the game reported an error:\n" + errors.front());
    if (!failed_ && !qtWarnings.empty())
        Fail("Qt warned: " + qtWarnings.front());
}

void SoakTest::Fail(const std::string& what) {
    if (failed_)
        return;
    failed_ = true;
    ADD_FAILURE() << Context() << ": " << what << "\n(repeat with --seed " << arguments_.seed << " --games "
                  << game_.number << ")";
}

std::string SoakTest::Context() const {
    std::ostringstream out;
    out << "game " << game_.number << " (" << LevelNames[game_.level + 1] << ", " << TypeNames[game_.type]
        << ", time " << TimeNames[game_.time] << ", column " << game_.column << ", " << game_.answered
        << " of " << game_.questions << " answered), " << action_;
    return out.str();
}

void SoakTest::Report(const MemoryFigure& early, const MemoryFigure& late, double seconds) const {
    std::ostringstream out;
    out << "soak: " << arguments_.games << " games in " << static_cast<long>(seconds) << " s, seed "
        << arguments_.seed << "\nsoak: games by level, game type, time mode:\n";
    for (const auto& [kind, count] : tally_.games) {
        auto [level, type, time] = kind;
        char line[96];
        std::snprintf(line, sizeof line, "  %-9s %-12s %-13s %5d\n", LevelNames[level + 1], TypeNames[type],
                      TimeNames[time], count);
        out << line;
    }
    out << "soak: endings:";
    for (int e = 0; e < EndingCount; ++e)
        out << " " << EndingNames[e] << " " << tally_.endings[static_cast<size_t>(e)]
            << (e + 1 < EndingCount ? "," : "");
    out << "\nsoak: answers right " << tally_.right << ", wrong " << tally_.wrong << ", by stray clicks "
        << tally_.strayAnswers << "; clicks rejected " << tally_.rejected << ", while no game ran "
        << tally_.clicksWhileStopped << "\nsoak: hovers " << tally_.hovers << ", drags " << tally_.drags
        << ", clock ticks " << tally_.clockTicks << ", intro ticks " << tally_.introTicks << ", intros "
        << tally_.intros << ", resizes " << tally_.resizes << ", menu commands " << tally_.menuCommands
        << "\nsoak: high-score names typed " << tally_.namesTyped << ", dialogs closed "
        << tally_.dialogsClosed << "\nsoak: errors reported " << errors.size() << "\nsoak: " << late.what
        << " after game " << arguments_.baseline << ": " << early.bytes / 1024 << " KiB, after game "
        << arguments_.games << ": " << late.bytes / 1024 << " KiB, growth "
        << (static_cast<long>(late.bytes) - static_cast<long>(early.bytes)) / 1024 << " KiB\n";
    std::cout << out.str() << std::flush;
}

TEST_F(SoakTest, WholeGamesThroughTheWindowLeaveNoErrorAndNoGrowth) {
    PlayAll();
}

} // namespace soak
