// The review window: what each column of a row shows, the pictures of a cell, the tree marks of
// the selected row, the list of games that picks the game shown, and the buttons and keys that
// close the window. The picture lists are small
// plain-coloured ones made here, so every drawn pixel tells which picture it came from.

#include "review/ReviewWindow.h"

#include "support/Pixels.h"
#include "gui/Pictures.h"
#include "gui/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture's pictures, each one plain colour.
QRgb Hebrew(int i) {
    return qRgb(20 * i, 200, 40);
}
QRgb Symbol(int i) {
    return qRgb(40, 20 * i, 200);
}
// The coloured sphere pictures, one colour per state.
constexpr QRgb kSphere = qRgb(128, 128, 128);
constexpr QRgb kRightSphere = qRgb(200, 40, 40);
constexpr QRgb kWrongSphere = qRgb(30, 30, 30);
constexpr QRgb kAskedSphere = qRgb(40, 60, 220);
constexpr QRgb kMono = qRgb(255, 0, 255);
// The bodies of the main tree's paths, and the rings and the cross of its correction.
constexpr QRgb kPath = qRgb(255, 255, 255);
constexpr QRgb kAskedPath = qRgb(0, 0, 255);
constexpr QRgb kWrongPath = qRgb(0, 0, 0);
constexpr QRgb kRightRing = qRgb(0x00, 0xE6, 0x76);
constexpr QRgb kChosenRing = qRgb(0xFF, 0x52, 0x52);
constexpr QRgb kCrossDisc = qRgb(0xB7, 0x1C, 0x1C);
constexpr QRgb kNightBlue = qRgb(12, 18, 46);

constexpr int kHebrewWidth = 10;
constexpr int kHebrewHeight = 12;
constexpr int kTallHeight = 70;

void Fill(PictureList& list, int width, int height, const std::vector<QRgb>& colours) {
    list.SetSize(width, height);
    QImage picture = gui::MakeSurface(width, height, 0);
    for (QRgb colour : colours) {
        picture.fill(QColor::fromRgb(colour));
        list.AddMasked(picture, QColor());
    }
}

std::vector<QRgb> Colours(int count, QRgb (*colour)(int)) {
    std::vector<QRgb> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back(colour(i));
    return colours;
}

class ReviewWindowTest : public ::testing::Test {
protected:
    ReviewWindowTest() {
        Fill(hebrew, kHebrewWidth, kHebrewHeight, Colours(8, Hebrew));
        Fill(symbols, 20, 8, Colours(8, Symbol));
        Fill(tall, 48, kTallHeight, {qRgb(90, 90, 0), qRgb(120, 60, 0)});
        // Index 0 is the blank before the pictures, as in the game's lists: then True, False, High
        // and Virgin, ten each. The one-colour pictures must not show: they carry no number.
        std::vector<QRgb> byState = {kMono};
        for (QRgb colour : {kRightSphere, kWrongSphere, kAskedSphere, kSphere})
            byState.insert(byState.end(), 10, colour);
        Fill(spheres, 41, 41, byState);
        Fill(mono, 41, 41, std::vector<QRgb>(5, kMono));
        pictures.hebrew = &hebrew;
        pictures.symbols = &symbols;
        pictures.assiah = &tall;
        window = std::make_unique<ReviewWindow>(pictures, &spheres, &mono);
    }

    QTableView& List() const { return *window->findChild<QTableView*>("mistakes"); }
    QPushButton& Button(const char* name) const { return *window->findChild<QPushButton*>(name); }
    QString Text(int row, int column, int role = Qt::DisplayRole) const {
        const QAbstractItemModel& model = window->Model();
        return model.data(model.index(row, column), role).toString();
    }
    QImage Pictures(int row, int column) const {
        const QAbstractItemModel& model = window->Model();
        return model.data(model.index(row, column), Qt::DecorationRole).value<QPixmap>().toImage();
    }
    static void ProcessEvents() { QApplication::processEvents(); }

