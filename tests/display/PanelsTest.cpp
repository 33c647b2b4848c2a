// The question, result and points panels: texts and pictures at their places, the keep marker,
// the empty panel, the points caption, the contents kept over a resize, and the column switch of
// the misc pictures.

#include "app/MainWindowFixture.h"
#include "display/DisplayOracle.h"

#include "tree/SimpleTree.h"
#include "gui/PictureView.h"

#include <QPainter>

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using testing_support::ExpectedPanel;
using testing_support::ExpectedTable;
using testing_support::MainWindowTest;

// Passed in place of a title, text or picture string, this marker leaves that one argument as it
// was last shown. Each of the three is judged separately, so a call can change the text alone.
const std::string Keep = "SSNILSS";

// The expected pictures are not stored files. Each is built at the moment of comparison from what
// lies beneath the widget, then compared pixel by pixel with the widget's surface, where 0
// differing pixels means an exact match. After a resize they must therefore be built again, not
// reused.
class PanelsTest : public MainWindowTest {
protected:
    QWidget* Question() const { return Part<QWidget>("PBWanted"); }
    QWidget* Result() const { return Part<QWidget>("PBResult"); }
    QWidget* Points() const { return Part<QWidget>("PBPoints"); }
    /// What lies beneath a text panel with its cartouche over it: the panel without a text.
    QImage Clean(QWidget* panel, const char* cartouche) const {
        // The conversion also yields an image of its own to paint on, in an alpha format that
        // QPainter can blend the cartouche into.
        QImage clean = Beneath(panel).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&clean);
        painter.drawImage(0, 0, ReadPicture(std::string("Bauteile\\") + cartouche, true));
        return clean;
    }
    QImage CleanQuestion() const { return Clean(Question(), "KartuscheR.bmp"); }
    QImage CleanResult() const { return Clean(Result(), "KartuscheL.bmp"); }
    QImage ExpectedQuestion(const std::string& title, const std::string& text,
                            const std::string& pictures) const {
        return ExpectedPanel(W(), CleanQuestion(), title, text, pictures);
    }
    // Only the caption depends on the flag. The number is written at (37, 28) either way, so the
    // two variants differ by the caption alone.
    QImage ExpectedPoints(int points, bool caption) const {
        testing_support::YellowWriter picture(Beneath(Points()));
        picture.SetPoints(10);
        if (caption)
            picture.Write(12, 10, "Points:");
        picture.SetPoints(14);
        picture.Write(37, 28, std::to_string(points));
        return picture.Picture();
    }
    /// A "Select Item" game in the Hebrew letters' column, with a question and a result shown.
    void StartGameWithPanelsShown() {
        // Both options are stored before Start, so they are in place when the program comes up.
        // Column 3 is also the number the resize test hands to ExpectedTable; change them
        // together.
        SetStoredOption("gametype", "1");
        SetStoredOption("startcol", "3");
        Start();
        StartNewGame();
        // These calls follow StartNewGame so that known contents are the last ones written to the
        // panels. The resize test repeats the same strings in its expectations.
        W().ShowWanted("Question", "Still here", "astro:5");
        W().ShowResult("You chose:", "Aleph", "heb:1");
    }
    // Counts only pixels of exactly opaque yellow, so smoothed letter edges blended with the
    // background do not count and the result is a lower bound for the text. QRect's bottom and
    // right are inclusive: QRect(40, 25, 200, 20) covers x 40 to 239 and y 25 to 44, 4000 pixels.
    // The area must lie inside the image.
    static int YellowPixels(const QImage& image, const QRect& area) {
        int yellow = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                yellow += image.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
        }
        return yellow;
    }
};

struct PanelCase {
    const char* title;
    const char* text;
    const char* pictures;
};

