// The high-score window: its layout, the columns it shows, the name entry driven by keys and
// clicks, and the save at program end.

#include "scores/HighScore.h"

#include "data/Options.h"
#include "gui/ModalDialog.h"
#include "gui/PictureFiles.h"
#include "gui/PictureView.h"
#include "gui/QtText.h"
#include "gui/ErrorBox.h"
#include "scores/HighScoreStore.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace fs = std::filesystem;

/// Collects what the error reporter is given.
class RecordedErrors {
public:
    // The lambda keeps a pointer to this object, so the object has to stay where it was built
    // while the reporter is installed. The first string is dropped; only the message text is
    // recorded.
    RecordedErrors()
        : scope_([this](const std::string&, const std::string& message) { messages.push_back(message); }) {}
    // Declared before scope_, so the list exists before the reporter can be called and is
    // destroyed only after the reporter is gone.
    std::vector<std::string> messages;

private:
    ScopedErrorReporter scope_;
};

/// Makes every write past `bytes` fail with EFBIG (also for root) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit returns EFBIG instead, so this comes before the limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit is changed. The hard limit keeps its value, which lets the
        // destructor raise the soft one again without special rights.
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit goes back first, so no write can meet the lowered limit
    // with the default signal action in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, when it dies itself.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Ends each line with CR LF, the last one included: {"a", "b"} gives "a\r\nb\r\n", and an empty
// list gives an empty text.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

/// The high-score window created as at start-up (over a main window), in a fresh working folder.
class HighScoreWindowTest : public ::testing::Test {
protected:
    // The high-score window is not built here, so a test can still write the score file, the
    // picture or the settings that the window is to find.
    void SetUp() override {
        fs::create_directory("daten");
        // A known place and size, against which the centring of the dialog is checked. The events
        // are processed so that the window has settled before a dialog is opened over it.
        mainWindow.setGeometry(100, 80, 1000, 700);
        mainWindow.show();
        QApplication::processEvents();
    }
    // The window goes first, while its working folder and the settings still exist, since its
    // destructor saves. AppOptions is cleared before the member it points to is destroyed.
    void TearDown() override {
        window.reset();
        AppOptions = nullptr;
    }

    // Builds the window on the first call and again on the first call after Destroy(). A reference
    // obtained before Destroy() must not be used after it; ask for the window again.
    TFHighScore& Window() {
        if (!window)
            window = std::make_unique<TFHighScore>(&mainWindow);
        return *window;
    }
    /// Destroys the window, as the end of the program does (it saves the file).
    void Destroy() { window.reset(); }

