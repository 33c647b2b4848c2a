/*
 * Remembers what the question, result and points panels show and paints it when Qt asks for it.
 * The Show calls store their arguments, set the text a screen reader hears and request a repaint.
 * The painting comes later, when paintEvent scales the painter to the panel's design size and runs
 * the callback the constructor installed. These callbacks read the stored state, so a repaint
 * shows the latest Show call. The keep marker and LastNumber bring stored values back, and the
 * displays paint nothing while `rebuilding` is set.
 */
#include "display/PanelDisplay.h"

#include "data/ElementNames.h"
#include "data/PictureRef.h"
#include "engine/Game.h"
#include "gui/Accessible.h"
#include "gui/EventGuard.h"
#include "gui/PlayerInput.h"
#include "gui/Pictures.h"
#include "gui/QtText.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// An argument equal to this string cannot itself be shown, since Remembered takes it as the
// request to keep the old value.
const std::string PanelDisplay::KeepMarker = "SSNILSS";

namespace {

// The note line's place in a panel of 330 x 80: below the pictures (17 .. 58), inside the frame.
constexpr int kNoteLeft = 40;
// Together with kNoteLeft this gives FittedNote 318 - 40 = 278 units of room for the note.
constexpr int kNoteRight = 318;
constexpr int kNoteTop = 58;

// The panels' face at `points` points, laid out for `device` as the game's drawings are: at 96
// dots per inch, whatever the device's own resolution.
QFont PanelFont(int points, const QPaintDevice& device) {
    // A point is 96 / 72 of a pixel at that resolution, so 10 points make 13.3 pixels and 14
    // points 18.7.
    return gui::ClassicFont("Arial", points * 96.0 / 72.0, device.logicalDpiY());
}

// Draws `text` with its top-left corner at (x, y).
void DrawText(QPainter& painter, int x, int y, const std::string& text) {
    // QPainter places text by its baseline, so the ascent is added to reach it from the top edge.
    // The metrics are taken for the painter's own device, or the ascent could differ from that of
    // the font drawn.
    const QFontMetrics metrics(painter.font(), painter.device());
    painter.drawText(QPoint(x, y + metrics.ascent()), gui::ToQString(text));
}

// Takes an argument of a text panel: the keep marker stands for what the place showed last.
const std::string& Remembered(const std::string& argument, std::string& memory) {
    // The result refers to `memory` in both cases, so the caller reads the stored value and not
    // its own argument.
    if (argument != PanelDisplay::KeepMarker)
        memory = argument;
    return memory;
}

} // namespace

// The comparison is exact, case included. PaintText draws no pictures on nullptr, whether the
// category is unknown or its list was not set.
PictureList* EntryPictures::For(const std::string& category) const {
    if (category == "heb")
        return hebrew;
    if (category == "hebw")
        return hebrewWords;
    if (category == "astro")
        return symbols;
    if (category == "assiah")
        return assiah;
    if (category == "misc")
        return misc;
    return nullptr;
}

// The panels, cartouches and game are only pointed to, so they must outlive their use here. The
// callbacks capture `this`: the display must stay at its address for as long as a panel can still
// paint. Each panel may be null, and its Show calls then only store their values.
PanelDisplay::PanelDisplay(const PanelPlaces& places, const EntryPictures& pictures, const Game& game)
    : places_(places), pictures_(pictures), game_(game) {
    // Screen readers hear the panels' texts as labels.
    if (places_.wanted) {
        gui::MakeAccessibleLabel(*places_.wanted, gui::FromQString(tr("Question")));
        places_.wanted->paint = [this](QPainter& painter) {
            PaintText(painter, wanted_, places_.wantedCartouche);
        };
    }
    if (places_.result) {
        gui::MakeAccessibleLabel(*places_.result, gui::FromQString(tr("Result")));
        places_.result->paint = [this](QPainter& painter) {
            PaintText(painter, result_, places_.resultCartouche);
        };
    }
    if (places_.points) {
        gui::MakeAccessibleLabel(*places_.points, gui::FromQString(tr("Points")));
        places_.points->paint = [this](QPainter& painter) { PaintPoints(painter); };
    }
}

