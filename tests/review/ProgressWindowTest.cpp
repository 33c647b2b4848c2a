// The progress window on a small known record: the colours of the mastery tree and the grid and
// their rings on the items due, the hover texts, the grid and the list choosing the tree's column,
// a card of a column the database no longer has, the totals and the forecast, the tree, the grid
// and the totals agreeing, and the history's bars and line.

#include "review/ProgressWindow.h"

#include "data/ElementNames.h"
#include "learning/Progress.h"
#include "learning/Schedule.h"
#include "support/Pixels.h"
#include "gui/Pictures.h"
#include "gui/QtText.h"
#include "support/Contrast.h"
#include "support/TimeZone.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr QRgb kSphere = qRgb(128, 128, 128);
constexpr QRgb kPath = qRgb(255, 255, 255);
constexpr QRgb kNightBlue = qRgb(12, 18, 46);

constexpr std::int64_t kDay = 86400;
// 2026-12-15 14:02:59 UTC, 04:02:59 in Adak, the zone the tests run in.
constexpr std::int64_t kNow = 1797343379;
constexpr std::int64_t kToday = kNow / kDay;

void Fill(PictureList& list, int width, int height, const std::vector<QRgb>& colours) {
    list.SetSize(width, height);
    QImage picture = gui::MakeSurface(width, height, 0);
    for (QRgb colour : colours) {
        picture.fill(QColor::fromRgb(colour));
        list.AddMasked(picture, QColor());
    }
}

CardState Card(std::string column, int element, double stability, std::int64_t lastAnswer, std::int64_t due,
               int answers = 1, int rights = 1) {
    CardState card;
    card.column = std::move(column);
    card.element = element;
    card.stability = stability;
    card.difficulty = 5;
    card.firstAnswer = lastAnswer;
    card.lastAnswer = lastAnswer;
    card.due = due;
    card.answers = answers;
    card.rights = rights;
    return card;
}

QRgb Colour(Rgb colour) {
    return qRgb(colour.r, colour.g, colour.b);
}

double Contrast(QRgb a, QRgb b) {
    return testing_support::LuminanceContrast(testing_support::PixelLuminance(a),
                                              testing_support::PixelLuminance(b));
}

// Black or white, whichever stands out more from the fill, as the window draws numbers, text and
// rings.
QRgb InkOn(QRgb fill) {
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    return Contrast(fill, black) >= Contrast(fill, white) ? black : white;
}

double Distance(QRgb a, QRgb b) {
    return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b));
}

/// Whether a pixel from `from` along `step` (`count` steps) is nearer the ink of `fill` than the
/// fill itself; read where nothing but the element's fill and its ring lie.
bool InkAlong(const QImage& image, QPointF from, QPointF step, int count, QRgb fill) {
    for (int k = 1; k <= count; ++k) {
        const QRgb pixel = image.pixel((from + k * step).toPoint());
        if (Distance(pixel, InkOn(fill)) < Distance(pixel, fill))
            return true;
    }
    return false;
}

enum Row { Planets, Tarot, Colours };