    // Points of the tree, from a layout of its own at the window's anchor.
    QPoint SphereCentre(int sphere) const {
        const TreeElement& e = layout.Element(sphere);
        return {(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
    }
    /// A point a quarter along a path, away from the crossings at the middle.
    QPoint OnPath(int path) const {
        const TreeElement& e = layout.Element(path);
        return {e.x1 + (e.x2 - e.x1) / 4, e.y1 + (e.y2 - e.y1) / 4};
    }
    QRgb TreeAt(QPoint p) const { return window->TreeImage().pixel(p); }
    /// The colour of a path's body, at its quarter point.
    QRgb PathColour(int path) const { return TreeAt(OnPath(path)); }
    /// Pixels of about `colour` within 30 pixels of the element's anchor.
    int PixelsNear(const QImage& image, int element, QRgb colour) const {
        const QPoint a = layout.Anchor(element);
        int found = 0;
        for (int y = a.y() - 30; y <= a.y() + 30; ++y) {
            for (int x = a.x() - 30; x <= a.x() + 30; ++x) {
                const QRgb p = image.valid(x, y) ? image.pixel(x, y) : kNightBlue;
                found += std::abs(qRed(p) - qRed(colour)) < 30 && std::abs(qGreen(p) - qGreen(colour)) < 30 &&
                                 std::abs(qBlue(p) - qBlue(colour)) < 30
                             ? 1
                             : 0;
            }
        }
        return found;
    }

    PictureList hebrew, symbols, tall, spheres, mono;
    EntryPictures pictures;
    std::unique_ptr<ReviewWindow> window;
    SimpleTree layout{nullptr, 140, 25};
};

ReviewRow Row(int asked, int chosen, int milliseconds, std::string column, std::string askedText,
              std::string askedPictures, std::string chosenText = "", std::string chosenPictures = "") {
    ReviewRow row;
    row.asked = asked;
    row.chosen = chosen;
    row.milliseconds = milliseconds;
    row.column = std::move(column);
    row.askedText = std::move(askedText);
    row.askedPictures = std::move(askedPictures);
    row.chosenText = std::move(chosenText);
    row.chosenPictures = std::move(chosenPictures);
    return row;
}

struct TextCase {
    ReviewRow row;
    // Per column: the text, and the small caption line of Asked and Your answer.
    const char* asked;
    const char* askedCaption;
    const char* chosen;
    const char* chosenCaption;
    const char* right;
    const char* seconds;
};

TEST_F(ReviewWindowTest, RowsShowTheirTextsByColumn) {
    const std::vector<TextCase> cases = {
        {Row(15, 20, 3449, "Tarot", "The Emperor", "heb:5", "            The Hermit", "heb:6"), "The Emperor",
         "Tarot", "The Hermit", "Path 20 (Yod), Chesed to Tiphareth", "Path 15 (Heh), Chokmah to Tiphareth",
         "3.4"},
        {Row(6, 2, 12950, "Sephiroth", "Tiphareth", "", "Chokmah"), "Tiphareth", "Sephiroth", "Chokmah",
         "Sphere 2, Chokmah", "Sphere 6, Tiphareth", "13.0"},
        // Windows-1252: 0x96 is the en dash, 0xE9 the e with acute; "||" splits the two lines.
        {Row(27, 0, 0, "Divine Names \xE9", "Activities of ||Spiritual Beings \x96 Mars", "astro:3"),
         "Activities of\nSpiritual Beings \u2013 Mars", "Divine Names \u00E9", "not answered", "",
         "Path 27 (Peh), Netzach to Hod", ""},
        {Row(1, 32, 50, "Colours", "Brilliance", ""), "Brilliance", "Colours", "",
         "Path 32 (Tau), Yesod to Malkuth", "Sphere 1, Kether", "0.1"},
    };
    std::vector<ReviewRow> rows;
    for (const TextCase& c : cases)
        rows.push_back(c.row);
    window->ShowGame("Select Path, Level Easy: 4 mistakes", rows);

    ASSERT_EQ(window->RowCount(), static_cast<int>(cases.size()));
    EXPECT_EQ(window->findChild<QLabel*>("title")->text(), "Select Path, Level Easy: 4 mistakes");
    for (int r = 0; r < window->RowCount(); ++r) {
        const TextCase& c = cases[static_cast<size_t>(r)];
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(Text(r, ReviewWindow::NumberColumn), QString::number(r + 1));
        EXPECT_EQ(Text(r, ReviewWindow::AskedColumn), QString(c.asked));
        EXPECT_EQ(Text(r, ReviewWindow::AskedColumn, ReviewWindow::CaptionRole), QString(c.askedCaption));
        EXPECT_EQ(Text(r, ReviewWindow::ChosenColumn), QString(c.chosen));
        EXPECT_EQ(Text(r, ReviewWindow::ChosenColumn, ReviewWindow::CaptionRole), QString(c.chosenCaption));
        EXPECT_EQ(Text(r, ReviewWindow::RightColumn), QString(c.right));
        EXPECT_EQ(Text(r, ReviewWindow::SecondsColumn), QString(c.seconds));
    }
    // An unanswered question shows no pictures for the answer, whatever the row holds.
    EXPECT_TRUE(Pictures(2, ReviewWindow::AskedColumn).width() > 0);
    window->ShowGame("again", {Row(27, 0, 700, "Tarot", "The Moon", "", "The Moon", "heb:2")});
    EXPECT_TRUE(Pictures(0, ReviewWindow::ChosenColumn).isNull());
    EXPECT_EQ(Text(0, ReviewWindow::SecondsColumn), "");
}

TEST_F(ReviewWindowTest, CellPicturesComeFromTheNamedListSideBySide) {
    constexpr QRgb none = 0;
    const int step = kHebrewWidth + 4;
    struct PictureCase {
        const char* reference;
        int width, height; // 0 x 0: no pictures
        // The colour at the centre of each place, left to right.
        std::vector<QRgb> places;
    };
    const std::vector<PictureCase> cases = {
        {"heb:3+4", 2 * kHebrewWidth + 4, kHebrewHeight, {Hebrew(3), Hebrew(4)}},
        {"astro:2", 20, 8, {Symbol(2)}},
        {"heb:1+2+3+4+5",
         4 * kHebrewWidth + 3 * 4,
         kHebrewHeight,
         {Hebrew(1), Hebrew(2), Hebrew(3), Hebrew(4)}},
        {"heb:x+2", 2 * kHebrewWidth + 4, kHebrewHeight, {none, Hebrew(2)}},
        {"heb:1+99", 2 * kHebrewWidth + 4, kHebrewHeight, {Hebrew(1), none}},
        {"zzz:1", 0, 0, {}},
        {"hebw:1", 0, 0, {}}, // a list the window was not given
        {"", 0, 0, {}},
    };
    std::vector<ReviewRow> rows;
    for (const PictureCase& c : cases)
        rows.push_back(Row(11, 12, 1000, "Letters", "text", c.reference, "chosen", "astro:5"));
    window->ShowGame("pictures", rows);

    for (int r = 0; r < window->RowCount(); ++r) {
        const PictureCase& c = cases[static_cast<size_t>(r)];
        SCOPED_TRACE(c.reference);
        const QImage strip = Pictures(r, ReviewWindow::AskedColumn);
        EXPECT_EQ(strip.size(), QSize(c.width, c.height));
        for (size_t k = 0; k < c.places.size(); ++k)
            EXPECT_EQ(strip.pixel(static_cast<int>(k) * step + kHebrewWidth / 2, c.height / 2), c.places[k])
                << "place " << k;
        // The answer's pictures are the chosen item's.
        EXPECT_EQ(Pictures(r, ReviewWindow::ChosenColumn).pixel(10, 4), Symbol(5));
    }

    // The rows make room for the tallest picture.
    window->ShowGame("tall",
                     {Row(11, 12, 1000, "Assiah", "Yellow", "assiah:1"), Row(12, 13, 900, "x", "y", "")});
    EXPECT_GT(List().rowHeight(0), kTallHeight);
    EXPECT_EQ(Pictures(0, ReviewWindow::AskedColumn).pixel(24, 35), qRgb(120, 60, 0));
}

TEST_F(ReviewWindowTest, TheSelectedRowIsMarkedAsTheMainTreeMarksAWrongAnswer) {
    window->ShowGame("Select Path, Level Hard: 3 mistakes",
                     {Row(15, 20, 2000, "Tarot", "The Emperor", ""),
                      Row(6, 2, 2000, "Sephiroth", "Tiphareth", ""),
                      Row(13, 0, 0, "Tarot", "The High Priestess", "")});
    ProcessEvents();

    // The first row is selected from the start: the path asked for blue in the green ring of the
    // right answer, the one chosen dark with a cross in a red ring.
    EXPECT_EQ(window->SelectedRow(), 0);
    QImage tree = window->TreeImage();
    EXPECT_EQ(PathColour(15), kAskedPath);
    EXPECT_EQ(PathColour(20), kWrongPath);
    EXPECT_GT(PixelsNear(tree, 15, kRightRing), 40);
    EXPECT_EQ(PixelsNear(tree, 15, kChosenRing), 0);
    EXPECT_GT(PixelsNear(tree, 20, kChosenRing), 30);
    EXPECT_GT(PixelsNear(tree, 20, kCrossDisc), 20) << "the cross of a wrong answer";
    EXPECT_EQ(PixelsNear(tree, 15, kCrossDisc), 0);
    EXPECT_EQ(TreeAt(SphereCentre(6)), kSphere);
    EXPECT_EQ(PathColour(13), kPath);
    EXPECT_EQ(TreeAt({3, 3}), kNightBlue);

    // The keyboard moves to the spheres, marked by their numbered pictures; the paths are plain
    // again.
    QTest::keyClick(&List(), Qt::Key_Down);
    EXPECT_EQ(window->SelectedRow(), 1);
    tree = window->TreeImage();
    EXPECT_EQ(TreeAt(SphereCentre(6)), kAskedSphere);
    EXPECT_EQ(TreeAt(SphereCentre(2)), kWrongSphere);
    EXPECT_GT(PixelsNear(tree, 6, kRightRing), 100);
    EXPECT_GT(PixelsNear(tree, 2, kChosenRing), 80);
    EXPECT_GT(PixelsNear(tree, 2, kCrossDisc), 20);
    EXPECT_EQ(PathColour(15), kPath);
    EXPECT_EQ(PathColour(20), kPath);
    EXPECT_EQ(PixelsNear(tree, 20, kChosenRing), 0);
    // The widget shows the picture as it is now, the rings above the marks.
    const QImage shown = testing_support::GrabLogical(*window->findChild<QWidget*>("tree"));
    EXPECT_EQ(shown.pixel(SphereCentre(6)), kAskedSphere);
    EXPECT_EQ(shown.pixel(SphereCentre(2)), kWrongSphere);
    EXPECT_GT(PixelsNear(shown, 6, kRightRing), 100);

    // A click selects an unanswered question: only the right element is marked, and its mark
    // stays whole where the paths drawn after it cross it (path 13 runs under paths 14 and 19).
    QTableView& list = List();
    const QRect cell = list.visualRect(window->Model().index(2, ReviewWindow::RightColumn));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(window->SelectedRow(), 2);
    tree = window->TreeImage();
    EXPECT_EQ(PathColour(13), kAskedPath);
    const int x13 = layout.Element(13).x1;
    EXPECT_EQ(TreeAt({x13, layout.Element(14).y1}), kAskedPath);
    EXPECT_EQ(TreeAt({x13, layout.Element(19).y1}), kAskedPath);
    EXPECT_EQ(testing_support::GrabLogical(*window->findChild<QWidget*>("tree"))
                  .convertToFormat(QImage::Format_RGB32),
              tree.convertToFormat(QImage::Format_RGB32))
        << "the widget paints the tree as it is now, all of it";
    for (int element = 1; element <= 32; ++element) {
        if (element != 13) {
            const QRgb colour = element <= 10 ? TreeAt(SphereCentre(element)) : PathColour(element);
            EXPECT_EQ(colour, element <= 10 ? kSphere : kPath) << "element " << element;
            EXPECT_EQ(PixelsNear(tree, element, kChosenRing), 0) << "element " << element;
        }
    }

    // A row outside the list takes the marks and the rings away.
    window->SelectRow(7);
    EXPECT_EQ(window->SelectedRow(), -1);
    EXPECT_EQ(PathColour(13), kPath);
    EXPECT_EQ(PixelsNear(window->TreeImage(), 13, kRightRing), 0);
    window->SelectRow(0);
    EXPECT_EQ(PathColour(15), kAskedPath);
}

TEST_F(ReviewWindowTest, TheLegendShowsEachMarkAsTheTreeDrawsItAndSaysWhatItMeans) {
    window->ShowGame("Select Item, Level Easy: 1 mistake", {Row(15, 20, 2000, "Tarot", "The Emperor", "")});
    ProcessEvents();
    const QImage tree = window->TreeImage();
    const struct {
        const char* sample;
        const char* words;
        QRgb body, ring;
        bool cross;
        int element; // marked so on the tree
    } marks[] = {
        {"legendRight", "The right answer: the element asked for", kAskedPath, kRightRing, false, 15},
        {"legendChosen", "Your answer", kWrongPath, kChosenRing, true, 20},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.sample);
        const QLabel* sample = window->findChild<QLabel*>(m.sample);
        ASSERT_NE(sample, nullptr);
        EXPECT_TRUE(sample->isVisible());
        const QImage picture = sample->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // The road's body at its left end, clear of the ring; the ring and the sign around the middle.
        EXPECT_EQ(picture.pixel(2, picture.height() / 2) | 0xFF000000, m.body | 0xFF000000);
        EXPECT_EQ(TreeAt(OnPath(m.element)), m.body) << "the tree draws the same body";
        int ring = 0;
        int cross = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                ring += picture.pixel(x, y) == (m.ring | 0xFF000000) ? 1 : 0;
                cross += picture.pixel(x, y) == (kCrossDisc | 0xFF000000) ? 1 : 0;
            }
        }
        EXPECT_GT(ring, 30);
        EXPECT_EQ(cross > 20, m.cross);
        EXPECT_GT(PixelsNear(tree, m.element, m.ring), 30);

