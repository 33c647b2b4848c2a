/*
 * Carries out the single steps of a random soak run on the main window: answers, stray clicks,
 * drags, mouse moves, clock and intro ticks, menu commands, resizes and the answering of dialogs.
 * Steps that play or command the game compare a Look() from before with the state afterwards and
 * report a breach of the rules through Fail(). They share game_, the counts in tally_ and the
 * description in action_, and the step that ends a game passes its earlier snapshot to EndGame().
 * Mouse positions are chosen in design coordinates where the target matters, then scaled to the
 * widget's present size.
 */
#include "soak/SoakPlayer.h"

#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "help/About.h"
#include "help/Help.h"
#include "scores/HighScore.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>

namespace soak {

namespace {

// Rounds the quotient up, for a >= 0 and b > 0 only: CeilDiv(7, 3) is 9 / 3 = 3, and CeilDiv(6, 3)
// is 8 / 3 = 2.
long CeilDiv(long a, long b) {
    return (a + b - 1) / b;
}

} // namespace

void SoakTest::AnswerQuestion(bool right) {
    if (Type() == SelectItem)
        AnswerInTheTable(right);
    else
        AnswerOnTheTree(right);
}

void SoakTest::AnswerOnTheTree(bool right) {
    std::vector<int> elements;
    for (int a = 1; a <= Elements; ++a) {
        if (Answers(a) == right)
            elements.push_back(a);
    }
    // If every element answers the question, no wrong answer can be given, and a right one is
    // given instead. The recursion is one call deep at most, because an empty list with `right`
    // set fails.
    if (elements.empty()) {
        if (right)
            return Fail("no element of the tree answers the question");
        return AnswerOnTheTree(true);
    }
    const int element = OneOf(elements);
    action_ =
        std::string(right ? "right" : "wrong") + " answer on the tree: element " + std::to_string(element);
    // lone_ is indexed by the element's number, from 1. In a small window none of its points may
    // survive the scaling, so the search is repeated once at the design size before it counts as a
    // failure.
    std::optional<QPoint> p = PickInside(lone_[static_cast<size_t>(element)], &TreeBox());
    if (!p) {
        RestoreDesignSize();
        p = PickInside(lone_[static_cast<size_t>(element)], &TreeBox());
    }
    if (!p)
        return Fail("element " + std::to_string(element) + " has no place to click on the tree");
    MoveMouse(&TreeBox(), *p);
    Click(&TreeBox(), *p, right ? Expect::Right : Expect::Wrong);
}

void SoakTest::AnswerInTheTable(bool right) {
    std::vector<int> entries;
    for (int i = 1; i <= Elements; ++i) {
        // Entry and element are numbered differently: the entry says where to click, and the row
        // it maps to says whether that is right. An entry with a row below 1 stands for no element
        // and is left out.
        const int row = W().GameModel().GetItemRow(i);
        if (row >= 1 && Answers(row) == right)
            entries.push_back(i);
    }
    if (entries.empty()) {
        if (right)
            return Fail("no entry of the item table answers the question");
        return AnswerInTheTable(true);
    }
    const int entry = OneOf(entries);
    action_ = std::string(right ? "right" : "wrong") + " answer in the table: entry " + std::to_string(entry);
    std::optional<QPoint> p = EntryPlace(entry);
    if (!p) {
        RestoreDesignSize();
        p = EntryPlace(entry);
    }
    if (!p)
        return Fail("entry " + std::to_string(entry) + " lies outside the item table (layout " +
                    std::to_string(W().Table().tableLayout) + ")");
    MoveMouse(TableBox(), *p);
    Click(TableBox(), *p, right ? Expect::Right : Expect::Wrong);
}

// Clicks and holds the outcome against `expect`. For example, remaining 5 to 4 and points 2 to 3
// outside the Tutorial is an answer that gained 1, which is lawful for Right and Any but not for
// Wrong or Rejected.
void SoakTest::Click(QWidget* target, QPoint p, Expect expect) {
    const Snapshot before = Look();
    QTest::mouseClick(target, AnyButton(), Qt::NoModifier, p);
    const Snapshot after = Look();
    CheckNoError();
    if (failed_)
        return;
    if (!before.running) {
        // Also a click aimed at an answer: a real clock tick may have ended the game while the
        // move there was handled.
        if (after.running || after.dialogs != before.dialogs)
            Fail("a click while no game runs changed the game");
        return;
    }
    // The last answer ends the game, so a stopped game counts as answered without a look at the
    // remaining questions.
    const bool answered = !after.running || after.remaining < before.remaining;
    const int gained = after.points - before.points;
    const int worth = game_.level == Tutorial ? 0 : 1;
    bool lawful = false;
    switch (expect) {
    case Expect::Right:
        lawful = answered && gained == worth;
        break;
    case Expect::Wrong:
        lawful = answered && gained == 0;
        break;
    case Expect::Rejected:
        lawful = !answered && gained == 0;
        break;
    case Expect::Any:
        // A click at random may do nothing, answer wrongly or answer rightly. What it may not do
        // is gain points without answering.
        lawful = gained == 0 || (answered && gained == worth);
        break;
    }
    if (!lawful)
        return Fail("the click " + std::string(answered ? "answered" : "did not answer") + " and gained " +
                    std::to_string(gained) + " points");
    if (answered) {
        ++game_.answered;
        if (expect == Expect::Right)
            ++tally_.right;
        else if (expect == Expect::Wrong)
            ++tally_.wrong;
        else
            ++tally_.strayAnswers;
    } else {
        ++tally_.rejected;
    }
    // The game ran before the click, so it is this click that ended it.
    if (!after.running)
        EndGame(LastAnswer, before);
}

void SoakTest::StrayClick() {
    QWidget* box = EitherBox(0.5);
    // A disabled box takes no clicks, so the step is dropped without being recorded in action_.
    if (!box->isEnabled())
        return;
    action_ = "stray click on " + BoxName(box);
    const QPoint p = AnyPlace(box);
    MoveMouse(box, p);
    Click(box, p, Expect::Any);
}

void SoakTest::Drag() {
    // Pressed in a box, dragged (possibly far below it) and released: the press answers with
    // what lay under the mouse before, the drag may take the table's entry number past 32.
    QWidget* box = EitherBox(0.5);
    if (!box->isEnabled() || box->width() < 1)
        return;
    action_ = "drag on " + BoxName(box);
    ++tally_.drags;
    const QPoint from = AnyPlace(box);
    // Reaches 20 pixels beyond both sides and down to twice the height, so the release often falls
    // outside the box.
    const QPoint to = PickIn(QRect(-20, 0, box->width() + 40, box->height() * 2));
    const Snapshot before = Look();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, from);
    // Taken between press and move, so that the checks below judge the press alone, apart from
    // whatever the drag does afterwards.
    const Snapshot pressed = Look();
    QTest::mouseMove(box, to);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, to);
    CheckNoError();
    if (failed_ || !before.running)
        return;
    const bool answered = !pressed.running || pressed.remaining < before.remaining;
    const int gained = pressed.points - before.points;
    if (gained != 0 && !(answered && gained == 1 && game_.level != Tutorial))
        return Fail("a press gained " + std::to_string(gained) + " points");
    if (answered) {
        ++game_.answered;
        ++tally_.strayAnswers;
    }
    if (!pressed.running)
        EndGame(LastAnswer, before);
}