/// Three columns: Planets with a few items (none for sphere 2 and paths 15 and 32), Tarot with
/// every path, Colours with every sphere.
ProgressData Record() {
    ProgressData data;
    ProgressColumn planets;
    planets.name = "Planets";
    planets.items[1] = "Primum Mobile";
    planets.items[6] = "            Sun";
    planets.items[9] = "Moon||of the Spheres";
    planets.items[11] = "Mercury";
    planets.items[12] = "Luna \x96 Moon";
    planets.items[13] = "Venus";
    ProgressColumn tarot;
    tarot.name = "Tarot";
    for (int e = 11; e <= 32; ++e)
        tarot.items[static_cast<size_t>(e)] = "Trump " + std::to_string(e - 11);
    ProgressColumn colours;
    colours.name = "Colours \xE9";
    for (int e = 1; e <= 10; ++e)
        colours.items[static_cast<size_t>(e)] = "Colour " + std::to_string(e);
    data.columns = {planets, tarot, colours};

    data.cards = {
        // Answered a stability ago: 90 % now, 80 % a week on, not known.
        Card("Planets", 11, 4, kNow - 4 * kDay, kNow + 3 * 3600, 4, 3),
        // Long forgotten and due.
        Card("Planets", 12, 1, kNow - 30 * kDay, kNow - 29 * kDay, 2, 1),
        // Known, not due.
        Card("Planets", 6, 100, kNow - kDay, kNow + 90 * kDay),
        // Forgotten and due.
        Card("Planets", 1, 1, kNow - 60 * kDay, kNow - 59 * kDay, 1, 0),
        // Planets has no item for path 15; the card stays in the record, unseen.
        Card("Planets", 15, 50, kNow - kDay, kNow - 1),
        Card("Tarot", 20, 40, kNow - 2 * kDay, kNow + 30 * kDay),
        // An older card of the same item, forgotten and due: the one answered last stands.
        Card("Tarot", 20, 1, kNow - 50 * kDay, kNow - 49 * kDay),
        // A column the database no longer has.
        Card("Old Column", 11, 50, kNow - kDay, kNow - 1),
        Card("Old Column", 6, 50, kNow - kDay, kNow - 1),
    };
    data.now = kNow;
    return data;
}

const CardState& CardOf(const ProgressData& data, const std::string& column, int element) {
    for (const CardState& card : data.cards) {
        if (card.column == column && card.element == element)
            return card;
    }
    throw std::logic_error("no such card");
}

class ProgressWindowTest : public ::testing::Test {
protected:
    // The hover shows local times and the history local days: a zone of its own, whatever the
    // machine's.
    testing_support::ScopedTimeZone zone{testing_support::AdakZone};

    ProgressWindowTest() {
        // The coloured spheres are all grey, so a plain sphere shows grey at its centre.
        Fill(spheres, 41, 41, std::vector<QRgb>(41, kSphere));
        Fill(mono, 41, 41, std::vector<QRgb>(5, qRgb(255, 0, 255)));
        window = std::make_unique<ProgressWindow>(&spheres, &mono);
    }