// A new row needs only its three inputs, because ExpectedPanel works out the drawing. The 29 and
// 30 character rows sit on either side of a font size switch, so their lengths must stay exact.
const PanelCase kPanelCases[] = {
    {"Choose Path for Tarot:", "The Star", ""},
    {"29 characters", "abcdefghijklmnopqrstuvwxyz012", ""},  // size 14
    {"30 characters", "abcdefghijklmnopqrstuvwxyz0123", ""}, // size 10
    {"", "Game not running. Please click Falcon to start!", ""},
    {"Two lines", "Activities of ||Spiritual Beings", ""},
    {"Split once", "One||Two||Three", ""},
    {"Pictures", "Symbols", "astro:3+7"},
    {"Letter skipped", "Second place", "heb:x+2"},
    {"Five numbers", "The first four", "heb:1+2+3+4+5"},
    {"Unknown word", "Nothing drawn", "zzz:1"},
    {"Too short", "Nothing drawn", "as"},
    {"Title not written", "", "astro:12"},
};

TEST_F(PanelsTest, TextsAndPicturesStandAtTheirPlaces) {
    Start();
    // The panels are not cleared between rows, so anything left over from the row before shows up
    // as differing pixels.
    for (const PanelCase& c : kPanelCases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pictures);
        W().ShowWanted(c.title, c.text, c.pictures);
        EXPECT_EQ(DifferentPixels(SurfaceOf(Question()), ExpectedQuestion(c.title, c.text, c.pictures)), 0);
        W().ShowResult(c.title, c.text, c.pictures);
        EXPECT_EQ(DifferentPixels(SurfaceOf(Result()),
                                  ExpectedPanel(W(), CleanResult(), c.title, c.text, c.pictures)),
                  0);
    }
}

TEST_F(PanelsTest, TextIsYellowInsideTheCartouche) {
    Start();
    const QRect textArea(40, 25, 200, 20);
    W().ShowWanted("", "", "");
    const QImage clean = SurfaceOf(Question());
    // With no yellow in the area to begin with, whatever is counted after the next call comes from
    // the text.
    EXPECT_EQ(YellowPixels(clean, textArea), 0);

    W().ShowWanted("Title", "Some text", "");
    EXPECT_GT(YellowPixels(SurfaceOf(Question()), textArea), 30);
    // The cartouche lies under the panel without a text too: it is not the bare window picture.
    EXPECT_GT(DifferentPixels(clean, Beneath(Question())), 1000);
}

TEST_F(PanelsTest, EmptyTextLeavesTheCleanBackground) {
    Start();
    // Something is drawn first so that the next call has to erase it. That call still passes a
    // title, which shows that an empty text suppresses the title as well.
    W().ShowWanted("A title", "some text", "astro:3");
    W().ShowWanted("A title", "", "");
    EXPECT_EQ(DifferentPixels(SurfaceOf(Question()), CleanQuestion()), 0);
    W().ShowResult("You chose:", "Aleph", "heb:1");
    W().ShowResult("", "", "");
    EXPECT_EQ(DifferentPixels(SurfaceOf(Result()), CleanResult()), 0);
}

TEST_F(PanelsTest, KeepMarkerKeepsTitleAndPicturesWhileTheTextChanges) {
    Start();
    W().ShowWanted("Choose Path for Symbols:", "First", "astro:3+7");
    W().ShowWanted(Keep, "Second", Keep);
    EXPECT_EQ(DifferentPixels(SurfaceOf(Question()),
                              ExpectedQuestion("Choose Path for Symbols:", "Second", "astro:3+7")),
              0);

    // What is kept is the content the previous call resolved to, so \"Second\" stays and the
    // marker itself is never drawn.
    W().ShowWanted(Keep, Keep, Keep);
    EXPECT_EQ(DifferentPixels(SurfaceOf(Question()),
                              ExpectedQuestion("Choose Path for Symbols:", "Second", "astro:3+7")),
              0);

    // Only the exact marker keeps: in lower case it is a title like any other.
    W().ShowWanted("ssnilss", Keep, Keep);
    // The new title is drawn while text and pictures are still kept, now through a third call in a
    // row.
    EXPECT_EQ(DifferentPixels(SurfaceOf(Question()), ExpectedQuestion("ssnilss", "Second", "astro:3+7")), 0);
}