    // Builds the window if there is none yet. A control that is not found is reported by name, but
    // the function goes on and returns null, because EXPECT_NE does not leave it.
    template <typename T = QLabel> T* Find(const QString& name) {
        T* found = Window().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLabel* Label(const char* name) { return Find<QLabel>(QString::fromLatin1(name)); }
    QLineEdit* NameField() { return Find<QLineEdit>(QStringLiteral("EGiveName")); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(QString::fromLatin1(name)); }
    /// A label's text as the game's 8-bit text.
    std::string Text(const char* name) { return gui::FromQString(Label(name)->text()); }

    /// The main window's settings store with "diffScore" set to `value`.
    void SetDiffScore(int value) {
        // Written before the store is built, so that the new Options finds the value. AppOptions
        // is then pointed at the new store, because the assignment has destroyed the previous one.
        WriteBytes("daten/options.cfg", "diffScore=" + std::to_string(value) + "\r\n");
        options = std::make_unique<Options>();
        AppOptions = options.get();
    }

    /// What the nine places of time mode `t` show, as "name|points" per place.
    std::vector<std::string> Column(int t) {
        std::vector<std::string> shown;
        for (int place = 1; place <= 9; ++place) {
            // Labels are numbered by column and then place, both from 1, while `t` counts from 0:
            // t = 2 and place 9 give "39", hence HS39 and P39.
            const QString suffix = QString::number(t + 1) + QString::number(place);
            auto* name = Window().findChild<QLabel*>("HS" + suffix);
            auto* points = Window().findChild<QLabel*>("P" + suffix);
            // A single-entry result cannot equal the nine places a test compares with, so the
            // comparison fails and prints the suffix that was not found.
            if (!name || !points)
                return {"missing label " + suffix.toStdString()};
            shown.push_back(gui::FromQString(name->text() + "|" + points->text()));
        }
        return shown;
    }

    // Members are destroyed from the last to the first, so the order matters: the window goes
    // before its parent, which would otherwise delete it too, and the error recorder and the
    // folder outlive both.
    TempFolder folder;
    RecordedErrors errors;
    std::unique_ptr<Options> options;
    QWidget mainWindow;
    std::unique_ptr<TFHighScore> window;
};

// An unused place in the form Column() returns: the placeholder for the name, then 0 points.
const std::string kEmpty = "  ---    |0";

TEST_F(HighScoreWindowTest, ControlsStandAtTheirDesignPlaces) {
    TFHighScore& w = Window();
    EXPECT_EQ(w.objectName(), "FHighScore");
    EXPECT_EQ(w.windowTitle(), "HighScores");
    EXPECT_TRUE(w.windowFlags() & Qt::Dialog);
    // Equal minimum and maximum sizes are what keeps the player from resizing the dialog.
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed size";
    EXPECT_EQ(w.size(), QSize(792, 493));

    struct Place {
        const char* name;
        int left, top, width, height; // width and height -1: sized to the text
    };
    // The suffixes follow the column-then-place scheme, so HS29 is the ninth place of the second
    // column and HS35 the fifth place of the third.
    const Place places[] = {
        {"Image1", 0, 0, 801, 561},     {"LLevel", 216, 141, -1, -1},    {"Label52", 360, 141, -1, -1},
        {"LColum", 472, 141, 297, 24},  {"Label11", 224, 180, -1, -1},   {"Label12", 360, 173, -1, -1},
        {"Label13", 600, 172, -1, -1},  {"Label38", 184, 216, -1, -1},   {"Label23", 184, 344, -1, -1},
        {"HS11", 232, 216, -1, -1},     {"HS29", 416, 344, -1, -1},      {"HS35", 600, 280, -1, -1},
        {"Label47", 440, 400, -1, -1},  {"CurScore", 664, 400, -1, -1},  {"Label50", 536, 424, -1, -1},
        {"TimeLeft", 664, 424, -1, -1}, {"LGiveName", 216, 408, -1, -1}, {"EGiveName", 216, 432, 121, 21},
        {"Button3", 352, 432, 75, 23},  {"Button2", 720, 440, 59, 25},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        auto* widget = w.findChild<QWidget*>(QString::fromLatin1(p.name));
        // An ASSERT, because the lines below use the pointer. It leaves the whole test, and the
        // trace above names the control.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->x(), p.left);
        EXPECT_EQ(widget->y(), p.top);
        // Controls sized to their text depend on the font, so for them only the position is
        // checked.
        if (p.width >= 0) {
            EXPECT_EQ(widget->width(), p.width);
            EXPECT_EQ(widget->height(), p.height);
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_FALSE(label->autoFillBackground());
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << "a name is shown as typed, never as markup";
        }
    }

    // The points grow to the left of the right edge of their column: 32 wide in place 1, else 28.
    w.Store().allScores.SetText("L0G0C000T2R00=468=A\r\nL0G0C000T2R01=7=B\r\n");
    // The table has to be prepared again before the labels show what was just put into the store.
    // The records are in time mode 2, hence the labels of the third column below.
    w.PrepareTable(0, 0, 0, 1);
    // QRect::right() is left + width - 1, so 1 is added to get the edge itself: 768 for place 1
    // and 764 for place 2.
    EXPECT_EQ(Label("P31")->geometry().right() + 1, 736 + 32);
    EXPECT_EQ(Label("P32")->geometry().right() + 1, 736 + 28);
    EXPECT_LT(Label("P31")->x(), Label("P32")->x()) << "three digits start further left than one";
    EXPECT_TRUE(Label("P11")->alignment() & Qt::AlignRight);
    // The name ends where the points begin at the latest. Since the points grow to the left, the
    // limit is taken from the label of the same place.
    EXPECT_LE(Label("HS31")->geometry().right() + 1, Label("P31")->x())
        << "a long name stops short of the points";

    struct Look {
        const char* name;
        int pixels;
        QColor colour;
        bool bold;
    };
    const QColor yellow(Qt::yellow), red(Qt::red), white(Qt::white);
    // First places are bold red and later ones plain white, whichever column they stand in; the
    // captions are yellow in two sizes.
    const Look looks[] = {
        {"LLevel", 19, yellow, false}, {"LColum", 19, yellow, false}, {"Label12", 13, yellow, false},
        {"Label38", 16, red, true},    {"HS21", 16, red, true},       {"P31", 16, red, true},
        {"Label39", 16, white, false}, {"HS19", 16, white, false},    {"P28", 16, white, false},
    };
    // The expected family is asked from the same function for the same screen resolution, so the
    // test does not name a font that a system may lack.
    const QString face = gui::ClassicFont("MS Sans Serif", 16, w.logicalDpiY()).family();
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        const QLabel* label = Label(l.name);
        // QFontInfo reports the font really used after matching, not merely the size that was
        // requested.
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), l.pixels);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), l.colour);
        EXPECT_EQ(label->font().bold(), l.bold);
        EXPECT_EQ(label->font().family(), face) << "the face that stands in for MS Sans Serif";
    }
    EXPECT_EQ(NameField()->maxLength(), 20);
    // The field is filled with the colour of a button instead of the usual background of an input
    // field.
    EXPECT_EQ(NameField()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    EXPECT_TRUE(Button("Button3")->isDefault());
    EXPECT_EQ(Button("Button2")->text(), "Close");

    // Centred over the main window.
    w.show();
    QApplication::processEvents();
    // The dialog's middle is taken as (396, 246) from its corner. If the main window has no frame,
    // its centre is (599, 429), and the dialog stands at (203, 183).
    EXPECT_EQ(w.pos() + QPoint(792 / 2, 493 / 2), mainWindow.frameGeometry().center());
}

