#pragma once
// What the displays must look like, drawn by the test from the game's geometry rules on a copy of
// a clean background: the item table and the two text panels. Compared with the paint box's
// surface pixel for pixel, they catch a wrong place, size, order or wrap of any text or picture.

#include "app/FormMain.h"
#include "data/VeshDBase.h"
#include "data/PictureRef.h"
#include "engine/Game.h"

#include <QImage>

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

inline void UseYellowArial(TCanvas* canvas, int size) {
    canvas->Font.Name = "Arial";
    canvas->Font.Color = clYellow;
    canvas->Font.SetSize(size);
    canvas->Brush.Style = bsClear;
}

/// The item table of `column` with the entries of the game's item list, over `background`.
inline QImage ExpectedTable(const TFormMain& w, int column, const QImage& background) {
    TBitmap picture;
    picture.AssignImage(background);
    TCanvas* canvas = picture.Canvas();
    // A "gfx" value other than 1, 2 or 3 draws as the plain list, in the size of the other layouts.
    const std::string gfx = w.dbase->GetColumnGfx(column);
    const int layout = gfx == "1" ? 1 : gfx == "2" ? 2 : gfx == "3" ? 3 : 0;
    UseYellowArial(canvas, gfx.empty() ? 10 : 12);
    const int rows[] = {32, 11, 16, 10};
    const int columns[] = {1, 2, 2, 1};
    const int R = rows[layout];
    const int W = w.PBWantedT1->width();
    const int H = w.PBWantedT1->height();

    // A text that would run past its cell's right edge keeps its leading blanks' width (they clear
    // the pictures) and is written a pixel smaller at a time until it fits, centred on its line.
    auto write = [&](int x, int y, int cellRight, const std::string& text) {
        if (x + canvas->TextWidth(text) <= cellRight) {
            canvas->TextOut(x, y, text);
            return;
        }
        const size_t first = text.find_first_not_of(' ');
        const int indent = canvas->TextWidth(text.substr(0, first));
        const std::string words = text.substr(first, text.find_last_not_of(' ') - first + 1);
        const TFont font = canvas->Font;
        const int height = canvas->TextHeight(text);
        for (int pixels = font.Height() - 1;
             pixels >= 11 && x + indent + canvas->TextWidth(words) > cellRight; --pixels)
            canvas->Font.SetHeight(pixels);
        canvas->TextOut(x + indent, y + (height - canvas->TextHeight(words)) / 2, words);
        canvas->Font = font;
    };
    for (int i = 1; i <= 32 && w.game->GetItemRow(i) != 0; ++i) {
        const int row = w.game->GetItemRow(i);
        const int top = (i - 1) * H / R;
        std::string text = w.dbase->GetEntryText(column, row);
        if (text.find("||") != std::string::npos)
            std::erase(text, '|');
        if (layout == 0) {
            write(25, top, W, text);
        } else if (!text.empty()) {
            const bool wraps = top + 10 >= H;
            const int left = wraps ? W / columns[layout] : 0;
            write(25 + left, wraps ? top - H : top, left + W / columns[layout], text);
        }
        const PictureRef reference = ParsePictureRef(w.dbase->GetEntryPictures(column, row));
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
            canvas->DrawImage(x, y, list->Image(*reference.numbers[k]));
        }
    }
    return picture.Image().copy();
}

/// A text panel over `background` (its clean background with the cartouche).
inline QImage ExpectedPanel(const TFormMain& w, const QImage& background, const std::string& title,
                            const std::string& text, const std::string& pictures) {
    TBitmap picture;
    picture.AssignImage(background);
    TCanvas* canvas = picture.Canvas();
    if (!text.empty()) {
        UseYellowArial(canvas, 10);
        canvas->TextOut(40, 10, title);
        canvas->Font.SetSize(text.size() < 30 ? 14 : 10);
        const size_t split = text.find("||");
        canvas->TextOut(40, 25, text.substr(0, split));
        if (split != std::string::npos)
            canvas->TextOut(40, 39, text.substr(split + 2));
    }
    const PictureRef reference = ParsePictureRef(pictures);
    if (PictureList* list = ListOf(w, reference.category)) {
        for (size_t k = 0; k < reference.numbers.size() && k < 4; ++k) {
            if (reference.numbers[k])
                canvas->DrawImage(30 + 70 * static_cast<int>(k), 17, list->Image(*reference.numbers[k]));
        }
    }
    return picture.Image().copy();
}

} // namespace testing_support
