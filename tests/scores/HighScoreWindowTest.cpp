// The high-score window: its layout, the columns it shows, the name entry driven by keys and
// clicks, and the save at program end.

#include "scores/HighScore.h"

#include "data/Options.h"
#include "platform/PictureFiles.h"
#include "platform/QtBridge.h"
#include "scores/HighScoreStore.h"
#include "support/TempFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace fs = std::filesystem;

/// The component `owner` owns under `name`, or nullptr.
TComponent* Named(const TComponent& owner, const std::string& name) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        if (owner.Components(i)->Name() == name)
            return owner.Components(i);
    }
    return nullptr;
}

/// Collects what the error reporter is given.
class RecordedErrors {
public:
    RecordedErrors()
        : scope_([this](const std::string&, const std::string& message) { messages.push_back(message); }) {}
    std::vector<std::string> messages;

private:
    ScopedErrorReporter scope_;
};

/// Makes every write past `bytes` fail with EFBIG (also for root) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

/// The high-score window created as at start-up (after a main form), in a fresh working folder.
class HighScoreWindowTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory("daten"); }
    void TearDown() override {
        Application->DestroyForms();
        FHighScore = nullptr;
        AppOptions = nullptr;
    }

    TFHighScore& Window() {
        if (!FHighScore) {
            TForm* main = nullptr;
            Application->CreateForm(main);
            Application->CreateForm(FHighScore);
        }
        return *FHighScore;
    }

    /// The main window's settings store with "diffScore" set to `value`.
    void SetDiffScore(int value) {
        WriteBytes("daten/options.cfg", "diffScore=" + std::to_string(value) + "\r\n");
        options = std::make_unique<Options>();
        AppOptions = options.get();
    }

    /// What the nine places of time mode `t` show, as "name|points" per place.
    std::vector<std::string> Column(int t) {
        std::vector<std::string> shown;
        for (int place = 1; place <= 9; ++place) {
            const std::string suffix = std::to_string(t + 1) + std::to_string(place);
            auto* name = dynamic_cast<TLabel*>(Named(Window(), "HS" + suffix));
            auto* points = dynamic_cast<TLabel*>(Named(Window(), "P" + suffix));
            if (!name || !points)
                return {"missing label " + suffix};
            shown.push_back(name->Caption() + "|" + points->Caption());
        }
        return shown;
    }

    TempFolder folder;
    RecordedErrors errors;
    std::unique_ptr<Options> options;
};

const std::string kEmpty = "  ---    |0";

TEST_F(HighScoreWindowTest, ControlsStandAtTheirDesignPlaces) {
    TFHighScore& w = Window();
    EXPECT_EQ(w.Caption(), "HighScores");
    EXPECT_EQ(w.BorderStyle(), bsDialog);
    EXPECT_EQ(w.Position(), poMainFormCenter);
    EXPECT_EQ(w.ClientWidth(), 792);
    EXPECT_EQ(w.ClientHeight(), 493);

    struct Place {
        const char* name;
        int left, top, width, height; // width and height -1: sized to the text
    };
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
        auto* control = dynamic_cast<TControl*>(Named(w, p.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Left(), p.left);
        EXPECT_EQ(control->Top(), p.top);
        if (p.width >= 0) {
            EXPECT_EQ(control->Width(), p.width);
            EXPECT_EQ(control->Height(), p.height);
        }
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            EXPECT_TRUE(label->Transparent());
        }
    }

    // The points grow to the left of the right edge of their column: 32 wide in place 1, else 28.
    w.Store().allScores.SetText("L0G0C000T2R00=468=A\r\nL0G0C000T2R01=7=B\r\n");
    w.PrepareTable(0, 0, 0, 1);
    EXPECT_EQ(w.P31->Left() + w.P31->Width(), 736 + 32);
    EXPECT_EQ(w.P32->Left() + w.P32->Width(), 736 + 28);
    EXPECT_LT(w.P31->Left(), w.P32->Left()) << "three digits start further left than one";
    EXPECT_EQ(w.P11->Alignment(), taRightJustify);
    EXPECT_LE(w.HS31->Left() + w.HS31->Width(), w.P31->Left()) << "a long name stops short of the points";

    struct Look {
        TLabel* label;
        int pixels;
        TColor colour;
        bool bold;
    };
    const Look looks[] = {
        {w.LLevel, 19, clYellow, false}, {w.LColum, 19, clYellow, false}, {w.Label12, 13, clYellow, false},
        {w.Label38, 16, clRed, true},    {w.HS21, 16, clRed, true},       {w.P31, 16, clRed, true},
        {w.Label39, 16, clWhite, false}, {w.HS19, 16, clWhite, false},    {w.P28, 16, clWhite, false},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.label->Name());
        EXPECT_EQ(l.label->Font().Height(), l.pixels);
        EXPECT_EQ(l.label->Font().Color, l.colour);
        EXPECT_EQ(l.label->Font().Bold, l.bold);
        EXPECT_EQ(l.label->Font().Name, "MS Sans Serif");
    }
    EXPECT_EQ(w.EGiveName->MaxLength(), 20);
    EXPECT_EQ(w.EGiveName->Color(), clBtnFace);
    EXPECT_TRUE(w.Button3->Default());
    EXPECT_EQ(w.Button2->Caption(), "Close");
}