TEST_F(HighScoreWindowTest, BackgroundPictureOrPlainNightBlue) {
    {
        TFHighScore& w = Window();
        // An empty picture size means that nothing was loaded, which is the case here because the
        // fresh folder holds no picture.
        EXPECT_TRUE(Find<PictureView>("Image1")->PictureSize().isEmpty());
        EXPECT_TRUE(errors.messages.empty()) << "a missing picture does not stop start-up";
        w.show();
        QApplication::processEvents();
        const QImage shown = w.grab().toImage();
        // A point near the lower left corner, inside the 792 x 493 window and left of the labels,
        // so it shows the background itself. Its channels add up to 76, well below the 120
        // allowed.
        const QColor corner = shown.pixelColor(2, 490);
        EXPECT_EQ(corner, QColor(12, 18, 46));
        EXPECT_LT(corner.red() + corner.green() + corner.blue(), 120) << "dark enough for white text";
    }
    // The picture is looked for when the window is built, so the old window has to go. Find()
    // below then builds a new one, which meets the file written in between.
    Destroy();

    WriteBytes("Bauteile/HighScores.jpg", testing_support::MakeJpeg(801, 561, [](int x, int) {
                   return x < 400 ? QColor(Qt::darkRed) : QColor(Qt::darkCyan);
               }));
    EXPECT_EQ(Find<PictureView>("Image1")->PictureSize(), QSize(801, 561));
}