TEST_F(PanelsTest, PointsPanelHasItsCaptionExceptInTutorial) {
    Start();
    W().ShowPoints(17);
    EXPECT_EQ(DifferentPixels(SurfaceOf(Points()), ExpectedPoints(17, true)), 0);
    // -9999 is not shown as a number: it draws the last one, here 17, again.
    W().ShowPoints(-9999);
    EXPECT_EQ(DifferentPixels(SurfaceOf(Points()), ExpectedPoints(17, true)), 0) << "the last number again";

    Action("MenueTutorial")->trigger();
    W().ShowPoints(4);
    EXPECT_EQ(DifferentPixels(SurfaceOf(Points()), ExpectedPoints(4, false)), 0);
    // Guards the check above: it could prove nothing if the expected pictures with and without
    // caption were the same.
    EXPECT_NE(DifferentPixels(SurfaceOf(Points()), ExpectedPoints(4, true)), 0);
}

TEST_F(PanelsTest, ResizeKeepsEveryDisplaysContentsOnNewBackgrounds) {
    StartGameWithPanelsShown();
    W().ShowPoints(9);
    // Taken before the resize, since CleanQuestion reads the window as it is at the time of the
    // call.
    const QImage oldBackground = CleanQuestion();

    // Wider only: the content keeps its size, in the middle, and the backdrop moves with it.
    SetClientSize(W().ClientWidth() + 100, W().ClientHeight());

    // The 100 added pixels are split evenly, so the table moves 50 to the right while its top and
    // size stay. If this fails the test stops, as the pictures below would be compared at wrong
    // places.
    ASSERT_EQ(TableBox()->geometry(), QRect(432 + 50, 94, 315, 470));
    EXPECT_EQ(DifferentPixels(CleanQuestion(), oldBackground), 0)
        << "the backdrop beneath moved with the panel";
    // No Show call is made after the resize except none at all: the contents must come from what
    // the panels remember.
    EXPECT_EQ(DifferentPixels(SurfaceOf(Question()), ExpectedQuestion("Question", "Still here", "astro:5")),
              0);
    EXPECT_EQ(DifferentPixels(SurfaceOf(Result()),
                              ExpectedPanel(W(), CleanResult(), "You chose:", "Aleph", "heb:1")),
              0);
    EXPECT_EQ(DifferentPixels(SurfaceOf(Points()), ExpectedPoints(9, true)), 0);
    EXPECT_EQ(DifferentPixels(SurfaceOf(TableBox()), ExpectedTable(W(), 3, Beneath(TableBox()))), 0);
}

// Twice as large, every display is drawn afresh at twice its size, not enlarged: the same
// picture at half the size, and finer than the drawing at the design size enlarged.
TEST_F(PanelsTest, ATwiceAsLargeWindowDrawsItsDisplaysAfreshAtTwiceTheirSize) {
    StartGameWithPanelsShown();
    // Events still queued from the start are handled first, so that the reference pictures show a
    // settled window.
    ProcessEvents();
    std::vector<QImage> designed;
    const std::vector<QWidget*> displays = {Question(), Result(), Points(), TableBox(), &TreeBox()};
    for (QWidget* display : displays)
        designed.push_back(SurfaceOf(display));

    // Both sides are doubled from the design size of 763 by 580. Widening alone would only move
    // the content, as the previous test shows.
    SetClientSize(2 * 763, 2 * 580);
    for (size_t i = 0; i < displays.size(); ++i) {
        // RGB32 drops the alpha channel, so both comparisons look at colour only.
        const QImage large = SurfaceOf(displays[i]).convertToFormat(QImage::Format_RGB32);
        const QImage small = designed[i].convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(large.size(), 2 * small.size()) << displays[i]->objectName().toStdString();
        // The fast transformation repeats each pixel as a block of 2 by 2, which is what a display
        // that was merely enlarged would look like.
        const QImage enlarged = small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // More than one pixel in 200 must differ. For the table at 630 by 940 that is more than
        // 2961 of 592200.
        EXPECT_GT(DifferentPixels(large, enlarged), large.width() * large.height() / 200)
            << displays[i]->objectName().toStdString() << ": drawn afresh, not enlarged";
        // Halved again, each pixel the mean of four: the design's picture, but for the edges of
        // what is drawn finer.
        const QImage halved = large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                const QRgb a = halved.pixel(x, y);
                const QRgb b = small.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        }
        // The sum is divided by the number of channel values, giving a mean difference per channel
        // on the scale of 0 to 255. For the table's 315 by 470 pixels that is 444150 values, so
        // the sum must stay below 5329800.
        EXPECT_LT(difference / (3.0 * small.width() * small.height()), 12.0)
            << displays[i]->objectName().toStdString() << ": the same picture";
    }
}

