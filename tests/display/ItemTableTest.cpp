// The item table of "Select Item" games: the four layouts drawn pixel for pixel, the shade, the
// mouse mapping, the band and the arrow on the current entry following the mouse and the keys, the
// places past the last entry, every text of the shipped database whole in its cell in every layout,
// whole games in every layout, the column change and the Tutorial hover.

#include "app/MainWindowFixture.h"
#include "display/DisplayOracle.h"

#include "gui/QtText.h"
#include "scores/HighScore.h"
#include "support/Contrast.h"
#include "tree/SimpleTree.h"

#include <gmock/gmock.h>

#include <cctype>
#include <map>
#include <set>

namespace {

using testing::ElementsAre;
using testing_support::ExpectedTable;
using testing_support::MainWindowTest;
using testing_support::Place;

// Shipped columns by table layout: a plain sorted list, two columns of 11, two of 16, one of 10.
constexpr int SortedColumn = 4;      // "Meaning of the Letters", 22 texts
constexpr int BarsColumn = 18;       // "32 Paths of Wisdom", sorted, one text with "||"
constexpr int TwoElevenColumn = 3;   // "Hebrew Letters", pictures with texts
constexpr int TwoSixteenColumn = 10; // "Tarot", 32 texts
constexpr int TenColumn = 1;         // "Sephiroth"

// A path under the pointer is yellow.
constexpr QColor Hovered = QColor(0xFF, 0xD6, 0x00);

class ItemTableTest : public MainWindowTest {
protected:
    void StartSelectItem(int column, int level = 0) {
        SetStoredOption("gametype", "1");
        SetStoredOption("startcol", std::to_string(column));
        SetStoredOption("level", std::to_string(level));
        Start();
        StartNewGame();
    }
    /// The table area with nothing drawn in it: the night sky.
    QImage CleanTable() const { return Beneath(TableBox()); }
    QImage Table() const { return SurfaceOf(TableBox()); }
    void Hover(Place p) { MoveOnTable(p.x, p.y); }
    void Hover(int x, int y) { Hover(Place{x, y}); }
    QColor TreeShows(int element) {
        const Place p = PointOn(element);
        return TreePixel(p.x, p.y);
    }
    /// The table as drawn now against the table drawn without the band and the arrow (the arrow's
    /// place left out of both): the entries whose cell differs, in most of its pixels. Outside
    /// their cells the two must agree.
    std::vector<int> Banded() const {
        QImage drawn = Table().convertToFormat(QImage::Format_ARGB32);
        QImage plain =
            ExpectedTable(W(), W().CurColumn(), CleanTable()).convertToFormat(QImage::Format_ARGB32);
        auto leaveOut = [&](const QRect& place) {
            for (QImage* image : {&drawn, &plain}) {
                for (int y = place.top(); y <= place.bottom(); ++y) {
                    for (int x = place.left(); x <= place.right(); ++x) {
                        if (image->valid(x, y))
                            image->setPixel(x, y, 0);
                    }
                }
            }
        };
        if (const int marked = W().Table().Marked()) {
            const QRect cell = W().Table().EntryPlace(marked);
            leaveOut(QRect(cell.left() - 10, cell.top() - 4, 16, 16));
        }
        std::vector<int> banded;
        for (int e = 1; e <= W().Table().Entries(); ++e) {
            const QRect cell = W().Table().EntryPlace(e);
            const int differ = DifferentPixels(drawn.copy(cell), plain.copy(cell));
            EXPECT_TRUE(differ == 0 || 2 * differ > cell.width() * cell.height())
                << "entry " << e << ": the band fills the cell or is not there";
            if (differ > 0)
                banded.push_back(e);
        }
        for (int e : banded)
            leaveOut(W().Table().EntryPlace(e));
        EXPECT_EQ(DifferentPixels(drawn, plain), 0) << "outside the band and the arrow, the table as drawn";
        return banded;
    }
    void Press(int key) { KeyOn(TableBox(), key); }
};

struct LayoutCase {
    int column;
    int layout;
    int entries;
};

std::string LayoutName(const testing::TestParamInfo<LayoutCase>& info) {
    return "Column" + std::to_string(info.param.column) + "Layout" + std::to_string(info.param.layout);
}

class TableLayoutTest : public ItemTableTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(TableLayoutTest, DrawsEveryEntryAtItsPlace) {
    const LayoutCase c = GetParam();
    StartSelectItem(c.column);
    EXPECT_EQ(W().Table().tableLayout, c.layout);
    int entries = 0;
    while (entries < 32 && W().GameModel().GetItemRow(entries + 1) != 0)
        ++entries;
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(DifferentPixels(Table(), ExpectedTable(W(), c.column, CleanTable())), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableLayoutTest,
                         testing::Values(LayoutCase{SortedColumn, 0, 22}, LayoutCase{BarsColumn, 0, 32},
                                         LayoutCase{TwoElevenColumn, 1, 22},
                                         LayoutCase{TwoSixteenColumn, 2, 32}, LayoutCase{TenColumn, 3, 10}),
                         LayoutName);

TEST_F(ItemTableTest, UnknownLayoutCodeDrawsAndMapsAsThePlainList) {
    std::string db = testing_support::ReadBytes("daten/vesh.db2");
    const size_t at = db.find("0003gfx=1");
    ASSERT_NE(at, std::string::npos);
    db.replace(at, 9, "0003gfx=7");
    testing_support::WriteBytes("daten/vesh.db2", db);
    StartSelectItem(TwoElevenColumn);

    EXPECT_EQ(W().Table().tableLayout, 0);
    EXPECT_EQ(DifferentPixels(Table(), ExpectedTable(W(), TwoElevenColumn, CleanTable())), 0);
    Hover(300, 15);
    EXPECT_EQ(W().HoverItem(), 2);
}

TEST_F(ItemTableTest, PlainListIsSortedByText) {
    StartSelectItem(SortedColumn);
    std::vector<std::string> texts;
    for (int i = 1; i <= 22; ++i)
        texts.push_back(W().Database().GetEntryText(SortedColumn, W().GameModel().GetItemRow(i)));
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
}

TEST_F(ItemTableTest, TextWithBarsRunsTogetherOnOneLine) {
    StartSelectItem(BarsColumn);
    int barred = 0;
    for (int i = 1; i <= 32; ++i) {
        if (W().Database().GetEntryText(BarsColumn, W().GameModel().GetItemRow(i)).find("||") !=
            std::string::npos)
            barred = i;
    }
    ASSERT_NE(barred, 0);
    // The line of that entry: the two halves joined, at the entry's own place, in size 10.
    const int top = (barred - 1) * 470 / 32;
    testing_support::YellowWriter expected(CleanTable());
    expected.SetPoints(10);
    expected.Write(25, top, "Activities of Spiritual Beings");
    const QRect line(0, top, 315, 14);
    EXPECT_EQ(DifferentPixels(Table().copy(line), expected.Picture().copy(line)), 0);
}

TEST_F(ItemTableTest, ShadeDarkensEveryOtherPixelFromTheNextDrawing) {
    StartSelectItem(SortedColumn);
    const QImage clean = CleanTable();
    // Below the last of the 22 entries nothing is written.
    const QRect empty(100, 400, 60, 40);
    ASSERT_EQ(DifferentPixels(Table().copy(empty), clean.copy(empty)), 0);

    Action("Shade1")->trigger();
    EXPECT_EQ(DifferentPixels(Table().copy(empty), clean.copy(empty)), 0) << "no drawing yet";

    StartNewGame();
    const QImage shaded = Table();
    int black = 0;
    for (int y = empty.top(); y <= empty.bottom(); ++y) {
        for (int x = empty.left(); x <= empty.right(); ++x) {
            if ((x + y) % 2 == 1) {
                black += shaded.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
            } else {
                ASSERT_EQ(shaded.pixel(x, y), clean.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(black, empty.width() * empty.height() / 2);
    QImage shadedSky = clean.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shadedSky.height(); ++y) {
        for (int x = (y + 1) % 2; x < shadedSky.width(); x += 2)
            shadedSky.setPixel(x, y, qRgb(0, 0, 0));
    }
    EXPECT_EQ(DifferentPixels(shaded, ExpectedTable(W(), SortedColumn, shadedSky)), 0);

    Action("Shade1")->trigger();
    W().RepaintDisplays();
    EXPECT_EQ(DifferentPixels(Table().copy(empty), clean.copy(empty)), 0);
}

struct MappingCase {
    int x;
    int y;
    int entry;
};

struct MappingLayout {
    int column;
    std::vector<MappingCase> cases;
};

class HoverMappingTest : public ItemTableTest, public testing::WithParamInterface<MappingLayout> {};

TEST_P(HoverMappingTest, MousePlaceGivesTheEntry) {
    const MappingLayout m = GetParam();
    StartSelectItem(m.column);
    ASSERT_EQ(TableBox()->width(), 315);
    ASSERT_EQ(TableBox()->height(), 470);
    for (const MappingCase& c : m.cases) {
        Hover(c.x, c.y);
        EXPECT_EQ(W().HoverItem(), c.entry) << "at " << c.x << "," << c.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HoverMappingTest,
    testing::Values(
        // One column of 32: the line alone counts, whatever X; a drag below or above the box.
        MappingLayout{
            SortedColumn,
            {{10, 0, 1}, {300, 0, 1}, {10, 14, 1}, {10, 15, 2}, {0, 469, 32}, {10, 940, 65}, {10, -20, 0}}},
        // Two columns of 11: the right half continues at 12.
        MappingLayout{TwoElevenColumn,
                      {{0, 0, 1},
                       {157, 0, 1},
                       {158, 0, 12},
                       {0, 469, 11},
                       {314, 42, 12},
                       {314, 43, 13},
                       {314, 469, 22}}},
        MappingLayout{TwoSixteenColumn, {{157, 0, 1}, {158, 0, 17}, {0, 469, 16}, {314, 469, 32}}},
        MappingLayout{TenColumn, {{0, 0, 1}, {0, 46, 1}, {0, 47, 2}, {314, 469, 10}}}),
    [](const testing::TestParamInfo<MappingLayout>& info) {
        return "Column" + std::to_string(info.param.column);
    });

TEST_F(ItemTableTest, TheBandAndTheArrowMarkTheEntryUnderTheMouseAndNothingElse) {
    StartSelectItem(TwoElevenColumn);
    const QImage before = Table();
    EXPECT_THAT(Banded(), ElementsAre()) << "no entry is current before the mouse comes";
    // Entries 14 and 15 lie in the right column: their arrows' places are fully inside the box.
    const QRect at14(157 - 10, 13 * 470 / 11 - 470 - 4, 16, 16);
    const QRect at15(157 - 10, 14 * 470 / 11 - 470 - 4, 16, 16);
    // What lies outside the given places.
    auto outside = [](const QImage& image, std::vector<QRect> places) {
        QImage rest = image.convertToFormat(QImage::Format_ARGB32);
        for (const QRect& place : places) {
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x)
                    rest.setPixel(x, y, 0);
            }
        }
        return rest;
    };

    Hover(EntryPoint(14));
    QImage now = Table();
    EXPECT_THAT(Banded(), ElementsAre(14));
    EXPECT_GT(DifferentPixels(now.copy(at14), before.copy(at14)), 0) << "the arrow is drawn";
    const QRect cell14 = W().Table().EntryPlace(14);
    EXPECT_EQ(DifferentPixels(outside(now, {at14, cell14}), outside(before, {at14, cell14})), 0)
        << "and nothing else";

    Hover(EntryPoint(15));
    now = Table();
    EXPECT_THAT(Banded(), ElementsAre(15));
    const QRect cell15 = W().Table().EntryPlace(15);
    EXPECT_EQ(DifferentPixels(outside(now, {at15, cell15}), outside(before, {at15, cell15})), 0)
        << "entry 14 as before";
    EXPECT_GT(DifferentPixels(now.copy(at15), before.copy(at15)), 0);

    const Place p = EntryPoint(15);
    Hover(p.x - 30, p.y + 5);
    EXPECT_EQ(DifferentPixels(Table(), now), 0) << "within one entry nothing changes";
}

TEST_F(ItemTableTest, TheBandFollowsTheKeysAsTheMouseAndStaysWhenTheTableIsDrawnAgain) {
    StartSelectItem(TwoElevenColumn);
    Hover(EntryPoint(3));
    struct Step {
        int key;
        int entry;
    };
    for (const Step& step : {Step{Qt::Key_Down, 4}, Step{Qt::Key_Right, 15}, Step{Qt::Key_Up, 14},
                             Step{Qt::Key_Left, 3}, Step{Qt::Key_End, 22}, Step{Qt::Key_Home, 1}}) {
        Press(step.key);
        EXPECT_EQ(W().HoverItem(), step.entry) << "key " << step.key;
        EXPECT_EQ(W().Table().Marked(), step.entry);
        EXPECT_THAT(Banded(), ElementsAre(step.entry)) << "key " << step.key;
    }
    // A letter goes to an entry that begins with it.
    const std::string name = W().Table().EntryName(9);
    char letter = name[0];
    TypeOn(TableBox(), letter);
    ASSERT_EQ(std::tolower(W().Table().EntryName(W().HoverItem())[0]), std::tolower(name[0]));
    EXPECT_THAT(Banded(), ElementsAre(W().HoverItem()));

    // The window drawn again keeps the band where the keys left it.
    const int current = W().HoverItem();
    W().RepaintDisplays();
    EXPECT_THAT(Banded(), ElementsAre(current));
}

TEST_F(ItemTableTest, TheBandStandsOutFromTheNightSkyAndTheTextsReadOnIt) {
    StartSelectItem(TenColumn);
    const QImage plain = Table();
    Hover(EntryPoint(4));
    const QImage banded = Table();
    const QRect cell = W().Table().EntryPlace(4);
    // Below the text line, left of nothing but sky: the band's fill; its rim along the cell's bottom;
    // the sky just below the cell.
    auto meanLuminance = [](const QImage& image, const QRect& area) {
        double sum = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                sum += testing_support::Luminance(image.pixelColor(x, y));
        }
        return sum / (area.width() * area.height());
    };
    const QRect fill(cell.left() + 150, cell.bottom() - 12, 120, 8);
    const QRect rim(cell.left() + 150, cell.bottom(), 120, 1);
    const QRect sky(cell.left() + 150, cell.bottom() + 3, 120, 1);
    const double band = meanLuminance(banded, fill);
    EXPECT_GE(testing_support::LuminanceContrast(band, meanLuminance(plain, fill)), 2) << "a band to see";
    EXPECT_GE(testing_support::LuminanceContrast(meanLuminance(banded, rim), meanLuminance(banded, sky)), 3)
        << "its rim against the sky";
    EXPECT_GE(testing_support::LuminanceContrast(band, testing_support::Luminance(QColor(Qt::yellow))), 4.5)
        << "the yellow texts on it";
}

// The shipped database as it is, and with every column drawn as the plain list, the layout any
// column falls back to. (A column in a layout other than its own need not fit: the Hebrew words of
// the divine names leave a word of text no room in half the table's width.)
class TextFitTest : public ItemTableTest, public testing::WithParamInterface<bool> {};

TEST_P(TextFitTest, EveryEntryOfTheShippedDatabaseShowsWholeInItsCell) {
    const bool plainLists = GetParam();
    if (plainLists) {
        // Every column's layout value is emptied: its "gfx=" line keeps only the key.
        std::string db = testing_support::ReadBytes("daten/vesh.db2");
        for (size_t at = db.find("gfx="); at != std::string::npos; at = db.find("gfx=", at + 4))
            db.erase(at + 4, db.find_first_of("\r\n", at + 4) - (at + 4));
        testing_support::WriteBytes("daten/vesh.db2", db);
    }
    StartSelectItem(TenColumn);
    std::set<int> layouts;
    bool tzaddi = false;
    int checked = 0;
    for (int column = 1; column <= W().Database().ColumnCount; ++column) {
        ColumnItems().at(column - 1)->trigger();
        StartNewGame();
        layouts.insert(W().Table().tableLayout);
        for (int e = 1; e <= W().Table().Entries(); ++e) {
            const ItemTable::DrawnText text = W().Table().EntryText(e);
            if (text.place.isEmpty())
                continue;
            // The halves of a two-column table are cells of one width: what fits one fits the other.
            const QRect cell = W().Table().EntryPlace(e);
            const std::string name = W().Table().EntryName(e);
            const std::string what = "column " + std::to_string(column) + " \"" + name + "\"";
            ++checked;
            tzaddi |= name == "Tzaddi";
            EXPECT_GE(text.place.left(), cell.left()) << what;
            EXPECT_LE(text.place.right(), cell.right()) << what << ": whole in its cell";
            EXPECT_LE(text.place.bottom(), TableBox()->height() - 1) << what << ": above the box's edge";
            EXPECT_GE(text.pixels, 12) << what << ": still readable";
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_TRUE(tzaddi);
    const std::set<int> expected = plainLists ? std::set<int>{0} : std::set<int>{0, 1, 2, 3};
    EXPECT_EQ(layouts, expected) << "the shipped columns use every layout";
}

INSTANTIATE_TEST_SUITE_P(Database, TextFitTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("EveryColumnAsThePlainList")
                                               : std::string("AsShipped");
                         });

TEST_F(ItemTableTest, PlacesPastTheLastEntryAnswerNothingAfterALongerColumn) {
    StartSelectItem(BarsColumn);
    ColumnItems().at(SortedColumn - 1)->trigger();
    StartNewGame();
    ASSERT_EQ(W().Table().tableLayout, 0);
    const int asked = W().CurRow();

    Hover(EntryPoint(5));
    const QImage withCursor = Table();
    Hover(EntryPoint(25));
    EXPECT_EQ(W().HoverItem(), 25);
    EXPECT_EQ(DifferentPixels(Table(), withCursor), 0) << "the cursor stays at the last entry";
    EXPECT_EQ(W().GameModel().GetItemRow(25), 0) << "no row of the earlier column is left there";

    PressOnTable();
    EXPECT_EQ(W().CurRow(), asked);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(W().Tree().Element(asked).state, StateHigh);

    Hover(10, 940); // dragged below the box
    EXPECT_EQ(W().HoverItem(), 65);
    EXPECT_EQ(DifferentPixels(Table(), withCursor), 0);
    PressOnTable();
    EXPECT_EQ(W().CurRow(), asked);
    EXPECT_TRUE(waits.empty());
}

class SelectItemGameTest : public ItemTableTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(SelectItemGameTest, RightAnswersCountAndMarkWrongOnesFlashAndMarkTheAskedElement) {
    const LayoutCase c = GetParam();
    StartSelectItem(c.column);
    const int n = W().QuestionCount();
    ASSERT_GT(n, 3);
    std::map<int, int> expected; // element -> state
    int right = 0;
    for (int q = 1; q <= n; ++q) {
        ASSERT_TRUE(W().GameModel().IsRunning());
        const int asked = W().CurRow();
        ASSERT_EQ(W().Tree().Element(asked).state, StateHigh) << "the asked element is marked";
        expected[asked] = StateHigh;
        const bool answerRight = q % 3 != 0;
        const int entry = answerRight ? RightEntry() : WrongEntry();
        ASSERT_NE(entry, 0);
        const int chosen = W().GameModel().GetItemRow(entry);
        AnswerInTable(entry);
        if (answerRight) {
            ++right;
            expected[chosen] = StateTrue;
        } else {
            expected[asked] = StateFalse;
        }
        EXPECT_EQ(W().GameModel().points, right);
        if (q == 3)
            SaveScreenshot("select-item-layout-" + std::to_string(c.layout));
    }
    EXPECT_FALSE(W().GameModel().IsRunning());
    EXPECT_FALSE(Part<QTimer>("Timer1")->isActive());
    for (int e = 1; e <= SimpleTree::ElementCount; ++e)
        EXPECT_EQ(W().Tree().Element(e).state, expected.count(e) ? expected[e] : StateVirgin)
            << "element " << e;
    std::vector<int> pauses;
    for (int q = 1; q <= n; ++q) {
        pauses.push_back(60);
        pauses.push_back(300);
    }
    EXPECT_EQ(waits, pauses);
    EXPECT_THAT(dialogs, ElementsAre("FHighScore"));
    EXPECT_EQ(HighScoreText("CurScore"), std::to_string(right));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SelectItemGameTest,
                         testing::Values(LayoutCase{SortedColumn, 0, 22}, LayoutCase{TwoElevenColumn, 1, 22},
                                         LayoutCase{TwoSixteenColumn, 2, 32}, LayoutCase{TenColumn, 3, 10}),
                         LayoutName);

TEST_F(ItemTableTest, ColumnChangeInMediumRedrawsTheTable) {
    StartSelectItem(TenColumn, 1);
    int answers = 0;
    while (W().CurColumn() == TenColumn && answers < 40) {
        AnswerInTable(RightEntry());
        ++answers;
    }
    ASSERT_NE(W().CurColumn(), TenColumn);
    // The new column's entries, pixel for pixel, the band where the mouse is.
    EXPECT_THAT(Banded(), ElementsAre(W().HoverItem()));
    EXPECT_EQ(W().GameModel().points, answers);
}

TEST_F(ItemTableTest, TutorialHoverLightsTheEntrysPath) {
    StartSelectItem(TwoElevenColumn, -1);
    // One entry in each half whose path is not the asked one (the tree shows that one marked).
    auto notAsked = [this](int from) {
        int i = from;
        while (W().GameModel().GetItemRow(i) == W().CurRow())
            ++i;
        return i;
    };
    const std::vector<int> entries = {notAsked(1), notAsked(12)};
    const int first = W().GameModel().GetItemRow(entries[0]);
    const int second = W().GameModel().GetItemRow(entries[1]);
    ASSERT_NE(first, W().CurRow());
    ASSERT_NE(second, W().CurRow());

    Hover(EntryPoint(entries[0]));
    EXPECT_EQ(TreeShows(first), Hovered);
    EXPECT_EQ(W().Table().hoverPath, first);
    Hover(EntryPoint(entries[1]));
    EXPECT_EQ(TreeShows(first), QColor(Qt::white));
    EXPECT_EQ(TreeShows(second), Hovered);
}

} // namespace