TEST_F(HighScoreWindowTest, ShowsTheThreeGroupsOfTheConditions) {
    // The first four records belong to the group asked for. "Gap" has rank 1 in time mode 1
    // without a rank 0 before it, and the last two differ in game type or level. In the file the
    // second name reads B\=C, with its equals sign escaped.
    WriteBytes(
        "daten/hiScore.txt",
        CrLf({"L1G1C000T0R00=30=Ann", "L1G1C000T0R01=20=B\\=C", "L1G1C000T0R02=10=Di", "L1G1C000T2R00=50=Top",
              "L1G1C000T1R01=99=Gap", "L1G0C000T0R00=77=Other", "L2G1C000T0R00=66=Hard"}));
    TFHighScore& w = Window();
    // The arguments 1, 1, 0 select keys that begin with L1G1. Without a settings store the column
    // number 4 plays no part, and the records come from C000.
    w.PrepareTable(1, 1, 0, 4);

    std::vector<std::string> column0(9, kEmpty);
    column0[0] = "Ann|30";
    column0[1] = "B=C|20";
    column0[2] = "Di|10";
    EXPECT_EQ(Column(0), column0);
    EXPECT_EQ(Column(1), std::vector<std::string>(9, kEmpty)) << "a rank after a gap is never read";
    std::vector<std::string> column2(9, kEmpty);
    column2[0] = "Top|50";
    EXPECT_EQ(Column(2), column2);
}

TEST_F(HighScoreWindowTest, ControlsBuiltWhenFirstNeededShowWhatControlsBuiltAtOnceShow) {
    WriteBytes("daten/hiScore.txt", CrLf({"L0G0C000T0R00=30=Ann", "L0G0C000T1R00=20=Bo"}));
    // Each way in builds the controls first: preparing, submitting, a caption, showing.
    const std::vector<std::pair<const char*, std::function<void(TFHighScore&)>>> firstUses = {
        {"prepare", [](TFHighScore& w) { w.PrepareTable(0, 0, 0, 1); }},
        {"submit", [](TFHighScore& w) { w.SubmitScore(0, 0, 10); }},
        {"caption", [](TFHighScore& w) { w.SetColumnCaption(QStringLiteral("Hebrew")); }},
        {"show", [](TFHighScore& w) { w.show(); }},
    };
    // Each way in is tried on a window that builds its controls late and on one that builds them
    // at once; afterwards the same labels must agree in text and geometry.
    for (const auto& [use, firstUse] : firstUses) {
        TFHighScore later(&mainWindow, TFHighScore::Controls::WhenNeeded);
        EXPECT_EQ(later.findChild<QLabel*>(QStringLiteral("HS11")), nullptr) << use << ": nothing built yet";
        // Holds in each round because none of the first uses adds a record: the submitted score
        // has 0 points, which never enters the table. The file therefore still has two records for
        // the next window.
        EXPECT_EQ(later.Store().allScores.Count(), 2) << use << ": the file is loaded at once";
        firstUse(later);
        TFHighScore now(&mainWindow);
        firstUse(now);
        for (const char* name : {"HS11", "P11", "HS21", "P21", "LLevel", "Label52", "LColum", "CurScore"}) {
            const QLabel* built = later.findChild<QLabel*>(QString::fromLatin1(name));
            const QLabel* expected = now.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(built, nullptr) << use << " " << name;
            ASSERT_NE(expected, nullptr) << use << " " << name;
            EXPECT_EQ(built->text(), expected->text()) << use << " " << name;
            EXPECT_EQ(built->geometry(), expected->geometry()) << use << " " << name;
        }
        later.hide();
        now.hide();
    }
}