    // Points of the tree, from a layout of its own at the window's anchor.
    QPoint SphereCentre(int sphere) const {
        const TreeElement& e = layout.Element(sphere);
        return {(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
    }
    QPoint PathMiddle(int path) const {
        const TreeElement& e = layout.Element(path);
        return {(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
    }
    QRgb TreeAt(QPoint p) const { return window->TreeImage().pixel(p); }
    /// A plain path is a line two pixels wide that need not cover the point itself: the first
    /// pixel off the background within two pixels of it.
    QRgb PlainPathColour(int path) const {
        const QPoint middle = PathMiddle(path);
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb colour = TreeAt(middle + QPoint(dx, dy));
                if (colour != kNightBlue)
                    return colour;
            }
        }
        return kNightBlue;
    }
    /// A path's midpoint, moved along the path where another crosses it there.
    QPoint PathAnchor(int path) const {
        const QPoint anchor = layout.Anchor(path);
        return {anchor.x(), anchor.y()};
    }
    /// The colour the tree shows an element in: a path's anchor, a sphere's disc below its
    /// number.
    QRgb ElementColour(int element) const {
        return TreeAt(element <= 10 ? SphereCentre(element) + QPoint(0, 8) : PathAnchor(element));
    }

    QVariant Cell(int row, int element, int role) const {
        const QAbstractItemModel& model = *window->Grid().model();
        return model.data(model.index(row, element - 1), role);
    }

    /// Whether the tree shows element's ring: inside a sphere's disc round its number (read
    /// downwards from below the number to the disc's edge), or inside the bead at a path's anchor
    /// (read along the path, so that the path's own colour is all a plain one shows).
    bool TreeRing(int element) const {
        const QRgb fill = ElementColour(element);
        if (element <= 10)
            return InkAlong(window->TreeImage(), SphereCentre(element) + QPoint(0, 6), {0, 1}, 8, fill);
        const TreeElement& e = layout.Element(element);
        const QPointF along(e.x2 - e.x1, e.y2 - e.y1);
        const QPointF step = along / std::hypot(along.x(), along.y());
        return InkAlong(window->TreeImage(), PathAnchor(element), step, 5, fill);
    }

    /// Whether the painted grid shows a ring in the cell: left of the percent, on the middle row.
    bool GridRing(const QImage& painted, int row, int element) const {
        const QTableView& grid = window->Grid();
        const QRect block = grid.visualRect(grid.model()->index(row, element - 1)).adjusted(1, 1, -1, -1);
        const QPoint left(block.left(), block.center().y());
        return InkAlong(painted, left, {1, 0}, 4, painted.pixel(block.topLeft() + QPoint(2, 2)));
    }

    /// The window as shown, into the folder MORVENIA_SCREENSHOT_DIR names, when it does.
    void SaveScreenshot(const QString& name) const {
        const QString folder = qEnvironmentVariable("MORVENIA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        window->grab().save(folder + "/" + name + ".png");
    }

    /// A number the totals or the forecast text gives after `label`, or -1.
    static int NumberAfter(const QString& text, const QString& label) {
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("(\\d+)")).match(text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    PictureList spheres, mono;
    std::unique_ptr<ProgressWindow> window;
    SimpleTree layout{nullptr, 140, 25};
};

QRgb RecallColourOf(const CardState& card) {
    return Colour(RecallColour(ProgressRecall(card, kNow)));
}

TEST_F(ProgressWindowTest, TheTreeColoursTheShownColumnsElementsByRecall) {
    const ProgressData data = Record();
    window->ShowProgress(data);
    ASSERT_EQ(window->ShownColumn(), Planets);
    EXPECT_EQ(window->windowTitle(), "Progress");

    const QRgb known = RecallColourOf(CardOf(data, "Planets", 11));
    const QRgb forgotten = RecallColourOf(CardOf(data, "Planets", 12));
    const QRgb grey = Colour(NeverAnsweredColour);
    EXPECT_NE(known, forgotten);
    const struct {
        int element;
        QRgb colour;
        const char* what;
    } cases[] = {
        {11, known, "known path"},
        {12, forgotten, "forgotten path"},
        {13, grey, "path never answered"},
        {6, RecallColourOf(CardOf(data, "Planets", 6)), "known sphere"},
        {1, RecallColourOf(CardOf(data, "Planets", 1)), "forgotten sphere"},
        {9, grey, "sphere never answered"},
        {2, kSphere, "sphere without an item"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementColour(c.element), c.colour) << c.what << " " << c.element;
    // A coloured disc covers the picture's number and carries it in its ink, at 4.5:1 or more.
    for (const auto& c : cases) {
        if (c.element > 10 || c.colour == kSphere)
            continue;
        const QRgb ink = InkOn(c.colour);
        int inked = 0;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -8; dx <= 8; ++dx)
                inked += TreeAt(SphereCentre(c.element) + QPoint(dx, dy)) == ink ? 1 : 0;
        }
        EXPECT_GE(inked, 12) << c.what << ": the number is written";
        EXPECT_GE(Contrast(ink, c.colour), 4.5) << c.what;
    }
    // Paths without an item stay plain white, whether or not the record holds a card for them.
    EXPECT_EQ(PlainPathColour(15), kPath);
    EXPECT_EQ(PlainPathColour(32), kPath);
    EXPECT_EQ(TreeAt({3, 3}), kNightBlue);
    // A coloured path lies in a light casing: beside it, the night blue does not touch the colour.
    const QPoint middle = PathMiddle(13);
    EXPECT_NE(TreeAt(middle + QPoint(4, 0)), kNightBlue);

    // Another column recolours the tree: paths only, the spheres plain.
    window->ShowColumn(Tarot);
    EXPECT_EQ(ElementColour(20), RecallColourOf(CardOf(data, "Tarot", 20)));
    EXPECT_EQ(ElementColour(11), grey);
    EXPECT_EQ(ElementColour(6), kSphere);
    EXPECT_EQ(window->findChild<QListWidget*>("columns")->currentRow(), Tarot);
    // The widget shows the picture as it is now.
    const QImage shown = testing_support::GrabLogical(*window->findChild<QWidget*>("tree"));
    EXPECT_EQ(shown.pixel(PathMiddle(20)), ElementColour(20));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              window->TreeImage().convertToFormat(QImage::Format_RGB32))
        << "all of it";
}

TEST_F(ProgressWindowTest, TheGridColoursEveryColumnAndLeavesCellsWithoutItemsEmpty) {
    const ProgressData data = Record();
    window->ShowProgress(data);
    const QAbstractItemModel& model = *window->Grid().model();
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 32);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "1");
    EXPECT_EQ(model.headerData(31, Qt::Horizontal).toString(), "32");
    EXPECT_EQ(model.headerData(Colours, Qt::Vertical).toString(), QString::fromUtf8("Colours \u00E9"));