void SoakTest::ClickOnTheTree(bool onCrossing) {
    action_ = onCrossing ? "click on the tree where paths cross" : "click on the tree beside every element";
    const std::vector<QPoint>& places = onCrossing ? crossings_ : empty_;
    std::optional<QPoint> p = PickInside(places, &TreeBox());
    // At the design size the tree's points are the widget's own pixels, so one can be used without
    // scaling.
    if (!p) {
        RestoreDesignSize();
        p = OneOf(places);
    }
    // "Select Item" ignores the tree. With "Last Valid Path" under "Highlight Path" the click
    // answers with the element last passed; without "Block Ambigous" a crossing answers with
    // one of its elements.
    Expect expect = Expect::Rejected;
    if (Type() != SelectItem && (AnswersWithLastPassed() || (onCrossing && !W().Tree().blockAmbiguous)))
        expect = Expect::Any;
    MoveMouse(&TreeBox(), *p);
    Click(&TreeBox(), *p, expect);
}

void SoakTest::Hover() {
    ++tally_.hovers;
    QWidget* box = EitherBox(0.6);
    action_ = "hover over " + BoxName(box);
    QPoint p = AnyPlace(box);
    // A point taken blindly often misses the elements, so six in ten hovers over the tree are
    // aimed at a single element. If no such point is found, the random place stays.
    if (box == &TreeBox() && Chance(0.6)) {
        if (std::optional<QPoint> on = PickInside(lone_[static_cast<size_t>(Pick(1, Elements))], box))
            p = *on;
    }
    MoveMouse(box, p);
    CheckNoError();
}