TEST_F(HighScoreWindowTest, CaptionsFollowLevelGameTypeAndDiffScore) {
    WriteBytes("daten/hiScore.txt", CrLf({"L0G0C003T0R00=9=Col3", "L0G0C000T0R00=4=All"}));
    struct Case {
        int diffScore; // -1: no settings store
        int gameType, level;
        const char* levelCaption;
        const char* typeCaption;
        const char* columnCaption;
        const char* firstPlace;
    };
    // Only diffScore 1 together with level 0 selects the column's own group: the fourth argument 3
    // becomes C003, which gives "Col3|9". With another diffScore, or with no store, the same game
    // type and level show "All|4" from C000.
    const Case cases[] = {
        {1, 0, 0, "Level Easy", "Select Path", "Chakras", "Col3|9"},
        {1, 1, 0, "Level Easy", "Select Item", "Chakras", kEmpty.c_str()},
        {1, 0, 1, "Level Medium", "Select Path", "", kEmpty.c_str()},
        {1, 1, 2, "Level Hard", "Select Item", "", kEmpty.c_str()},
        {0, 0, 0, "Level Easy", "Select Path", "", "All|4"},
        {2, 0, 0, "Level Easy", "Select Path", "", "All|4"},
        {-1, 0, 0, "Level Easy", "Select Path", "", "All|4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("diffScore " + std::to_string(c.diffScore) + ", level " + std::to_string(c.level));
        if (c.diffScore >= 0) {
            SetDiffScore(c.diffScore);
        } else {
            AppOptions = nullptr;
        }
        // The same window serves all the cases. The first place changes from "Col3|9" to "All|4"
        // only if the setting is looked up on each PrepareTable() and not once at construction.
        TFHighScore& w = Window();
        // Set before the table is prepared, because PrepareTable() decides whether the caption is
        // shown or left empty.
        w.SetColumnCaption(QStringLiteral("Chakras"));
        w.PrepareTable(c.gameType, c.level, 0, 3);
        EXPECT_EQ(Text("LLevel"), c.levelCaption);
        EXPECT_EQ(Text("Label52"), c.typeCaption);
        EXPECT_EQ(Text("LColum"), c.columnCaption);
        EXPECT_EQ(Column(0)[0], c.firstPlace);
    }
}

TEST_F(HighScoreWindowTest, SubmitScoreSwitchesBetweenViewingAndNameEntry) {
    struct Case {
        int timeMode, points, timeBonus, questions;
        bool fullGroup;
        bool entry;
        const char* curScore;
        const char* timeLeft;
        const char* firstPlace;
    };
    // With 18 of 20 right, half of the 30 seconds is added: 18 + 15 = 33. With 17 of 20 the score
    // stays 17, although the time left is still shown. CurScore shows the points without the bonus
    // in both cases.
    const Case cases[] = {
        {0, 0, 0, 10, false, false, "0", "0", kEmpty.c_str()},       // reset at a game's start
        {0, 8, 5, 10, false, true, "8", "0", "............|8"},      // no limit: no bonus shown
        {1, 18, 30, 20, false, true, "18", "30", "............|33"}, // half the bonus added
        {2, 17, 30, 20, false, true, "17", "30", "............|17"}, // too few right: no bonus
        {2, 0, 12, 10, false, false, "0", "12", kEmpty.c_str()},     // nothing right never enters
        {0, 3, 0, 10, true, false, "3", "0", "Best|5"},              // below a full group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("time mode " + std::to_string(c.timeMode) + ", " + std::to_string(c.points) + " points");
        TFHighScore& w = Window();
        // Replaces what the window loaded, and has to come before PrepareTable(), which reads the
        // group. The lowest of the nine places holds 4 points, so a score of 3 finds no place.
        if (c.fullGroup)
            w.Store().allScores.SetText(
                CrLf({"L0G0C000T0R00=5=Best", "L0G0C000T0R01=5=B", "L0G0C000T0R02=5=C", "L0G0C000T0R03=5=D",
                      "L0G0C000T0R04=5=E", "L0G0C000T0R05=5=F", "L0G0C000T0R06=5=G", "L0G0C000T0R07=5=H",
                      "L0G0C000T0R08=4=I"}));
        w.PrepareTable(0, 0, c.timeMode, 1);
        w.SubmitScore(c.points, c.timeBonus, c.questions);
        EXPECT_EQ(Text("CurScore"), c.curScore);
        EXPECT_EQ(Text("TimeLeft"), c.timeLeft);
        // The window is never shown in this test, so isVisible() would be false throughout.
        // isVisibleTo() tells whether the control would appear with its window.
        EXPECT_EQ(Label("LGiveName")->isVisibleTo(&w), c.entry);
        EXPECT_EQ(NameField()->isVisibleTo(&w), c.entry);
        EXPECT_EQ(NameField()->isEnabled(), c.entry);
        EXPECT_EQ(Button("Button3")->isEnabled(), c.entry);
        // The widget that has the focus inside this window, which is known even while the window
        // is not active.
        EXPECT_EQ(w.focusWidget(), c.entry ? static_cast<QWidget*>(NameField()) : Button("Button2"));
        EXPECT_EQ(Column(c.timeMode)[0], c.firstPlace);
        // The destructor saves the file, so the removal has to come second. Otherwise the next
        // case would start with the records left by this one.
        Destroy();
        fs::remove("daten/hiScore.txt");
    }
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(HighScoreWindowTest, TypedNameConfirmedWithEnterReachesTheFileAtProgramEnd) {
    // The second line is no score record; it is there to show that saving keeps lines it does not
    // understand.
    WriteBytes("daten/hiScore.txt", CrLf({"L0G0C000T0R00=9=Eva", "other line"}));
    TFHighScore& w = Window();
    w.PrepareTable(0, 0, 0, 1);
    w.SubmitScore(5, 0, 10);
    EXPECT_EQ(Column(0)[1], "............|5");

    QLineEdit* field = NameField();
    QPushButton* ok = Button("Button3");
    QPushButton* close = Button("Button2");
    // The callback plays the part of the player while the dialog is up, and the result it returns
    // is what ShowModalDialog() is expected to return.
    ScopedDialogRunner runner([&](QDialog& f) {
        EXPECT_TRUE(field->hasFocus());
        QTest::keyClicks(field, "Zo");
        // Windows-1252 holds the e with diaeresis, not the omega.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Ediaeresis, QString::fromUtf8("ë"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUtf8("Ω"), Qt::NoModifier);
        // The equals sign and the backslash are the two characters that the score file has to
        // escape.
        QTest::keyClicks(field, "=1\\");
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "Enter confirms the name; the dialog stays open";
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(field->isEnabled());
        EXPECT_TRUE(close->isDefault());
        EXPECT_TRUE(close->hasFocus());
        QTest::keyClick(close, Qt::Key_Return);
        return f.result();
    });
    EXPECT_EQ(ShowModalDialog(w), QDialog::Accepted);
    // \xEB is the Windows-1252 byte of the e with diaeresis. The omega was refused, so it leaves
    // no trace in the name.
    EXPECT_EQ(Column(0)[1], "Zo\xEB=1\\|5") << "the name shown as typed";
    // The store holds the escaped form, with a backslash put before the equals sign and before the
    // backslash itself.
    EXPECT_EQ(w.Store().allScores.GetKeyField("L0G0C000T0R01", 0), "5=Zo\xEB\\=1\\\\");

    Destroy();
    // The new record is placed directly behind its group's rank 0, ahead of the unrelated line.
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"),
              CrLf({"L0G0C000T0R00=9=Eva", "L0G0C000T0R01=5=Zo\xEB\\=1\\\\", "other line"}));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(HighScoreWindowTest, ClosingWithoutOkDiscardsTheEntry) {
    WriteBytes("daten/hiScore.txt", CrLf({"L0G0C000T0R00=9=Eva"}));
    TFHighScore& w = Window();
    w.PrepareTable(0, 0, 0, 1);
    // 12 points beat the 9 of "Eva", so the pending entry takes first place until the dialog is
    // closed.
    w.SubmitScore(12, 0, 10);
    ScopedDialogRunner runner([&](QDialog& f) {
        QTest::keyClicks(NameField(), "Max");
        f.close();
        return f.result();
    });
    EXPECT_EQ(ShowModalDialog(w), QDialog::Rejected);
    // Prepared again to show the group as the store holds it after closing: "Eva" is back in first
    // place and nothing is left of the entry.
    w.PrepareTable(0, 0, 0, 1);
    EXPECT_EQ(Column(0)[0], "Eva|9");
    EXPECT_EQ(Column(0)[1], kEmpty);

    Destroy();
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), CrLf({"L0G0C000T0R00=9=Eva"}));
}