void PanelView::paintEvent(QPaintEvent*) {
    if (!paint)
        return;
    QPainter painter(this);
    const QSize design = DesignSize();
    // A face designed at 330 x 80 on a widget of 660 x 160 is drawn at twice its size in both
    // directions. The callback goes on using the design's coordinates, and the smooth transform
    // keeps the scaled pictures from looking jagged.
    if (design != size() && !design.isEmpty()) {
        painter.scale(static_cast<double>(width()) / design.width(),
                      static_cast<double>(height()) / design.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    gui::Fire(paint, painter);
}

QRect PanelView::ToWidget(const QRect& place) const {
    const QSize design = DesignSize();
    if (design == size() || design.isEmpty())
        return place;
    const double x = static_cast<double>(width()) / design.width();
    const double y = static_cast<double>(height()) / design.height();
    // Rounds outward so that the result covers the whole scaled place: at a factor of 1.5, x = 5
    // with width 5 spans 7.5 to 15 and becomes x = 7 with width 8.
    return QRectF(place.x() * x, place.y() * y, place.width() * x, place.height() * y).toAlignedRect();
}

QPoint PanelView::ToFace(QPointF point) const {
    const QSize design = DesignSize();
    if (design == size() || width() <= 0 || height() <= 0)
        return point.toPoint();
    // The inverse of the scaling in paintEvent. Rounding down keeps a point left of or above the
    // widget negative, as can happen while a button is held: -0.5 becomes -1, where a plain cast
    // would give 0, a place on the face.
    return QPoint(static_cast<int>(std::floor(point.x() * design.width() / width())),
                  static_cast<int>(std::floor(point.y() * design.height() / height())));
}

void PanelView::mousePressEvent(QMouseEvent* event) {
    gui::Fire(mousePress, ToFace(event->position()));
}

void PanelView::mouseMoveEvent(QMouseEvent* event) {
    gui::Fire(mouseMove, ToFace(event->position()));
}

void PanelView::keyPressEvent(QKeyEvent* event) {
    // Qt hands over a key event as accepted, so an unused key must be ignored explicitly to reach
    // the parent widget.
    if (!gui::HandKey(*event, keyDown, keyPress))
        event->ignore();
}

std::string PanelDisplay::SpokenText(const std::string& title, const std::string& text,
                                     const std::string& pictures) {
    // The title is drawn only above a text; the two lines of a text split at "||" are read as one,
    // without the spaces that clear the pictures; pictures of letters alone are named.
    if (text.empty())
        return "";
    std::string said;
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character this compares a single character, so a lone "|" is kept as it is.
        if (text.compare(i, 2, "||") == 0) {
            said += ' ';
            ++i;
        } else {
            said += text[i];
        }
    }
    const size_t first = said.find_first_not_of(' ');
    // A text of spaces alone leaves nothing to trim, and the pictures are named in its place.
    // Otherwise the outer spaces go: "  ab||cd " has become "  ab cd " and is read as "ab cd".
    said = first == std::string::npos ? SpokenPictures(pictures)
                                      : said.substr(first, said.find_last_not_of(' ') - first + 1);
    // With one part empty the other is returned alone, without a stray space between them.
    if (title.empty() || said.empty())
        return title.empty() ? said : title;
    return title + " " + said;
}

void PanelDisplay::ShowWanted(const std::string& title, const std::string& text,
                              const std::string& pictures) {
    ShowText(places_.wanted, wanted_, title, text, pictures);
}

void PanelDisplay::ShowResult(const std::string& title, const std::string& text, const std::string& pictures,
                              const std::string& note) {
    ShowText(places_.result, result_, title, text, pictures, note);
}

void PanelDisplay::ShowText(PanelView* panel, Shown& shown, const std::string& title, const std::string& text,
                            const std::string& pictures, const std::string& note) {
    // Stored even when there is no panel. ShowWanted passes no note, and ShowResult without one
    // passes "", which clears the note shown before; only the keep marker retains it.
    const std::string& t = Remembered(title, shown.title);
    const std::string& x = Remembered(text, shown.text);
    const std::string& p = Remembered(pictures, shown.pictures);
    const std::string& n = Remembered(note, shown.note);
    shown.drawn = true;
    if (panel) {
        std::string said = SpokenText(t, x, p);
        // The note follows as a sentence of its own, as in "Result ab. note", or stands alone when
        // there is nothing else to say.
        if (!n.empty())
            said += (said.empty() ? "" : ". ") + n;
        panel->setAccessibleName(gui::ToQString(said));
        // This only schedules a repaint, so several changes made before control returns to the
        // event loop are painted once, in their final state.
        panel->update();
    }
}

int PanelDisplay::NoteSize(const std::string& note) const {
    int size = 0;
    // Measured where the note is drawn; without the panel, on a surface of the same resolution.
    const QImage surface = gui::MakeSurface(1, 1, 0);
    const QPaintDevice& device = places_.result ? static_cast<const QPaintDevice&>(*places_.result) : surface;
    // FittedNote returns the note unchanged only if it fits, so equality is the test. The call
    // sets `size` before the conditional reads it. An empty note fits at once and gives 10.
    return FittedNote(note, size, device) == note ? size : 0;
}

std::string PanelDisplay::FittedNote(const std::string& note, int& size, const QPaintDevice& device) const {
    const int room = kNoteRight - kNoteLeft;
    const auto width = [&device](int points, const std::string& text) {
        return QFontMetrics(PanelFont(points, device), const_cast<QPaintDevice*>(&device))
            .horizontalAdvance(gui::ToQString(text));
    };
    // Stops at the largest size that fits: a note 300 wide at 10 points and 270 at 9 is returned
    // with `size` at 9, as the room is 278.
    for (size = 10; size >= 7; --size) {
        if (width(size, note) <= room)
            return note;
    }
    // The loop has left `size` at 6, below the smallest size allowed. The caller sets its font
    // from this value, so it must match the size measured here.
    size = 7;
    std::string shortened = note;
    // The dots are measured along with the text, so the result fits with them included. If nothing
    // of the note fits, the dots alone remain.
    while (!shortened.empty() && width(size, shortened + "...") > room)
        shortened.pop_back();
    return shortened + "...";
}

void PanelDisplay::PaintText(QPainter& painter, const Shown& shown, const QImage* cartouche) const {
    // `rebuilding` starts out true, so the panels stay blank until it is cleared from outside.
    if (rebuilding || !shown.drawn)
        return;
    if (cartouche && !cartouche->isNull())
        painter.drawImage(QPoint(0, 0), *cartouche);
    const QPaintDevice& device = *painter.device();
    painter.setPen(QColor(255, 255, 0));

    const std::string& text = shown.text;
    if (!text.empty()) {
        painter.setFont(PanelFont(10, device));
        DrawText(painter, 40, 10, shown.title);
        // The length is that of the whole text in bytes, with both lines and the "||" counted: 29
        // gives the large face, 30 the small one.
        painter.setFont(PanelFont(text.size() < 30 ? 14 : 10, device));
        size_t split = text.find("||");
        if (split == std::string::npos) {
            DrawText(painter, 40, 25, text);
        } else {
            DrawText(painter, 40, 25, text.substr(0, split));
            // Only the first "||" splits the text; a later one is drawn as it stands.
            DrawText(painter, 40, 39, text.substr(split + 2));
        }
    }

    PictureRef reference = ParsePictureRef(shown.pictures);
    if (const PictureList* list = pictures_.For(reference.category)) {
        // The panel has room for four pictures.
        size_t count = std::min<size_t>(reference.numbers.size(), 4);
        // The place depends on the position in the reference, x = 30, 100, 170 or 240. An entry
        // without a number leaves its place empty, and the pictures after it do not move up.
        for (size_t k = 0; k < count; ++k) {
            if (reference.numbers[k])
                painter.drawImage(QPoint(30 + 70 * static_cast<int>(k), 17),
                                  list->Image(*reference.numbers[k]));
        }
    }

    // Under the pictures, in white so that it stands apart from the answer given.
    if (!shown.note.empty()) {
        int size = 0;
        // Also sets `size`, which the font below needs.
        const std::string fitted = FittedNote(shown.note, size, device);
        painter.setFont(PanelFont(size, device));
        painter.setPen(QColor(255, 255, 255));
        DrawText(painter, kNoteLeft, kNoteTop, fitted);
    }
}

void PanelDisplay::ShowPoints(int points) {
    // LastNumber therefore cannot be shown as a score. Before the first real number it brings up
    // 0.
    if (points == LastNumber)
        points = lastPoints_;
    else
        lastPoints_ = points;
    pointsShown_ = true;
    // A tutorial counts seconds there, without the caption.
    pointsCaption_ = game_.GetLevel() != Level::Tutorial;
    if (places_.points) {
        const QString spoken = pointsCaption_ ? tr("Points: %1") : tr("%1 seconds");
        places_.points->setAccessibleName(spoken.arg(points));
        places_.points->update();
    }
}

void PanelDisplay::PaintPoints(QPainter& painter) const {
    if (rebuilding || !pointsShown_)
        return;
    const QPaintDevice& device = *painter.device();
    painter.setPen(QColor(255, 255, 0));
    if (pointsCaption_) {
        painter.setFont(PanelFont(10, device));
        DrawText(painter, 12, 10, gui::FromQString(tr("Points:")));
    }
    painter.setFont(PanelFont(14, device));
    DrawText(painter, 37, 28, std::to_string(lastPoints_));
}

std::string PanelDisplay::TypeCaption(int gameType) {
    switch (gameType) {
    case GameType::SelectPath:
        return gui::FromQString(tr("Select Path"));
    case GameType::SelectItem:
        return gui::FromQString(tr("Select Item"));
    default:
        return "";
    }
}

std::string PanelDisplay::LevelCaption(int level) {
    switch (level) {
    case Level::Tutorial:
        return gui::FromQString(tr("Tutorial"));
    case Level::Easy:
        return gui::FromQString(tr("Level Easy"));
    case Level::Medium:
        return gui::FromQString(tr("Level Medium"));
    case Level::Hard:
        return gui::FromQString(tr("Level Hard"));
    default:
        return "";
    }
}

void PanelDisplay::ShowModeCaption() {
    std::string level = LevelCaption(game_.GetLevel());
    // A running Retry round at the easy level reads "Retry, Level Easy". Once the game stops
    // running, the level stands alone even if the round kind is still set.
    if (game_.IsRunning() && game_.GetRoundKind() == RoundKind::Retry)
        level = gui::FromQString(tr("Retry, %1").arg(gui::ToQString(level)));
    else if (game_.IsRunning() && game_.GetRoundKind() == RoundKind::Review)
        level = gui::FromQString(tr("Review, %1").arg(gui::ToQString(level)));
    // The empty last argument clears the pictures of the previous question. With an unknown level
    // and no such round the text is empty too, and PaintText then leaves out the title as well.
    ShowWanted(TypeCaption(game_.GetGameType()), level, "");
}

void PanelDisplay::ShowAgain() {
    // The note needs its own marker, because its default of "" would erase it.
    ShowResult(KeepMarker, KeepMarker, KeepMarker, KeepMarker);
    ShowWanted(KeepMarker, KeepMarker, KeepMarker);
    ShowPoints(LastNumber);
}