void SoakTest::ClockTick() {
    if (!Part<QTimer>("Timer1")->isActive())
        return;
    action_ = "clock tick";
    ++tally_.clockTicks;
    const Snapshot before = Look();
    const int left = W().GameModel().timeLeft;
    // The qualified name calls the base class's tick; without it the method would call itself.
    MainWindowTest::ClockTick();
    CheckNoError();
    if (failed_ || !before.running)
        return;
    // The Tutorial is not bound to the time: a tick may not end it, and its time left is not
    // checked.
    if (game_.level == Tutorial) {
        if (!Running())
            Fail("a Tutorial game ended on a clock tick");
        return;
    }
    if (W().GameModel().timeLeft != left - 1)
        return Fail("a clock tick took the time from " + std::to_string(left) + " to " +
                    std::to_string(W().GameModel().timeLeft));
    // Fails if the game runs with less than 0 seconds or has stopped with 0 or more. The tick from
    // 1 to 0 leaves it running, and the one from 0 to -1 ends it.
    if (Running() == (W().GameModel().timeLeft < 0))
        return Fail("the game " + std::string(Running() ? "runs" : "stopped") + " with " +
                    std::to_string(W().GameModel().timeLeft) + " seconds left");
    if (!Running())
        EndGame(TimeOut, before);
}

void SoakTest::RunOutOfTime() {
    // The game ends at -1, so 10 seconds left need 11 ticks. The limit of 13 leaves some room and
    // still ends the loop if the game does not stop.
    const int limit = W().GameModel().timeLeft + 3;
    for (int tick = 0; tick < limit && Running() && !failed_; ++tick) {
        // ClockTick() returns silently when the timer is not active, so a stopped clock has to be
        // caught here.
        if (!Part<QTimer>("Timer1")->isActive())
            return Fail("the clock of a timed game stopped");
        ClockTick();
    }
    if (!failed_ && Running())
        Fail("the time ran out and the game goes on");
}

void SoakTest::IntroTick() {
    if (!Part<QTimer>("TimerIntro")->isActive())
        return;
    action_ = "intro tick";
    ++tally_.introTicks;
    const Snapshot before = Look();
    MainWindowTest::IntroTick();
    CheckNoError();
    // A tick that finds a game running and leaves none has ended it for the intro, so the game is
    // closed in the books here, also when ShowIntro() makes the tick.
    if (!failed_ && before.running && !Running())
        EndGame(IntroShown, before);
}

void SoakTest::ShowIntro(bool toItsEnd) {
    action_ = "Intro";
    ++tally_.intros;
    // A showing still under way (no tick since a game start ended it) goes on where it was.
    const bool fresh = !Part<QTimer>("TimerIntro")->isActive();
    const Snapshot before = Look();
    Action("ShowIntri1")->trigger();
    ++tally_.menuCommands;
    CheckNoError();
    if (failed_)
        return;
    IntroTick();
    if (fresh && before.running && Running())
        return Fail("the first intro tick did not end the game");
    // When the intro need not reach its end, 0 to 60 further ticks may leave it under way, and a
    // later step then meets it half shown.
    const int ticks = toItsEnd ? LongestIntro : Pick(0, 60);
    for (int tick = 0; tick < ticks && Part<QTimer>("TimerIntro")->isActive() && !failed_; ++tick)
        IntroTick();
    if (toItsEnd && Part<QTimer>("TimerIntro")->isActive())
        Fail("the intro did not end by itself");
}

// To be called while a game runs: whichever command is drawn must end that game, and the end is
// recorded as a menu change.
void SoakTest::ChangeSettingMidGame() {
    std::vector<QAction*> commands;
    for (const char* name : {"MenueTutorial", "MenueLow", "MenueMedium", "MenueHigh", "MenueRandom",
                             "MenueComplete", "MenueNoLimit", "MenueTimeMedium", "MenueTimerHard"})
        commands.push_back(Action(name));
    for (QAction* column : ColumnItems())
        commands.push_back(column);
    QAction* command = OneOf(commands);
    action_ = "menu \"" + command->text().toStdString() + "\" during a game";
    const Snapshot before = Look();
    command->trigger();
    ++tally_.menuCommands;
    CheckNoError();
    if (failed_)
        return;
    if (Running())
        return Fail("the game goes on after a change of its settings");
    EndGame(MenuChange, before);
}