    const struct {
        int row, element;
        QRgb colour; // 0: an empty cell
        const char* text;
    } cases[] = {
        {Planets, 11, RecallColourOf(CardOf(data, "Planets", 11)), "80"},
        {Planets, 6, RecallColourOf(CardOf(data, "Planets", 6)), "98"},
        {Planets, 13, Colour(NeverAnsweredColour), ""},
        {Planets, 2, 0, ""},
        {Planets, 15, 0, ""},
        {Tarot, 20, RecallColourOf(CardOf(data, "Tarot", 20)), "97"},
        {Tarot, 6, 0, ""},
        {Colours, 6, Colour(NeverAnsweredColour), ""},
        {Colours, 11, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + ", element " + std::to_string(c.element));
        const QVariant background = Cell(c.row, c.element, Qt::BackgroundRole);
        if (c.colour == 0)
            EXPECT_FALSE(background.isValid());
        else
            EXPECT_EQ(background.value<QColor>().rgb(), c.colour);
        EXPECT_EQ(Cell(c.row, c.element, Qt::DisplayRole).toString(), QString(c.text));
        EXPECT_EQ(Cell(c.row, c.element, Qt::ToolTipRole).toString(), window->GridHover(c.row, c.element));
    }
    // Painted: the colour fills a cell, an empty cell shows the grid's background.
    QApplication::processEvents();
    const QTableView& grid = window->Grid();
    const QImage painted = testing_support::GrabLogical(*grid.viewport());
    const QRect colouredCell = grid.visualRect(model.index(Planets, 12 - 1));
    const QRect emptyCell = grid.visualRect(model.index(Planets, 15 - 1));
    EXPECT_EQ(painted.pixel(colouredCell.topLeft() + QPoint(3, 3)),
              RecallColourOf(CardOf(data, "Planets", 12)));
    EXPECT_EQ(painted.pixel(emptyCell.topLeft() + QPoint(3, 3)), qRgb(18, 26, 62));
}