        // The words sit beside the sample, in the same row of the legend.
        bool beside = false;
        for (const QLabel* label : window->findChild<QWidget*>("legend")->findChildren<QLabel*>()) {
            if (label->text() == m.words) {
                beside = label->isVisible() &&
                         std::abs(label->geometry().center().y() - sample->geometry().center().y()) <
                             sample->height() / 2;
            }
        }
        EXPECT_TRUE(beside) << m.words;
    }
}

TEST_F(ReviewWindowTest, RetryTheseClosesTheWindowThenCallsBackAndNeedsMistakes) {
    int retries = 0;
    bool visibleDuringRetry = true;
    window->onRetry = [&] {
        ++retries;
        visibleDuringRetry = window->isVisible();
    };
    window->ShowGame("Select Item, Level Medium: 1 mistake", {Row(3, 4, 800, "Tarot", "Three of Cups", "")});
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(&Button("retry"), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(visibleDuringRetry);
    EXPECT_FALSE(window->isVisible());

    // A perfect game: nothing to retry, no list and no marks.
    window->ShowGame("Select Item, Level Medium: 0 mistakes", {});
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Button("retry").isEnabled());
    EXPECT_TRUE(window->findChild<QLabel*>("noMistakes")->isVisible());
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(window->SelectedRow(), -1);
    EXPECT_EQ(TreeAt(SphereCentre(3)), kSphere);
    EXPECT_EQ(TreeAt(SphereCentre(4)), kSphere);
    QTest::mouseClick(&Button("retry"), Qt::LeftButton);
    EXPECT_EQ(retries, 1);

    // The next game with mistakes brings the list back.
    window->ShowGame("Select Path, Level Easy: 1 mistake", {Row(12, 13, 800, "Tarot", "The Magician", "")});
    EXPECT_TRUE(Button("retry").isEnabled());
    EXPECT_TRUE(List().isVisible());
    EXPECT_FALSE(window->findChild<QLabel*>("noMistakes")->isVisible());
}