TEST_F(HighScoreWindowTest, BackgroundPictureOrPlainNightBlue) {
    {
        TFHighScore& w = Window();
        EXPECT_EQ(w.Image1->Picture()->Graphic(), nullptr);
        EXPECT_TRUE(errors.messages.empty()) << "a missing picture does not stop start-up";
        w.Show();
        QApplication::processEvents();
        const QImage shown = w.ClientWidget()->grab().toImage();
        const TColor corner = FromQColor(shown.pixelColor(2, 490));
        EXPECT_EQ(corner, w.Color());
        EXPECT_LT(GetRValue(corner) + GetGValue(corner) + GetBValue(corner), 120)
            << "dark enough for white text";
    }
    Application->DestroyForms();
    FHighScore = nullptr;

    WriteBytes("Bauteile/HighScores.jpg",
               testing_support::MakeJpeg(801, 561, [](int x, int) { return x < 400 ? clMaroon : clTeal; }));
    TFHighScore& w = Window();
    ASSERT_NE(w.Image1->Picture()->Graphic(), nullptr);
    EXPECT_EQ(w.Image1->Picture()->Width(), 801);
    EXPECT_EQ(w.Image1->Picture()->Height(), 561);
}

TEST_F(HighScoreWindowTest, ShowsTheThreeGroupsOfTheConditions) {
    WriteBytes(
        "daten/hiScore.txt",
        CrLf({"L1G1C000T0R00=30=Ann", "L1G1C000T0R01=20=B\\=C", "L1G1C000T0R02=10=Di", "L1G1C000T2R00=50=Top",
              "L1G1C000T1R01=99=Gap", "L1G0C000T0R00=77=Other", "L2G1C000T0R00=66=Hard"}));
    TFHighScore& w = Window();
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
        TFHighScore& w = Window();
        w.LColum->SetCaption("Chakras");
        w.PrepareTable(c.gameType, c.level, 0, 3);
        EXPECT_EQ(w.LLevel->Caption(), c.levelCaption);
        EXPECT_EQ(w.Label52->Caption(), c.typeCaption);
        EXPECT_EQ(w.LColum->Caption(), c.columnCaption);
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
        if (c.fullGroup)
            w.Store().allScores.SetText(
                CrLf({"L0G0C000T0R00=5=Best", "L0G0C000T0R01=5=B", "L0G0C000T0R02=5=C", "L0G0C000T0R03=5=D",
                      "L0G0C000T0R04=5=E", "L0G0C000T0R05=5=F", "L0G0C000T0R06=5=G", "L0G0C000T0R07=5=H",
                      "L0G0C000T0R08=4=I"}));
        w.PrepareTable(0, 0, c.timeMode, 1);
        w.SubmitScore(c.points, c.timeBonus, c.questions);
        EXPECT_EQ(w.CurScore->Caption(), c.curScore);
        EXPECT_EQ(w.TimeLeft->Caption(), c.timeLeft);
        EXPECT_EQ(w.LGiveName->Visible(), c.entry);
        EXPECT_EQ(w.EGiveName->Visible(), c.entry);
        EXPECT_EQ(w.EGiveName->Enabled(), c.entry);
        EXPECT_EQ(w.Button3->Enabled(), c.entry);
        EXPECT_EQ(w.ActiveControl(), c.entry ? static_cast<TWinControl*>(w.EGiveName) : w.Button2);
        EXPECT_EQ(Column(c.timeMode)[0], c.firstPlace);
        Application->DestroyForms();
        FHighScore = nullptr;
        fs::remove("daten/hiScore.txt");
    }
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(HighScoreWindowTest, TypedNameConfirmedWithEnterReachesTheFileAtProgramEnd) {
    WriteBytes("daten/hiScore.txt", CrLf({"L0G0C000T0R00=9=Eva", "other line"}));
    TFHighScore& w = Window();
    w.PrepareTable(0, 0, 0, 1);
    w.SubmitScore(5, 0, 10);
    EXPECT_EQ(Column(0)[1], "............|5");

    ScopedModalRunner runner([&](TForm& f) {
        EXPECT_TRUE(w.EGiveName->Focused());
        QTest::keyClicks(w.EGiveName->Widget(), "Zo");
        // Windows-1252 holds the e with diaeresis, not the omega.
        QTest::sendKeyEvent(QTest::Click, w.EGiveName->Widget(), Qt::Key_Ediaeresis, QString::fromUtf8("ë"),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, w.EGiveName->Widget(), Qt::Key_unknown, QString::fromUtf8("Ω"),
                            Qt::NoModifier);
        QTest::keyClicks(w.EGiveName->Widget(), "=1\\");
        QTest::keyClick(w.EGiveName->Widget(), Qt::Key_Return);
        EXPECT_EQ(f.ModalResult(), mrNone) << "Enter confirms the name; the dialog stays open";
        EXPECT_FALSE(w.Button3->Enabled());
        EXPECT_FALSE(w.EGiveName->Enabled());
        EXPECT_TRUE(w.Button2->Default());
        EXPECT_TRUE(w.Button2->Focused());
        QTest::keyClick(w.Button2->Widget(), Qt::Key_Return);
        return f.ModalResult();
    });
    EXPECT_EQ(w.ShowModal(), mrOk);
    EXPECT_EQ(Column(0)[1], "Zo\xEB=1\\|5") << "the name shown as typed";
    EXPECT_EQ(w.Store().allScores.GetKeyField("L0G0C000T0R01", 0), "5=Zo\xEB\\=1\\\\");

    Application->DestroyForms();
    FHighScore = nullptr;
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"),
              CrLf({"L0G0C000T0R00=9=Eva", "L0G0C000T0R01=5=Zo\xEB\\=1\\\\", "other line"}));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(HighScoreWindowTest, ClosingWithoutOkDiscardsTheEntry) {
    WriteBytes("daten/hiScore.txt", CrLf({"L0G0C000T0R00=9=Eva"}));
    TFHighScore& w = Window();
    w.PrepareTable(0, 0, 0, 1);
    w.SubmitScore(12, 0, 10);
    ScopedModalRunner runner([&](TForm& f) {
        QTest::keyClicks(w.EGiveName->Widget(), "Max");
        f.Widget()->close();
        return f.ModalResult();
    });
    EXPECT_EQ(w.ShowModal(), mrCancel);
    w.PrepareTable(0, 0, 0, 1);
    EXPECT_EQ(Column(0)[0], "Eva|9");
    EXPECT_EQ(Column(0)[1], kEmpty);

    Application->DestroyForms();
    FHighScore = nullptr;
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), CrLf({"L0G0C000T0R00=9=Eva"}));
}