TEST_F(ProgressWindowTest, ItemsDueNowWearARingOnTheTreeAndInTheGrid) {
    ProgressData data = Record();
    // Tarot 20 due this very second: due now, as the ones overdue.
    data.cards.push_back(Card("Tarot", 20, 3, kNow - kDay / 2, kNow));
    window->ShowProgress(data);
    QApplication::processEvents();
    SaveScreenshot("progress-due");
    const QImage painted = testing_support::GrabLogical(*window->Grid().viewport());
    const struct {
        int row, element;
        bool due;
        const char* what;
    } cases[] = {
        {Planets, 12, true, "path long overdue"},    {Planets, 1, true, "sphere long overdue"},
        {Planets, 11, false, "path due in 3 hours"}, {Planets, 6, false, "sphere known"},
        {Planets, 13, false, "path never answered"}, {Tarot, 20, true, "path due this second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Cell(c.row, c.element, ProgressWindow::DueRole).toBool(), c.due);
        EXPECT_EQ(GridRing(painted, c.row, c.element), c.due);
        window->ShowColumn(c.row);
        EXPECT_EQ(TreeRing(c.element), c.due);
        // The ring leaves the element's colour at its centre.
        EXPECT_EQ(ElementColour(c.element), Cell(c.row, c.element, Qt::BackgroundRole).value<QColor>().rgb());
    }

    // A second earlier Tarot 20 was not due yet.
    data.now = kNow - 1;
    window->ShowProgress(data);
    window->ShowColumn(Tarot);
    EXPECT_FALSE(TreeRing(20));
    EXPECT_FALSE(Cell(Tarot, 20, ProgressWindow::DueRole).toBool());
}

TEST_F(ProgressWindowTest, OneLineSaysWhatTheColoursMeanAndFitsTheWindow) {
    window->ShowProgress(Record());
    QApplication::processEvents();
    const QLabel* key = window->findChild<QLabel*>("colourKey");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->text(), "Colour: how likely you are to recall the item a week from now; yellow = known "
                           "(90 % or more), grey = never answered; a ring = due now.");
    EXPECT_FALSE(key->text().contains('\n'));
    EXPECT_FALSE(key->wordWrap());
    const int needed = key->fontMetrics().horizontalAdvance(key->text());
    EXPECT_LE(key->geometry().left() + needed, window->width());
    for (const char* name : {"totals", "forecast"}) {
        const QLabel* label = window->findChild<QLabel*>(name);
        EXPECT_LE(label->geometry().left() + label->fontMetrics().horizontalAdvance(label->text()),
                  window->width())
            << name;
    }
}

TEST_F(ProgressWindowTest, TheGridTheTreeAndTheTotalsAgree) {
    // Tarot's 22 paths in four kinds: answered right four times over six weeks (known), the same
    // with the last answer wrong, answered right once two days ago, and once five days ago (due).
    ProgressData data = Record();
    data.cards.clear();
    for (int e = 11; e <= 32; ++e) {
        std::int64_t when = kNow - 45 * kDay + e * 3600;
        CardState card = Answered(nullptr, "Tarot", e, true, when);
        if (e % 4 < 2) {
            for (int gap : {3, 10, 30}) {
                when += gap * kDay;
                card = Answered(&card, "Tarot", e, gap != 30 || e % 4 == 0, when);
            }
        } else {
            card = Answered(nullptr, "Tarot", e, true, kNow - (e % 4 == 2 ? 2 : 5) * kDay - e * 60);
        }
        data.cards.push_back(card);
    }
    data.column = Tarot;
    window->ShowProgress(data);
    QApplication::processEvents();
    SaveScreenshot("progress-tarot");

    int known = 0, due = 0, lastWrong = 0;
    for (int e = 11; e <= 32; ++e) {
        SCOPED_TRACE("path " + std::to_string(e));
        const int percent = Cell(Tarot, e, Qt::DisplayRole).toString().toInt();
        const bool ringed = Cell(Tarot, e, ProgressWindow::DueRole).toBool();
        known += percent >= 90 ? 1 : 0;
        due += ringed ? 1 : 0;
        const CardState& card = CardOf(data, "Tarot", e);
        if (LastAnswerWrong(card)) {
            ++lastWrong;
            EXPECT_LT(percent, 90);
        }
        EXPECT_EQ(ElementColour(e), Cell(Tarot, e, Qt::BackgroundRole).value<QColor>().rgb());
        EXPECT_EQ(TreeRing(e), ringed);
        EXPECT_TRUE(window->GridHover(Tarot, e).endsWith(
            "Recall a week from now: " + QString::number(percent) + " %"));
    }
    // Each kind is there to compare.
    EXPECT_GT(known, 0);
    EXPECT_LT(known, 22);
    EXPECT_GT(due, 0);
    EXPECT_GT(lastWrong, 0);
    const QString totals = window->TotalsText();
    EXPECT_EQ(NumberAfter(totals, "Known: "), known);
    EXPECT_EQ(NumberAfter(totals, "Due now: "), due);
    EXPECT_LE(due, NumberAfter(window->ForecastText(), "Due today: "));
}

