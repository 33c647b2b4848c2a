#pragma once
// What the displays must look like, drawn by the test from the game's geometry rules on a copy of
// a clean background: the item table and the two text panels. Compared with what the widget
// shows pixel for pixel, they catch a wrong place, size, order or wrap of any text or picture.

#include "app/FormMain.h"
#include "data/VeshDBase.h"
#include "data/PictureRef.h"
#include "engine/Game.h"

#include "gui/QtText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>

namespace testing_support {

inline PictureList* ListOf(const TFormMain& w, const std::string& category) {
    const EntryPictures lists = w.ImageLists();
    if (category == "heb")
        return lists.hebrew;
    if (category == "hebw")
        return lists.hebrewWords;
    if (category == "astro")
        return lists.symbols;
    if (category == "assiah")
        return lists.assiah;
    if (category == "misc")
        return lists.misc;
    return nullptr;
}

/// Writes on a copy of a picture as the game's displays write: yellow Arial of a size in points
/// at 96 dots per inch (or in whole pixels), each text with its top-left corner at the place given.
class YellowWriter {
public:
    explicit YellowWriter(const QImage& background)
        : picture_(background.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {}
    void SetPoints(int points) { pixels_ = points * 96.0 / 72.0; }
    void SetPixels(int pixels) { pixels_ = pixels; }
    double Size() const { return pixels_; }
    void SetSize(double pixels) { pixels_ = pixels; }
    /// The size in whole pixels.
    int Pixels() const { return static_cast<int>(std::lround(pixels_)); }
    int Width(const std::string& text) const { return Metrics().horizontalAdvance(gui::ToQString(text)); }
    int Height() const { return Metrics().height(); }
    void Write(int x, int y, const std::string& text) {
        QPainter painter(&picture_);
        painter.setFont(Font());
        painter.setPen(QColor(255, 255, 0));
        painter.drawText(QPoint(x, y + Metrics().ascent()), gui::ToQString(text));
    }
    void Draw(int x, int y, const QImage& image) {
        QPainter painter(&picture_);
        painter.drawImage(QPoint(x, y), image);
    }
    const QImage& Picture() const { return picture_; }

private:
    QFont Font() const { return gui::ClassicFont("Arial", pixels_, picture_.logicalDpiY()); }
    QFontMetrics Metrics() const { return QFontMetrics(Font(), &picture_); }

    QImage picture_;
    double pixels_ = 11;
};

/// The item table of `column` with the entries of the game's item list, over `background`.
inline QImage ExpectedTable(const TFormMain& w, int column, const QImage& background) {
    YellowWriter canvas(background);
    // A "gfx" value other than 1, 2 or 3 draws as the plain list, in the size of the other layouts.
    const std::string gfx = w.Database().GetColumnGfx(column);
    const int layout = gfx == "1" ? 1 : gfx == "2" ? 2 : gfx == "3" ? 3 : 0;
    canvas.SetPoints(gfx.empty() ? 10 : 12);
    const int rows[] = {32, 11, 16, 10};
    const int columns[] = {1, 2, 2, 1};
    const int R = rows[layout];
    // The table fills its place, whose sky is the background.
    const int W = background.width();
    const int H = background.height();

    // A text that would run past its cell's right edge keeps its leading blanks' width (they clear
    // the pictures) and is written a pixel smaller at a time until it fits, centred on its line.
    auto write = [&](int x, int y, int cellRight, const std::string& text) {
        if (x + canvas.Width(text) <= cellRight) {
            canvas.Write(x, y, text);
            return;
        }
        const size_t first = text.find_first_not_of(' ');
        const int indent = canvas.Width(text.substr(0, first));
        const std::string words = text.substr(first, text.find_last_not_of(' ') - first + 1);
        const double size = canvas.Size();
        const int height = canvas.Height();
        for (int pixels = canvas.Pixels() - 1; pixels >= 11 && x + indent + canvas.Width(words) > cellRight;
             --pixels)
            canvas.SetPixels(pixels);
        canvas.Write(x + indent, y + (height - canvas.Height()) / 2, words);
        canvas.SetSize(size);
    };
    for (int i = 1; i <= 32 && w.GameModel().GetItemRow(i) != 0; ++i) {
        const int row = w.GameModel().GetItemRow(i);
        const int top = (i - 1) * H / R;
        std::string text = w.Database().GetEntryText(column, row);
        if (text.find("||") != std::string::npos)
            std::erase(text, '|');
        if (layout == 0) {
            write(25, top, W, text);
        } else if (!text.empty()) {
            const bool wraps = top + 10 >= H;
            const int left = wraps ? W / columns[layout] : 0;
            write(25 + left, wraps ? top - H : top, left + W / columns[layout], text);
        }
        const PictureRef reference = ParsePictureRef(w.Database().GetEntryPictures(column, row));
        PictureList* list = ListOf(w, reference.category);
        for (size_t k = 0; list && k < reference.numbers.size(); ++k) {
            if (!reference.numbers[k])
                continue;
            int x = 25 + 45 * static_cast<int>(k);
            int y = layout == 3 ? top : top - (H / R) / 4;
            for (int twice = 0; twice < 2; ++twice) {
                if (y + 10 >= H) {
                    y -= H;
                    x += W / columns[layout];
                }
            }
            canvas.Draw(x, y, list->Image(*reference.numbers[k]));
        }
    }
    return canvas.Picture();
}

/// A text panel over `background` (its clean background with the cartouche).
inline QImage ExpectedPanel(const TFormMain& w, const QImage& background, const std::string& title,
                            const std::string& text, const std::string& pictures) {
    YellowWriter canvas(background);
    if (!text.empty()) {
        canvas.SetPoints(10);
        canvas.Write(40, 10, title);
        canvas.SetPoints(text.size() < 30 ? 14 : 10);
        const size_t split = text.find("||");
        canvas.Write(40, 25, text.substr(0, split));
        if (split != std::string::npos)
            canvas.Write(40, 39, text.substr(split + 2));
    }
    const PictureRef reference = ParsePictureRef(pictures);
    if (PictureList* list = ListOf(w, reference.category)) {
        for (size_t k = 0; k < reference.numbers.size() && k < 4; ++k) {
            if (reference.numbers[k])
                canvas.Draw(30 + 70 * static_cast<int>(k), 17, list->Image(*reference.numbers[k]));
        }
    }
    return canvas.Picture();
}

} // namespace testing_support