TEST_F(HighScoreWindowTest, NextEntryKeepsTheLastNameAndTypingMakesOkTheDefaultAgain) {
    TFHighScore& w = Window();
    QLineEdit* field = NameField();
    QPushButton* ok = Button("Button3");
    QPushButton* close = Button("Button2");
    w.PrepareTable(0, 0, 2, 1);
    w.SubmitScore(4, 0, 10);
    QTest::keyClicks(field, "Ann");
    ok->click();
    ASSERT_TRUE(close->isDefault());
    ASSERT_FALSE(ok->isDefault());

    // Typing hands Enter back to "OK" (the field and "OK" are enabled again for the next entry).
    field->setEnabled(true);
    ok->setEnabled(true);
    // The field now reads "Anne". Confirming had made "Close" the default button, so a single
    // typed letter must be enough to change that.
    QTest::keyClicks(field, "e");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(close->isDefault());
    QTest::keyClicks(field, "x");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_TRUE(ok->isDefault());

    // A second game: the field keeps "Anne", and Enter without typing confirms it.
    ok->click();
    ASSERT_TRUE(close->isDefault());
    w.PrepareTable(0, 0, 2, 1);
    w.SubmitScore(6, 0, 10);
    EXPECT_EQ(field->text(), "Anne");
    ScopedDialogRunner runner([&](QDialog& f) {
        // SubmitScore() has to make "OK" the default again for this to work, because confirming
        // the previous name had handled Enter over to "Close".
        QTest::keyClick(field, Qt::Key_Return);
        return f.result();
    });
    ShowModalDialog(w);
    EXPECT_EQ(Column(2)[0], "Anne|6");
    // The second "OK" replaced "Ann" by "Anne" in the entry with 4 points, and the 6 points of the
    // new game then pushed that entry to second place.
    EXPECT_EQ(Column(2)[1], "Anne|4");
}