void SoakTest::ToggleOption() {
    // Commands that may be given at any time. In contrast to the settings in
    // ChangeSettingMidGame(), none of them may end a running game.
    const char* options[] = {
        "MenueBlockAmbig", "MenueFlashSephonMouseMove", "MenueLastPath",  "Shade1",          "MenueSoundOn",
        "MenueSoundOff",   "MenueSound_system",         "MenueSound_hit", "MenueSound_miss", "MdifScore",
        "Convert1"};
    QAction* option = Action(options[Pick(0, static_cast<int>(std::size(options)) - 1)]);
    action_ = "option \"" + option->text().toStdString() + "\"";
    const Snapshot before = Look();
    option->trigger();
    ++tally_.menuCommands;
    CheckNoError();
    if (!failed_ && before.running && !Running())
        Fail("an option ended the game");
}

void SoakTest::OpenHelpWindow() {
    const char* windows[] = {"MenueDoku", "MenueInfo", "MenueHighScores"};
    QAction* command = Action(windows[Pick(0, 2)]);
    action_ = "menu \"" + command->text().toStdString() + "\"";
    const Snapshot before = Look();
    command->trigger();
    ++tally_.menuCommands;
    CheckNoError();
    if (!failed_ && before.running && !Running())
        Fail("a help window ended the game");
}

void SoakTest::Resize() {
    action_ = "resize";
    ++tally_.resizes;
    // Of 100 rolls, 10 maximise, 10 minimise and restore, 15 return to the design size and 65
    // choose a new size.
    const int roll = Pick(1, 100);
    if (roll <= 10) {
        W().showMaximized();
    } else if (roll <= 20) {
        W().showMinimized();
        // Lets the window handle the minimising before it is restored; without this the two
        // changes could be handled as one.
        ProcessEvents();
        W().showNormal();
    } else if (roll <= 35) {
        RestoreDesignSize();
    } else {
        if (W().windowState() != Qt::WindowNoState)
            W().showNormal();
        // Within the screen: beyond it, the other windows of the game (the review beside it) lie
        // over the window where the mouse is sent.
        const QSize screen = W().screen()->availableGeometry().size();
        const int width = Pick(120, std::min(1400, screen.width()));
        // The client area must leave room for the rest of the window, so the difference between
        // the full and the client height is taken off the screen's height.
        SetClientSize(width,
                      Pick(100, std::min(1000, screen.height() - (W().height() - W().ClientHeight()))));
    }
    ProcessEvents();
    CheckNoError();
}

void SoakTest::AnswerDialog(QDialog& form) {
    // A name can be typed only while the field is shown and enabled. "OK" disables it and leaves
    // the dialog open, so the next call for the same dialog comes to the closing branch.
    if (&form == FHighScore && HighScoreNameField()->isVisible() && HighScoreNameField()->isEnabled() &&
        Chance(0.7)) {
        QWidget* field = HighScoreNameField();
        // Selects the name kept from the last entry, so that the first accepted character replaces
        // it. If the random name is empty, the old one stays.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Typed key by key with their texts (QTest's own typing knows ASCII only).
        for (QChar c : RandomName())
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        ++tally_.namesTyped;
        QTest::mouseClick(HighScoreButton("Button3"), Qt::LeftButton);
        return;
    }
    ++tally_.dialogsClosed;
    if (&form == FHighScore && Chance(0.5))
        QTest::mouseClick(HighScoreButton("Button2"), Qt::LeftButton);
    else
        form.close();
}

void SoakTest::MoveMouse(QWidget* target, QPoint p) {
    QTest::mouseMove(target, p);
}

QWidget* SoakTest::EitherBox(double treeChance) {
    return Chance(treeChance) ? static_cast<QWidget*>(&TreeBox()) : TableBox();
}

void SoakTest::RestoreDesignSize() {
    // The window is brought back to its normal state first, since a size set while it is maximised
    // or minimised would not be the one it shows.
    if (W().windowState() != Qt::WindowNoState)
        W().showNormal();
    SetClientSize(designWidth_, designHeight_);
    ProcessEvents();
}

// Gives the visible part in the box's own coordinates. A box 300 wide at x = 200 in a client area
// 400 wide yields x from 0 to 199; a box wholly outside yields an empty rectangle.
QRect SoakTest::ShownPart(const QWidget* box) const {
    const QWidget* client = W().ClientWidget();
    const QRect place(box->mapTo(client, QPoint(0, 0)), box->size());
    return place.intersected(client->rect()).translated(-place.topLeft());
}