// The list of games above the mistakes: the app fills it, the player picks a game, the app shows
// it (or cannot: the list then goes back to the game shown).
TEST_F(ReviewWindowTest, TheListOfGamesHandsThePickedGameToTheAppAndShowsWhatIsShown) {
    auto& history = *window->findChild<QComboBox*>("history");
    auto& note = *window->findChild<QLabel*>("historyNote");
    std::vector<std::int64_t> asked;
    bool found = true;
    window->onChooseGame = [&](std::int64_t id) {
        asked.push_back(id);
        if (found)
            window->ShowGame("game " + QString::number(id), {Row(3, 4, 800, "Tarot", "Three of Cups", "")});
        return found;
    };
    window->ShowGame("game 0", {Row(12, 13, 800, "Tarot", "The Magician", "")});
    EXPECT_FALSE(history.isVisible()) << "no list until the app gives one";

    // Windows-1252 text reaches the list as the app turned it into a QString.
    window->ShowHistory({{0, QStringLiteral("2026-12-17 02:30 \u00B7 Easy \u00B7 3 mistakes")},
                         {41, QStringLiteral("earlier")},
                         {7, QStringLiteral("earliest")}},
                        0);
    ASSERT_TRUE(history.isVisible());
    EXPECT_FALSE(note.isVisible());
    ASSERT_EQ(history.count(), 3);
    EXPECT_EQ(history.itemText(0), QStringLiteral("2026-12-17 02:30 \u00B7 Easy \u00B7 3 mistakes"));
    EXPECT_EQ(history.currentIndex(), 0);
    EXPECT_TRUE(asked.empty()) << "filling the list chooses nothing";

    // By the keyboard: each step shows its game, and the focus stays in the list for the next.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    history.setFocus();
    QTest::keyClick(&history, Qt::Key_Down);
    EXPECT_EQ(asked, std::vector<std::int64_t>{41});
    EXPECT_EQ(window->findChild<QLabel*>("title")->text(), "game 41");
    EXPECT_EQ(Text(0, ReviewWindow::AskedColumn), "Three of Cups");
    EXPECT_TRUE(history.hasFocus());
    QTest::keyClick(&history, Qt::Key_Down);
    EXPECT_EQ(asked, (std::vector<std::int64_t>{41, 7}));
    EXPECT_EQ(history.currentIndex(), 2);

    // A game the app cannot show: the list shows the game still shown.
    found = false;
    QTest::keyClick(&history, Qt::Key_Up);
    EXPECT_EQ(asked, (std::vector<std::int64_t>{41, 7, 41}));
    EXPECT_EQ(history.currentIndex(), 2);
    EXPECT_EQ(window->findChild<QLabel*>("title")->text(), "game 7");

    // While a game with a clock runs nothing else is chosen; a note says why games are missing.
    window->AllowChoosing(false);
    EXPECT_FALSE(history.isEnabled());
    window->AllowChoosing(true);
    window->ShowHistory({{9, QStringLiteral("only")}}, -1, QStringLiteral("Earlier games could not be read"));
    EXPECT_EQ(history.currentIndex(), -1);
    EXPECT_TRUE(note.isVisible());
    EXPECT_EQ(note.text(), "Earlier games could not be read");
    window->ShowHistory({}, -1);
    EXPECT_FALSE(history.isVisible());
    EXPECT_FALSE(note.isVisible());
}