TEST_F(HighScoreWindowTest, EnterOnTheFocusedCloseButtonClosesAlsoWithoutAnEntry) {
    TFHighScore& w = Window();
    w.PrepareTable(0, 0, 0, 1);
    w.SubmitScore(0, 0, 10);
    ScopedDialogRunner runner([&](QDialog& f) {
        EXPECT_TRUE(Button("Button2")->hasFocus());
        QTest::keyClick(Button("Button2"), Qt::Key_Return);
        return f.result();
    });
    EXPECT_EQ(ShowModalDialog(w), QDialog::Accepted);
    // Installed while the first runner is still in scope, so the newer callback has to be the one
    // used. Escape rejects the dialog, where Enter on "Close" accepted it.
    ScopedDialogRunner escape([&](QDialog& f) {
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_EQ(ShowModalDialog(w), QDialog::Rejected);
}

TEST_F(HighScoreWindowTest, UnwritableCurScoreIsShownAndTheNameCanStillBeGiven) {
    // A folder of that name makes opening the file for writing fail, also for root, whom file
    // permissions would not stop.
    fs::create_directory("curScore");
    TFHighScore& w = Window();
    w.PrepareTable(1, 0, 0, 1);
    w.SubmitScore(3, 0, 10);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("\"curScore\""), std::string::npos) << errors.messages[0];
    EXPECT_TRUE(NameField()->isVisibleTo(&w));
    EXPECT_TRUE(Button("Button3")->isEnabled());
    QTest::keyClicks(NameField(), "Kim");
    Button("Button3")->click();
    // The first argument of PrepareTable(), 1, ends up behind G and the second, 0, behind L.
    EXPECT_EQ(w.Store().allScores.Text(), "L0G1C000T0R00=3=Kim\r\n");
}

TEST_F(HighScoreWindowTest, FailedSaveIsShownOnceAndLeavesTheOldFile) {
    const std::string old = CrLf({"L0G0C000T0R00=9=Eva"});
    WriteBytes("daten/hiScore.txt", old);
    TFHighScore& w = Window();
    w.PrepareTable(0, 0, 0, 1);
    w.SubmitScore(20, 0, 20);
    QTest::keyClicks(NameField(), "A much longer name");
    Button("Button3")->click();
    {
        // The old file alone has 21 bytes, so no complete table fits into 8. The limit counts for
        // the whole process, hence the narrow block around the one save.
        FileSizeLimit limit(8);
        Destroy();
    }
    ASSERT_EQ(errors.messages.size(), 1u);
    // The message names the file with a backslash, while the test itself reaches it with a slash.
    EXPECT_NE(errors.messages[0].find("\"daten\\hiScore.txt\""), std::string::npos) << errors.messages[0];
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), old);

    // Nothing more is tried or said afterwards.
    QApplication::processEvents();
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), old);
    std::vector<std::string> leftovers;
    for (const auto& entry : fs::directory_iterator("daten"))
        leftovers.push_back(entry.path().filename().string());
    EXPECT_EQ(leftovers, std::vector<std::string>{"hiScore.txt"}) << "no temporary file left behind";
}