QPoint SoakTest::PickIn(const QRect& area) {
    // QTest takes the point (0, 0) for "the middle of the widget".
    QPoint p;
    // Draws again while the point is (0, 0), unless the area has a single point, for which the
    // loop would never end. Both edges of the rectangle can be drawn.
    do
        p = QPoint(Pick(area.left(), area.right()), Pick(area.top(), area.bottom()));
    while (p.isNull() && area.width() * area.height() > 1);
    return p;
}

QPoint SoakTest::AnyPlace(const QWidget* box) {
    QRect shown = ShownPart(box);
    // The box may lie wholly outside a small window. At the design size it is measured again,
    // because the earlier rectangle no longer applies.
    if (shown.isEmpty()) {
        RestoreDesignSize();
        shown = ShownPart(box);
    }
    return PickIn(shown);
}

std::optional<QPoint> SoakTest::PickInside(const std::vector<QPoint>& places, const QWidget* box) {
    // The places are the tree's own; the tree scales with the window, and a point of the widget
    // must fall on a place of the same kind (one element, none, several) as the one chosen.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QPoint design = OneOf(places);
        // Adding 0.5 aims at the middle of the design pixel. In a box of half the width, x = 101
        // becomes 50, which leads back to 100: a neighbour that may be of another kind, hence the
        // check of KindAt() below.
        const QPoint p(static_cast<int>((design.x() + 0.5) * box->width() / kTreeWidth),
                       static_cast<int>((design.y() + 0.5) * box->height() / kTreeHeight));
        const QPoint back(p.x() * kTreeWidth / std::max(1, box->width()),
                          p.y() * kTreeHeight / std::max(1, box->height()));
        if (Inside(box, p) && !p.isNull() && KindAt(back) == KindAt(design))
            return p;
    }
    return std::nullopt;
}

std::optional<QPoint> SoakTest::EntryPlace(int entry) {
    // The place the table's mouse mapping turns into `entry`: line = rows * y / H and
    // column = columns * x / W, so y runs from ceil(line * H / rows) to just before
    // ceil((line + 1) * H / rows), and x likewise.
    // Worked out on the table's design, a point of it then taken to the widget's pixels.
    const auto [rows, columns] = CurrentTableGrid();
    const long w = kTableWidth;
    const long h = kTableHeight;
    const long column = (entry - 1) / rows;
    const long line = (entry - 1) % rows;
    if (column >= columns)
        return std::nullopt;
    // For a width of 100 and 3 columns, column 1 runs from ceil(100 / 3) = 34 to ceil(200 / 3) - 1
    // = 66. The 1 is taken off because QRect includes its lower right corner.
    const QRect place(
        QPoint(static_cast<int>(CeilDiv(column * w, columns)), static_cast<int>(CeilDiv(line * h, rows))),
        QPoint(static_cast<int>(CeilDiv((column + 1) * w, columns) - 1),
               static_cast<int>(CeilDiv((line + 1) * h, rows) - 1)));
    // The table scales with the window: the point of the widget must fall back inside the place.
    const QWidget* table = TableBox();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QPoint design = PickIn(place);
        const QPoint p(static_cast<int>((design.x() + 0.5) * table->width() / kTableWidth),
                       static_cast<int>((design.y() + 0.5) * table->height() / kTableHeight));
        const QPoint back(p.x() * kTableWidth / std::max(1, table->width()),
                          p.y() * kTableHeight / std::max(1, table->height()));
        // The point has to lie in the table, must not be (0, 0), which QTest reads as the middle,
        // and has to lead back into the entry's rectangle. After 20 misses the caller restores the
        // design size.
        if (Inside(table, p) && !p.isNull() && place.contains(back))
            return p;
    }
    return std::nullopt;
}

QString SoakTest::RandomName() {
    // Letters, the characters the score file escapes or splits on, Windows-1252 letters, and
    // characters Windows-1252 cannot hold (the field refuses them).
    static const QString characters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 =\\|;:.-_"
                       "\u00e4\u00f6\u00fc\u00df\u00e9\u00c0\u20ac\u0416\u4e2d");
    QString name;
    // From an empty name up to 24 characters, which is more than the 20 that the field accepts.
    const int length = Pick(0, 24);
    for (int i = 0; i < length; ++i)
        name += characters[Pick(0, static_cast<int>(characters.size()) - 1)];
    return name;
}

} // namespace soak