TEST_F(ProgressWindowTest, HoverTextsTellTheItemAndItsRecord) {
    const ProgressData data = Record();
    window->ShowProgress(data);

    const QString mercury = "Path 11 (Aleph), Kether to Chokmah\nMercury\n3 of 4 right\n"
                            "Last answer: right, 2026-12-11 04:02\nNext due: in 3 hours\n"
                            "Recall a week from now: 80 %";
    EXPECT_EQ(window->TreeHover(PathMiddle(11)), mercury);
    EXPECT_EQ(window->GridHover(Planets, 11), mercury);
    // The item's "||" and its leading blanks go; Windows-1252 becomes the right characters.
    EXPECT_EQ(window->TreeHover(SphereCentre(9)), "Sphere 9, Yesod\nMoon of the Spheres\nNever answered");
    EXPECT_TRUE(window->TreeHover(SphereCentre(6)).startsWith("Sphere 6, Tiphareth\nSun\n1 of 1 right\n"));
    EXPECT_TRUE(window->GridHover(Planets, 12)
                    .startsWith(QString::fromUtf8("Path 12 (Beth), Kether to Binah\n"
                                                  "Luna \u2013 Moon\n1 of 2 right\n")));
    EXPECT_TRUE(window->GridHover(Planets, 12).contains("Next due: now"));
    // Elements without an item say so, even with a card in the record.
    EXPECT_EQ(window->TreeHover(PathMiddle(15)), "Path 15 (Heh), Chokmah to Tiphareth\nNo item in Planets");
    EXPECT_EQ(window->GridHover(Tarot, 2), "Sphere 2, Chokmah\nNo item in Tarot");
    // Off the elements and outside the grid: nothing.
    EXPECT_EQ(window->TreeHover({3, 3}), "");
    EXPECT_EQ(window->GridHover(3, 11), "");
    EXPECT_EQ(window->GridHover(Planets, 0), "");
    EXPECT_EQ(window->GridHover(Planets, 33), "");

    // The mouse over the tree shows the text in the label as well.
    QWidget* tree = window->findChild<QWidget*>("tree");
    QMouseEvent move(QEvent::MouseMove, QPointF(PathMiddle(11)), tree->mapToGlobal(QPointF(PathMiddle(11))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree, &move);
    EXPECT_EQ(window->findChild<QLabel*>("hover")->text(), mercury);
}

TEST_F(ProgressWindowTest, ClickingAGridCellOrAListedColumnShowsItOnTheTree) {
    const ProgressData data = Record();
    window->ShowProgress(data);
    QApplication::processEvents();
    const QTableView& grid = window->Grid();
    const QRect cell = grid.visualRect(grid.model()->index(Tarot, 20 - 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(window->ShownColumn(), Tarot);
    EXPECT_EQ(ElementColour(20), RecallColourOf(CardOf(data, "Tarot", 20)));
    EXPECT_EQ(window->TreeHover(PathMiddle(20)).section('\n', 1, 1), "Trump 9");
    auto* list = window->findChild<QListWidget*>("columns");
    EXPECT_EQ(list->currentRow(), Tarot);
    EXPECT_EQ(window->findChild<QLabel*>("treeColumn")->text(), "Tarot");

    // An empty cell shows its column too.
    const QRect empty = grid.visualRect(grid.model()->index(Colours, 20 - 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, empty.center());
    EXPECT_EQ(window->ShownColumn(), Colours);
    EXPECT_EQ(PlainPathColour(20), kPath);

    list->setCurrentRow(Planets);
    EXPECT_EQ(window->ShownColumn(), Planets);
    EXPECT_EQ(ElementColour(11), RecallColourOf(CardOf(data, "Planets", 11)));

    // A column that is not there changes nothing.
    window->ShowColumn(3);
    window->ShowColumn(-1);
    EXPECT_EQ(window->ShownColumn(), Planets);
    EXPECT_EQ(list->currentRow(), Planets);
}

TEST_F(ProgressWindowTest, InASmallWindowTheTreeShrinksAsOneAndCloseStaysInReach) {
    const ProgressData data = Record();
    window->ShowProgress(data);
    window->resize(900, 600);
    QApplication::processEvents();

    auto* tree = window->findChild<QWidget*>("tree");
    ASSERT_LT(tree->height(), 494) << "the tree gives up room";
    EXPECT_GE(tree->height(), 494 / 2);
    EXPECT_NEAR(tree->width(), tree->height() * 281.0 / 494, 1) << "its shape kept";
    // It shows the whole tree at its size: a sphere's colour stands at its scaled centre.
    const double scale = tree->height() / 494.0;
    const QImage shown = testing_support::GrabLogical(*tree);
    const QPoint centre = (QPointF(SphereCentre(6)) * scale).toPoint();
    EXPECT_EQ(shown.pixel(centre + QPoint(0, static_cast<int>(8 * scale))), ElementColour(6));
    // The mouse over a scaled path tells of that path.
    const QPoint onPath = (QPointF(PathMiddle(11)) * scale).toPoint();
    QMouseEvent move(QEvent::MouseMove, QPointF(onPath), tree->mapToGlobal(QPointF(onPath)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree, &move);
    EXPECT_EQ(window->findChild<QLabel*>("hover")->text(), window->TreeHover(PathMiddle(11)));
    EXPECT_NE(window->TreeHover(PathMiddle(11)), "");

    // Close and the grid lie inside the window, whatever is scrolled away above them.
    auto* close = window->findChild<QPushButton*>("close");
    EXPECT_TRUE(window->rect().contains(QRect(close->mapTo(window.get(), QPoint(0, 0)), close->size())));
    EXPECT_GT(window->Grid().height(), 0);
    EXPECT_LE(window->minimumSizeHint().height(), 600);

    // Back at its size, the tree is as designed again.
    window->resize(1080, 900);
    QApplication::processEvents();
    EXPECT_EQ(tree->size(), QSize(281, 494));
}

TEST_F(ProgressWindowTest, CardsOfColumnsNotInTheDatabaseAreNeitherShownNorCounted) {
    ProgressData data = Record();
    data.column = Colours;
    window->ShowProgress(data);
    // Old Column's sphere 6 is known; Colours has never been answered.
    EXPECT_EQ(ElementColour(6), Colour(NeverAnsweredColour));
    EXPECT_EQ(window->findChild<QListWidget*>("columns")->count(), 3);
    EXPECT_EQ(window->Grid().model()->rowCount(), 3);
    // 6 Planets items, 22 Tarot, 10 Colours; known Planets 6 and Tarot 20; due Planets 12 and 1.
    const QString totals = QString::fromUtf8(
        "Known: 2 of 38 items (recall at least 90 % a week from now) \u00B7 Due now: 2 \u00B7 "
        "Never answered: 33");
    EXPECT_EQ(window->TotalsText(), totals);
    // Planets 11 falls due at 07:02, the other two are overdue.
    const QString forecast = QString::fromUtf8(
        "Due today: 3 (overdue included) \u00B7 Tomorrow: 0 \u00B7 Next 7 days (today included): 3");
    EXPECT_EQ(window->ForecastText(), forecast);

    // Without that column's cards nothing changes.
    ProgressData without = Record();
    std::erase_if(without.cards, [](const CardState& card) { return card.column == "Old Column"; });
    window->ShowProgress(without);
    EXPECT_EQ(window->TotalsText(), totals);
    EXPECT_EQ(window->ForecastText(), forecast);
}

TEST_F(ProgressWindowTest, AnEmptyDatabaseOrAnUnknownFirstColumnStillShows) {
    ProgressData data = Record();
    data.column = 7;
    window->ShowProgress(data);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ShownColumn(), Planets);

    window->ShowProgress(ProgressData{});
    EXPECT_EQ(window->ShownColumn(), -1);
    EXPECT_EQ(window->Grid().model()->rowCount(), 0);
    EXPECT_EQ(ElementColour(6), kSphere);
    EXPECT_EQ(PlainPathColour(11), kPath);
    EXPECT_EQ(window->TreeHover(PathMiddle(11)), "");
    EXPECT_EQ(
        window->TotalsText(),
        QString::fromUtf8("Known: 0 of 0 items (recall at least 90 % a week from now) \u00B7 Due now: 0 "
                          "\u00B7 Never answered: 0"));
    EXPECT_EQ(NumberAfter(window->ForecastText(), "Due today: "), 0);
}

TEST_F(ProgressWindowTest, TheHistoryDrawsTheLastNinetyDaysAnswersAsBarsAndTheShareRightAsALine) {
    ProgressData data = Record();
    data.days = {
        {kToday - 10, 40, 20},
        {kToday - 3, 10, 10},
        {kToday, 5, 0},
        {kToday - 89, 10, 5},
        // Outside the 90 days: they would change the scale were they counted.
        {kToday - 90, 1000, 1000},
        {kToday + 1, 500, 0},
    };
    window->ShowProgress(data);
    const QImage& history = window->HistoryImage();
    const QRect bars = window->HistoryBarArea();
    const QRect share = window->HistoryShareArea();
    auto centre = [&](const QRect& area, int daysAgo) {
        const int k = ProgressWindow::HistoryDays - 1 - daysAgo;
        return area.left() + (2 * k + 1) * area.width() / (2 * ProgressWindow::HistoryDays);
    };
    // The bars are the one colour at the bottom of the busiest day.
    const QRgb bar = history.pixel(centre(bars, 10), bars.bottom());
    auto barHeight = [&](int daysAgo) {
        int height = 0;
        for (int y = bars.top(); y <= bars.bottom(); ++y)
            height += history.pixel(centre(bars, daysAgo), y) == bar ? 1 : 0;
        return height;
    };
    const int busiest = barHeight(10);
    EXPECT_GE(busiest, bars.height() / 2);
    EXPECT_LE(busiest, bars.height());
    EXPECT_NEAR(barHeight(3) * 4, busiest, 2);
    EXPECT_NEAR(barHeight(0) * 8, busiest, 4);
    EXPECT_EQ(barHeight(89), barHeight(3));
    EXPECT_EQ(barHeight(5), 0);

    // The line passes the share right of each day: brightest where it crosses the day's column.
    auto lineRow = [&](int daysAgo) {
        int best = -1, row = -1;
        for (int y = share.top(); y <= share.bottom(); ++y) {
            const int red = qRed(history.pixel(centre(share, daysAgo), y));
            if (red > best) {
                best = red;
                row = y;
            }
        }
        return row;
    };
    EXPECT_NEAR(lineRow(3), share.top(), 2);
    EXPECT_NEAR(lineRow(10), share.top() + share.height() / 2, 2);
    EXPECT_NEAR(lineRow(0), share.bottom(), 2);
}

} // namespace