TEST_F(HighScoreWindowTest, UnreadableFileIsNeverOverwrittenAndNothingMoreIsSaidAtQuit) {
    for (bool nameGiven : {false, true}) {
        SCOPED_TRACE(nameGiven ? "a name given" : "nothing new");
        errors.messages.clear();
        // A folder in the place of the file cannot be read as a file. It is made anew in each
        // round, as the end of the round removes it.
        fs::create_directory("daten/hiScore.txt");
        TFHighScore& w = Window();
        EXPECT_FALSE(w.Store().loadError.empty());
        EXPECT_TRUE(errors.messages.empty()) << "nothing is shown at start";
        w.PrepareTable(0, 0, 0, 1);
        w.SubmitScore(5, 0, 10);
        if (nameGiven) {
            QTest::keyClicks(NameField(), "Lou");
            Button("Button3")->click();
        }
        Destroy();
        EXPECT_TRUE(fs::is_directory("daten/hiScore.txt"));
        // The start of the game told the player that this run's scores are not kept; the window
        // says nothing more at quit, also after a name was typed.
        EXPECT_TRUE(errors.messages.empty());
        // fs::remove deletes a folder only if it is empty and throws otherwise, so a file saved
        // into it would be noticed here as well.
        fs::remove("daten/hiScore.txt");
    }
}

/// Marks every text it is asked for, so a test sees which texts went through translation.
class MarkingTranslator : public QTranslator {
public:
    // A QTranslator that has loaded no file reports itself as empty. This one makes its texts
    // itself and has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        return QStringLiteral("T:") + QString::fromUtf8(source);
    }
};

TEST_F(HighScoreWindowTest, EveryTextGoesThroughTheTranslator) {
    WriteBytes("daten/hiScore.txt", CrLf({"L0G1C000T0R00=30=Ann"}));
    MarkingTranslator translator;
    // Installed before the window is built, because the fixed labels get their texts during
    // construction.
    QCoreApplication::installTranslator(&translator);
    TFHighScore& w = Window();
    EXPECT_EQ(w.windowTitle(), "T:HighScores");
    EXPECT_EQ(Text("LLevel"), "T:Level: Easy");
    EXPECT_EQ(Text("LColum"), "T:Spalte");
    EXPECT_EQ(Text("Label38"), "T:1.");
    for (const char* name : {"Label11", "Label12", "Label13", "Label47", "Label50", "LGiveName"})
        EXPECT_EQ(Text(name).rfind("T:", 0), 0u) << name;
    EXPECT_EQ(Button("Button3")->text(), "T:OK");
    EXPECT_EQ(Button("Button2")->text(), "T:Close");
    w.PrepareTable(1, 2, 0, 1);
    EXPECT_EQ(Text("LLevel"), "T:Level Hard");
    EXPECT_EQ(Text("Label52"), "T:Select Item");
    QCoreApplication::removeTranslator(&translator);
    w.PrepareTable(1, 0, 0, 1);
    EXPECT_EQ(Column(0)[0], "Ann|30") << "names and points are shown as they are";
    // The caption is translated anew on each PrepareTable(), so it loses the mark once the
    // translator has been removed.
    EXPECT_EQ(Text("LLevel"), "Level Easy");
}

} // namespace
