#pragma once
// The soak player: the main window as the entry point makes it (the fixture of the window
// tests), driven by a seeded random player through whole games. SoakRun.cpp holds the run of
// games and its checks, SoakActions.cpp what the player does.

#include "soak/Memory.h"
#include "soak/SoakArguments.h"

#include "app/MainWindowFixture.h"
#include "engine/Game.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "tree/SimpleTree.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace soak {

inline constexpr int Tutorial = -1;
inline constexpr int SelectItem = 1;
inline constexpr int Elements = SimpleTree::ElementCount;
/// Ticks of the longest showing of the intro: the first of a run, 94 turns of 39 frames and one
/// more frame (later showings play one turn).
inline constexpr int LongestIntro = 94 * 39 + 2;

inline constexpr const char* LevelNames[] = {"Tutorial", "Easy", "Medium", "Hard"};
inline constexpr const char* TypeNames[] = {"Select Path", "Select Item"};
inline constexpr const char* TimeNames[] = {"no limit", "Easy", "Insufficient"};

enum Ending { LastAnswer, TimeOut, MenuChange, IntroShown, NewGame, EndingCount };
inline constexpr const char* EndingNames[] = {"last answer", "time-out", "menu change", "intro", "New Game"};

/// What a click should do to the running game.
enum class Expect { Right, Wrong, Rejected, Any };

/// What the driver sees of the game around one of its actions.
struct Snapshot {
    bool running = false;
    int points = 0;
    int remaining = 0;
    size_t dialogs = 0;
};

/// The game being played, as it was started.
struct GameRecord {
    int number = 0;
    int level = 0;
    int type = 0;
    int time = 0;
    int column = 0;
    int questions = 0;
    int answered = 0;
    bool ended = false;
};

/// What the run did, for its report.
struct Tally {
    std::map<std::tuple<int, int, int>, int> games; // by level, game type, time mode
    std::array<int, EndingCount> endings{};
    long right = 0;
    long wrong = 0;
    long strayAnswers = 0; // stray clicks and drags that answered a question
    long rejected = 0;     // clicks on no element, ambiguous spots, empty table places
    long clicksWhileStopped = 0;
    long hovers = 0;
    long drags = 0;
    long clockTicks = 0;
    long introTicks = 0;
    long resizes = 0;
    long menuCommands = 0;
    long intros = 0;
    long namesTyped = 0;
    long dialogsClosed = 0;
};

/// Plays the run of games the arguments ask for and checks each action's outcome; the first
/// broken rule fails the test and ends the run, naming the game, the action and the seed.
class SoakTest : public testing_support::MainWindowTest {
protected:
    SoakTest() : arguments_(TheSoakArguments()), rng_(arguments_.seed), clockRng_(arguments_.seed ^ 0x5eed) {
        // The program's own sound path, the sound thread on SDL's silent driver, not the
        // fixture's recorder: a run of thousands of games must not keep a list of every sound.
        SetSoundOutput(nullptr);
        StartSoundThread();
        // The question builds seed themselves with "the current second": from the seed instead.
        CurrentTimeSeconds = [this] { return static_cast<std::int64_t>(clockRng_() % 1000000000); };
        onDialog = [this](QDialog& form) { AnswerDialog(form); };
    }

    void PlayAll();

private:
    // Random choices.
    int Pick(int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <typename T> const T& OneOf(const std::vector<T>& items) {
        return items[static_cast<size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
    }

    // What the game is now.
    int Level() const { return W().GameModel().GetLevel(); }
    int Type() const { return W().GameModel().GetGameType(); }
    bool Running() const { return W().GameModel().IsRunning() != 0; }
    bool AnswersWithLastPassed() const {
        return Action("MenueLastPath")->isChecked() && Action("MenueFlashSephonMouseMove")->isChecked();
    }
    Snapshot Look() const {
        return {Running(), W().GameModel().points, Part<TimeBar>("ProgressBarL")->value(), dialogs.size()};
    }

    // The run.
    void MapTheTree();
    void ChooseSettings(int level, int type, int time);
    void StartGame();
    void PlayGame();
    void Step(int weightOfTicks);
    /// Checks how the game ended (once per game): the dialogs shown since `before`, the score.
    void EndGame(Ending ending, const Snapshot& before);
    /// Brings the window into the one state its memory is compared in.
    void Settle();
    void Report(const MemoryFigure& early, const MemoryFigure& late, double seconds) const;

    // Actions.
    void AnswerQuestion(bool right);
    void AnswerOnTheTree(bool right);
    void AnswerInTheTable(bool right);
    void Click(QWidget* target, QPoint p, Expect expect);
    void StrayClick();
    void Drag();
    void ClickOnTheTree(bool onCrossing);
    void Hover();
    void ClockTick();
    void RunOutOfTime();
    void IntroTick();
    void ShowIntro(bool toItsEnd);
    void ChangeSettingMidGame();
    void ToggleOption();
    void OpenHelpWindow();
    void Resize();
    void AnswerDialog(QDialog& form);

    // Places.
    void MoveMouse(QWidget* target, QPoint p);
    /// The part of the widget that lies inside the window, in the widget's coordinates: only
    /// there can the player's mouse reach it.
    QRect ShownPart(const QWidget* box) const;
    bool Inside(const QWidget* box, QPoint p) const { return ShownPart(box).contains(p); }
    /// The tree's widget or the item table's, by chance (`treeChance` the tree's).
    QWidget* EitherBox(double treeChance);
    /// The name of the tree's or the item table's widget, for the report.
    std::string BoxName(const QWidget* box) const { return box == &TreeBox() ? "PBTree" : "PBWantedT1"; }
    void RestoreDesignSize();
    std::optional<QPoint> PickInside(const std::vector<QPoint>& places, const QWidget* box);
    std::optional<QPoint> EntryPlace(int entry);
    /// A random point of the area other than (0, 0).
    QPoint PickIn(const QRect& area);
    QPoint AnyPlace(const QWidget* box);
    Qt::MouseButton AnyButton() { return Chance(0.85) ? Qt::LeftButton : Qt::RightButton; }
    QString RandomName();

    // Failures.
    void Fail(const std::string& what);
    /// Fails on an error the game reported or a warning of Qt since the last check.
    void CheckNoError();
    std::string Context() const;

    const SoakArguments& arguments_;
    std::mt19937_64 rng_;
    std::mt19937_64 clockRng_;
    Tally tally_;
    GameRecord game_;
    std::string action_ = "start-up";
    bool failed_ = false;
    bool continued_ = false; // a game started by New Game during the previous one is played next
    int designWidth_ = 0;
    int designHeight_ = 0;
    /// The tree's and the item table's design sizes: their places are worked out in those pixels.
    static constexpr int kTreeWidth = 281;
    static constexpr int kTreeHeight = 494;
    static constexpr int kTableWidth = 315;
    static constexpr int kTableHeight = 470;
    /// What lies at a place of the tree: its one element, 0 for none, -1 for several.
    int KindAt(QPoint place) const {
        if (place.x() < 0 || place.y() < 0 || place.x() >= kTreeWidth || place.y() >= kTreeHeight)
            return 0;
        return kinds_[static_cast<size_t>(place.y() * kTreeWidth + place.x())];
    }
    std::vector<int> kinds_;
    std::array<std::vector<QPoint>, Elements + 1> lone_; // places on one element only
    std::vector<QPoint> empty_;                          // places on no element
    std::vector<QPoint> crossings_;                      // places on two elements or more
};

} // namespace soak