TEST(PanelSpeech, APanelIsReadAsItIsDrawnOnOneLine) {
    struct Case {
        const char* title;
        const char* text;
        const char* pictures;
        const char* spoken;
    };
    // A text of one blank is not an empty text: the title is still spoken, without a trailing
    // space, and a \"hebw\" letter is named in place of the text. Where there is a real text, the
    // picture is not spoken. \"||\" becomes a single space and leading blanks are dropped.
    const Case cases[] = {
        {"Choose Path for Sephiroth:", "Tiphareth", "", "Choose Path for Sephiroth: Tiphareth"},
        {"Choose Path for X:", "Earthy||Fire", "", "Choose Path for X: Earthy Fire"},
        {"Title", "", "heb:1", ""}, // no text: the panel draws no title either
        {"Choose Path for X:", "          Eheieh", "hebw:1", "Choose Path for X: Eheieh"},
        {"Choose Path for X:", " ", "hebw:15", "Choose Path for X: Heh, in Hebrew"},
        {"You chose:", " ", "astro:1", "You chose:"},
        {"", "Time is Up!", "", "Time is Up!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelDisplay::SpokenText(c.title, c.text, c.pictures), c.spoken) << c.text;
}

TEST_F(PanelsTest, MiscPicturesLoadOncePerNameAndBothTreeFlagsFollowTheColumn) {
    Start();
    W().PoseQuestion(10, W().CurRow()); // misc "pip", tree "mono misc"
    W().PrepareColumn();
    // Asserted because Image(5) is read next and needs the list to be filled.
    ASSERT_EQ(W().ImageLists().misc->Count(), 11);
    EXPECT_TRUE(W().Tree().useMono);
    EXPECT_TRUE(W().Tree().useMisc);
    const QImage before = W().ImageLists().misc->Image(5).copy();

    // With the file gone, a second load could no longer produce the same picture 5, so an
    // unchanged picture proves that nothing was read.
    std::filesystem::remove("misc/pip05.bmp");
    W().PrepareColumn();
    const QImage again = W().ImageLists().misc->Image(5).copy();
    EXPECT_EQ(DifferentPixels(again, before), 0) << "the same name loads nothing";

    // The list stays filled although this column does not use it. Whether the tree shows misc
    // pictures is told by useMisc, not by the count.
    W().PoseQuestion(14, W().CurRow()); // no misc name, tree "mono"
    W().PrepareColumn();
    EXPECT_EQ(W().ImageLists().misc->Count(), 11) << "a column without a name keeps the pictures";
    EXPECT_TRUE(W().Tree().useMono);
    EXPECT_FALSE(W().Tree().useMisc);

    // Loading another name replaces the list, so the return to column 10 has to read the \"pip\"
    // files again, now without number 5.
    W().PoseQuestion(9, W().CurRow()); // "planet"
    W().PrepareColumn();
    W().PoseQuestion(10, W().CurRow());
    W().PrepareColumn();
    const QImage reloaded = W().ImageLists().misc->Image(5).copy();
    EXPECT_GT(DifferentPixels(reloaded, before), 0) << "another name in between reloads";
}

TEST_F(PanelsTest, MiscNameThatLeavesItsFolderLoadsNothing) {
    // The database is changed on disk before Start, so that the program reads the altered entry.
    std::string db = testing_support::ReadBytes("daten/vesh.db2");
    const size_t at = db.find("0010misc=pip");
    ASSERT_NE(at, std::string::npos);
    // 12 is the length of \"0010misc=pip\", so exactly that entry is replaced and the rest of the
    // file only shifts. Search string and number must be changed together.
    db.replace(at, 12, "0010misc=..\\Bauteile\\pip");
    testing_support::WriteBytes("daten/vesh.db2", db);
    Start();
    W().PoseQuestion(10, W().CurRow());
    W().PrepareColumn();
    // The list is wholly empty, without even a blank, where the plain name gives 11 entries. The
    // refusal is silent, as the check on errors shows.
    EXPECT_EQ(W().ImageLists().misc->Count(), 0);
    EXPECT_TRUE(errors.empty());
}

} // namespace
