// The turning falcon: the frames loaded by name, the length of the first and of later showings,
// its end by a falcon click or by a missing frame, and "Intro" during a game. The intro's
// counters live for the whole process, which is one test's (see WindowTestMain.cpp).

#include "app/MainWindowFixture.h"

#include "engine/Game.h"

#include <QTest>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::MainWindowTest;

constexpr int Frames = 39;
const QRect FalconArea(80, 100, 170, 190);

class IntroTest : public MainWindowTest {
protected:
    void Tick() { IntroTick(); }
    /// Ticks until the intro stops drawing; returns the number of ticks that drew a frame.
    int TicksWhileRunning() {
        int ticks = 0;
        while (W().IntroShown().introRunning && ticks < 10000) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
    /// The table area with nothing drawn in it: the night sky.
    QImage CleanTable() const { return Beneath(TableBox()); }
    QImage Table() const { return SurfaceOf(TableBox()); }
    /// A frame picture of one colour; its bottom-left pixel (the transparent colour) is black.
    static void WriteFrame(int number, QRgb colour) {
        QImage frame(170, 190, QImage::Format_RGB32);
        frame.fill(colour);
        frame.setPixel(0, 189, qRgb(0, 0, 0));
        char name[64];
        std::snprintf(name, sizeof name, "Intro/rotFalke000%02d.bmp", number);
        ASSERT_TRUE(frame.save(name, "BMP"));
    }
    static QColor FrameColour(const QImage& frame) {
        const QRgb pixel = frame.pixel(10, 10);
        return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }
};

TEST_F(IntroTest, FramesAreLoadedFromTheirNumberedFilesWhenFirstShown) {
    WriteFrame(0, qRgb(255, 0, 0));
    WriteFrame(9, qRgb(0, 255, 0));
    WriteFrame(38, qRgb(0, 0, 255));
    Start();
    ASSERT_TRUE(W().IntroShown().introFrames.empty());

    Tick();

    ASSERT_EQ(W().IntroShown().introFrames.size(), static_cast<size_t>(Frames));
    ASSERT_FALSE(W().IntroShown().introFrames[0].isNull());
    EXPECT_EQ(FrameColour(W().IntroShown().introFrames[0]), QColor(Qt::red));
    EXPECT_TRUE(W().IntroShown().introFrames[1].isNull())
        << "a frame is read on the tick that first shows it";
    // The first tick draws frame 0 into the falcon area of the table.
    EXPECT_EQ(SurfacePixel(TableBox(), 90, 110), QColor(Qt::red));

    for (int tick = 1; tick < Frames; ++tick)
        Tick();
    ASSERT_TRUE(W().IntroShown().introRunning);
    ASSERT_FALSE(W().IntroShown().introFrames[9].isNull());
    ASSERT_FALSE(W().IntroShown().introFrames[38].isNull());
    EXPECT_EQ(FrameColour(W().IntroShown().introFrames[9]), QColor(Qt::green));
    EXPECT_EQ(FrameColour(W().IntroShown().introFrames[38]), QColor(Qt::blue));
    EXPECT_NE(FrameColour(W().IntroShown().introFrames[1]), QColor(Qt::red));
    EXPECT_EQ(SurfacePixel(TableBox(), 90, 110), QColor(Qt::blue));
}

TEST_F(IntroTest, FirstShowingLasts94TurnsAndOneTickLaterShowingsOneTurn) {
    Start();
    ASSERT_TRUE(Part<QTimer>("TimerIntro")->isActive());
    ASSERT_TRUE(W().IntroShown().introFrames.empty()) << "no tick may have come before the test's";

    EXPECT_EQ(TicksWhileRunning(), 94 * Frames + 1);
    EXPECT_TRUE(Part<QTimer>("TimerIntro")->isActive());
    Tick();
    EXPECT_FALSE(Part<QTimer>("TimerIntro")->isActive());
    EXPECT_TRUE(W().IntroShown().introFrames.empty());
    EXPECT_EQ(DifferentPixels(Table(), CleanTable()), 0) << "falcon and hint are cleared";

    Action("ShowIntri1")->trigger();
    ASSERT_TRUE(Part<QTimer>("TimerIntro")->isActive());
    EXPECT_EQ(TicksWhileRunning(), Frames + 1);
    Tick();
    EXPECT_FALSE(Part<QTimer>("TimerIntro")->isActive());
}

TEST_F(IntroTest, FalconClickEndsTheIntroAndTheNextTickClearsTheArea) {
    Start();
    for (int i = 0; i < 3; ++i)
        Tick();
    ASSERT_GT(DifferentPixels(Table().copy(FalconArea), CleanTable().copy(FalconArea)), 0);

    QTest::mouseClick(Falcon(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    ASSERT_TRUE(W().GameModel().IsRunning());
    Tick();

    EXPECT_FALSE(Part<QTimer>("TimerIntro")->isActive());
    EXPECT_TRUE(W().IntroShown().introFrames.empty());
    EXPECT_EQ(DifferentPixels(Table(), CleanTable()), 0);
    EXPECT_TRUE(W().GameModel().IsRunning());
}

TEST_F(IntroTest, IntroDuringASelectItemGameStopsItAndClearsTheTableFirst) {
    SetStoredOption("gametype", "1");
    SetStoredOption("startcol", "1");
    Start();
    StartNewGame();
    Tick(); // the intro of the start-up ends
    ASSERT_FALSE(Part<QTimer>("TimerIntro")->isActive());
    const QRect firstRows(0, 0, 315, 95);
    ASSERT_GT(DifferentPixels(Table().copy(firstRows), CleanTable().copy(firstRows)), 0)
        << "the table is drawn";

    Action("ShowIntri1")->trigger();
    EXPECT_TRUE(W().GameModel().IsRunning()) << "stopped by the intro's first tick";
    Tick();

    EXPECT_FALSE(W().GameModel().IsRunning());
    EXPECT_EQ(DifferentPixels(Table().copy(firstRows), CleanTable().copy(firstRows)), 0);
    EXPECT_GT(DifferentPixels(Table().copy(FalconArea), CleanTable().copy(FalconArea)), 0)
        << "the falcon turns";
}

TEST_F(IntroTest, MissingFrameDisablesTheIntroSilentlyForTheRun) {
    std::filesystem::remove("Intro/rotFalke00020.bmp");
    Start();

    Tick();
    EXPECT_FALSE(W().IntroShown().introRunning);
    EXPECT_FALSE(Part<QTimer>("TimerIntro")->isActive()) << "the same tick ends the intro";
    EXPECT_TRUE(W().IntroShown().introFrames.empty());
    EXPECT_EQ(DifferentPixels(Table(), CleanTable()), 0) << "in \"Select Path\" the hint is cleared again";
    EXPECT_TRUE(errors.empty());

    // "Intro" later in the run shows nothing either, and ends.
    Action("ShowIntri1")->trigger();
    Tick();
    Tick();
    EXPECT_FALSE(Part<QTimer>("TimerIntro")->isActive());
    EXPECT_EQ(DifferentPixels(Table(), CleanTable()), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(IntroTest, UnreadableFrameEndsTheShowingWhenReachedAndDisablesTheIntroSilently) {
    {
        std::ofstream broken("Intro/rotFalke00020.bmp", std::ios::binary | std::ios::trunc);
        broken << "not a picture";
    }
    Start();

    for (int tick = 0; tick < 20; ++tick)
        Tick();
    ASSERT_TRUE(W().IntroShown().introRunning) << "frames 0 to 19 show";
    Tick();
    EXPECT_FALSE(W().IntroShown().introRunning);
    EXPECT_TRUE(W().IntroShown().introFrames.empty());
    Tick();
    EXPECT_FALSE(Part<QTimer>("TimerIntro")->isActive());
    EXPECT_EQ(DifferentPixels(Table(), CleanTable()), 0);

    Action("ShowIntri1")->trigger();
    Tick();
    Tick();
    EXPECT_FALSE(Part<QTimer>("TimerIntro")->isActive()) << "off for the rest of the run";
    EXPECT_TRUE(errors.empty());
}

} // namespace