TEST_F(ReviewWindowTest, EscapeAndCloseHideTheWindowWithoutRetry) {
    int retries = 0;
    window->onRetry = [&] { ++retries; };
    const std::vector<ReviewRow> rows = {Row(3, 4, 800, "Tarot", "Three of Cups", "")};

    window->ShowGame("game", rows);
    QTest::keyClick(&List(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    window->ShowGame("game", rows);
    QTest::mouseClick(&Button("close"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(retries, 0);
}

TEST_F(ReviewWindowTest, InALowWindowTheTreeShrinksAsOneAndTheButtonsStayInReach) {
    window->ShowGame("game", {Row(3, 4, 800, "Tarot", "Three of Cups", "")});
    window->SelectRow(0);
    window->resize(760, 420);
    ProcessEvents();
    auto* tree = window->findChild<QWidget*>("tree");
    ASSERT_LT(tree->height(), 494);
    EXPECT_NEAR(tree->width(), tree->height() * 281.0 / 494, 1) << "its shape kept";
    // The asked sphere's colour at its scaled centre: the whole tree, drawn smaller.
    const double scale = tree->height() / 494.0;
    EXPECT_EQ(testing_support::GrabLogical(*tree).pixel((QPointF(SphereCentre(3)) * scale).toPoint()),
              kAskedSphere);
    for (const char* name : {"close", "retry"}) {
        const QPushButton& button = Button(name);
        EXPECT_TRUE(window->rect().contains(QRect(button.mapTo(window.get(), QPoint(0, 0)), button.size())))
            << name;
    }
}

} // namespace