TEST_F(HighScoreWindowTest, NextEntryKeepsTheLastNameAndTypingMakesOkTheDefaultAgain) {
    TFHighScore& w = Window();
    w.PrepareTable(0, 0, 2, 1);
    w.SubmitScore(4, 0, 10);
    QTest::keyClicks(w.EGiveName->Widget(), "Ann");
    w.Button3->Click();
    ASSERT_TRUE(w.Button2->Default());
    ASSERT_FALSE(w.Button3->Default());

    // Typing hands Enter back to "OK" (the field is enabled again for the next entry).
    w.EGiveName->SetEnabled(true);
    QTest::keyClicks(w.EGiveName->Widget(), "e");
    EXPECT_TRUE(w.Button3->Default());
    EXPECT_FALSE(w.Button2->Default());
    w.EGiveNameChange(nullptr);
    EXPECT_TRUE(w.Button3->Default());

    // A second game: the field keeps "Anne", and Enter without typing confirms it.
    w.Button3->Click();
    ASSERT_TRUE(w.Button2->Default());
    w.PrepareTable(0, 0, 2, 1);
    w.SubmitScore(6, 0, 10);
    EXPECT_EQ(w.EGiveName->Text(), "Anne");
    ScopedModalRunner runner([&](TForm& f) {
        QTest::keyClick(w.EGiveName->Widget(), Qt::Key_Return);
        return f.ModalResult();
    });
    w.ShowModal();
    EXPECT_EQ(Column(2)[0], "Anne|6");
    EXPECT_EQ(Column(2)[1], "Anne|4");
}

TEST_F(HighScoreWindowTest, UnwritableCurScoreIsShownAndTheNameCanStillBeGiven) {
    fs::create_directory("curScore");
    TFHighScore& w = Window();
    w.PrepareTable(1, 0, 0, 1);
    w.SubmitScore(3, 0, 10);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("\"curScore\""), std::string::npos) << errors.messages[0];
    EXPECT_TRUE(w.EGiveName->Visible());
    EXPECT_TRUE(w.Button3->Enabled());
    QTest::keyClicks(w.EGiveName->Widget(), "Kim");
    w.Button3->Click();
    EXPECT_EQ(w.Store().allScores.Text(), "L0G1C000T0R00=3=Kim\r\n");
}

TEST_F(HighScoreWindowTest, FailedSaveIsShownOnceAndLeavesTheOldFile) {
    const std::string old = CrLf({"L0G0C000T0R00=9=Eva"});
    WriteBytes("daten/hiScore.txt", old);
    TFHighScore& w = Window();
    w.PrepareTable(0, 0, 0, 1);
    w.SubmitScore(20, 0, 20);
    QTest::keyClicks(w.EGiveName->Widget(), "A much longer name");
    w.Button3->Click();
    {
        FileSizeLimit limit(8);
        w.FormDestroy(&w);
    }
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("\"daten\\hiScore.txt\""), std::string::npos) << errors.messages[0];
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), old);

    // OnDestroy at program end finds the save done: no second attempt, no second message.
    Application->DestroyForms();
    FHighScore = nullptr;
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
        fs::create_directory("daten/hiScore.txt");
        TFHighScore& w = Window();
        EXPECT_FALSE(w.Store().loadError.empty());
        EXPECT_TRUE(errors.messages.empty()) << "nothing is shown at start";
        w.PrepareTable(0, 0, 0, 1);
        w.SubmitScore(5, 0, 10);
        if (nameGiven) {
            QTest::keyClicks(w.EGiveName->Widget(), "Lou");
            w.Button3->Click();
        }
        Application->DestroyForms();
        FHighScore = nullptr;
        EXPECT_TRUE(fs::is_directory("daten/hiScore.txt"));
        // The start of the game told the player that this run's scores are not kept; the window
        // says nothing more at quit, also after a name was typed.
        EXPECT_TRUE(errors.messages.empty());
        fs::remove("daten/hiScore.txt");
    }
}

} // namespace
