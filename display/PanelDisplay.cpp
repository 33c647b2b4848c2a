#include "display/PanelDisplay.h"

#include "data/ElementNames.h"
#include "data/PictureRef.h"
#include "engine/Game.h"
#include "platform/Accessible.h"
#include "platform/QtBridge.h"

#include <algorithm>

const std::string PanelDisplay::KeepMarker = "SSNILSS";

namespace {

// The note line's place in a panel of 330 x 80: below the pictures (17 .. 58), inside the frame.
constexpr int kNoteLeft = 40;
constexpr int kNoteRight = 318;
constexpr int kNoteTop = 58;

// Takes an argument of a text panel: the keep marker stands for what the place showed last.
const std::string& Remembered(const std::string& argument, std::string& memory) {
    if (argument != PanelDisplay::KeepMarker)
        memory = argument;
    return memory;
}

} // namespace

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

PanelDisplay::PanelDisplay(const PanelPlaces& places, TranspDraw& compositor, const EntryPictures& pictures,
                           const Game& game)
    : places_(places), compositor_(compositor), pictures_(pictures), game_(game) {
    // Screen readers hear the panels' texts as labels.
    if (places_.wanted)
        gui::MakeAccessibleLabel(*places_.wanted, gui::FromQString(tr("Question")));
    if (places_.result)
        gui::MakeAccessibleLabel(*places_.result, gui::FromQString(tr("Result")));
    if (places_.points)
        gui::MakeAccessibleLabel(*places_.points, gui::FromQString(tr("Points")));
}

std::string PanelDisplay::SpokenText(const std::string& title, const std::string& text,
                                     const std::string& pictures) {
    // The title is drawn only above a text; the two lines of a text split at "||" are read as one,
    // without the spaces that clear the pictures; pictures of letters alone are named.
    if (text.empty())
        return "";
    std::string said;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "||") == 0) {
            said += ' ';
            ++i;
        } else {
            said += text[i];
        }
    }
    const size_t first = said.find_first_not_of(' ');
    said = first == std::string::npos ? SpokenPictures(pictures)
                                      : said.substr(first, said.find_last_not_of(' ') - first + 1);
    if (title.empty() || said.empty())
        return title.empty() ? said : title;
    return title + " " + said;
}

bool PanelDisplay::InUse(int slot) const {
    return slot >= 0 && slot < TranspDraw::SlotCount && !compositor_.Slot(slot).free;
}

void PanelDisplay::RebuildBackgrounds() {
    if (rebuilding)
        return;
    rebuilding = true;

    TBitmap image;
    places_.window->PaintTo(&image);

    compositor_.ReleaseAllSlots();
    slotWanted = slotResult = slotPoints = slotTable = slotFalcon = slotShadedTable = NoSlot;

    slotPoints = compositor_.SaveBackground(&image, places_.points);
    slotResult = compositor_.SaveBackground(&image, places_.result);
    slotWanted = compositor_.SaveBackground(&image, places_.wanted);
    slotTable = compositor_.SaveBackground(&image, places_.table);
    slotFalcon = compositor_.SaveBackgroundPart(&image, 80, 100, 170, 190, places_.table);

    // The cartouches become part of the clean backgrounds of the two text panels.
    if (InUse(slotWanted))
        compositor_.Slot(slotWanted).saved->Canvas()->DrawImage(0, 0, *places_.wantedCartouche);
    if (InUse(slotResult))
        compositor_.Slot(slotResult).saved->Canvas()->DrawImage(0, 0, *places_.resultCartouche);

    rebuilding = false;
}

void PanelDisplay::ShowWanted(const std::string& title, const std::string& text,
                              const std::string& pictures) {
    ShowText(places_.wanted, slotWanted, wanted_, title, text, pictures);
}

void PanelDisplay::ShowResult(const std::string& title, const std::string& text, const std::string& pictures,
                              const std::string& note) {
    ShowText(places_.result, slotResult, result_, title, text, pictures, note);
}

void PanelDisplay::ShowText(TPaintBox* box, const int& slot, Shown& shown, const std::string& title,
                            const std::string& text, const std::string& pictures, const std::string& note) {
    const std::string& t = Remembered(title, shown.title);
    const std::string& x = Remembered(text, shown.text);
    const std::string& p = Remembered(pictures, shown.pictures);
    const std::string& n = Remembered(note, shown.note);
    if (!InUse(slot))
        RebuildBackgrounds();
    DrawTexts(slot, t, x, p, n);
    if (box) {
        std::string said = SpokenText(t, x, p);
        if (!n.empty())
            said += (said.empty() ? "" : ". ") + n;
        gui::SetAccessibleName(*box, said);
    }
}

int PanelDisplay::NoteSize(const std::string& note) const {
    int size = 0;
    const std::string fitted = FittedNote(note, size);
    return fitted == note ? size : 0;
}

std::string PanelDisplay::FittedNote(const std::string& note, int& size) const {
    TCanvas* canvas = compositor_.WorkCanvas();
    const int room = kNoteRight - kNoteLeft;
    for (size = 10; size >= 7; --size) {
        canvas->Font.SetSize(size);
        if (canvas->TextWidth(note) <= room)
            return note;
    }
    size = 7;
    std::string shortened = note;
    while (!shortened.empty() && canvas->TextWidth(shortened + "...") > room)
        shortened.pop_back();
    return shortened + "...";
}

void PanelDisplay::DrawTexts(int slot, const std::string& title, const std::string& text,
                             const std::string& pictures, const std::string& note) {
    // A panel whose background is missing draws nothing rather than into another panel.
    if (compositor_.LoadSlot(slot) != 0)
        return;
    TCanvas* canvas = compositor_.WorkCanvas();
    canvas->Font.Color = clYellow;
    canvas->Brush.Style = bsClear;

    if (!text.empty()) {
        canvas->Font.SetSize(10);
        canvas->TextOut(40, 10, title);
        canvas->Font.SetSize(text.size() < 30 ? 14 : 10);
        size_t split = text.find("||");
        if (split == std::string::npos) {
            canvas->TextOut(40, 25, text);
        } else {
            canvas->TextOut(40, 25, text.substr(0, split));
            canvas->TextOut(40, 39, text.substr(split + 2));
        }
    }

    PictureRef reference = ParsePictureRef(pictures);
    if (const PictureList* list = pictures_.For(reference.category)) {
        // The panel has room for four pictures.
        size_t shown = std::min<size_t>(reference.numbers.size(), 4);
        for (size_t k = 0; k < shown; ++k) {
            if (reference.numbers[k])
                canvas->DrawImage(30 + 70 * static_cast<int>(k), 17, list->Image(*reference.numbers[k]));
        }
    }

    // Under the pictures, in white so that it stands apart from the answer given.
    if (!note.empty()) {
        int size = 0;
        const std::string fitted = FittedNote(note, size);
        canvas->Font.SetSize(size);
        canvas->Font.Color = clWhite;
        canvas->TextOut(kNoteLeft, kNoteTop, fitted);
    }
    compositor_.FlushWork();
}

void PanelDisplay::ShowPoints(int points) {
    if (points == LastNumber)
        points = lastPoints_;
    else
        lastPoints_ = points;
    if (!InUse(slotPoints))
        RebuildBackgrounds();
    if (compositor_.LoadSlot(slotPoints) != 0)
        return;
    TCanvas* canvas = compositor_.WorkCanvas();
    canvas->Font.Color = clYellow;
    canvas->Brush.Style = bsClear;
    if (game_.GetLevel() != Level::Tutorial) {
        canvas->Font.SetSize(10);
        canvas->TextOut(12, 10, gui::FromQString(tr("Points:")));
    }
    canvas->Font.SetSize(14);
    canvas->TextOut(37, 28, std::to_string(points));
    compositor_.FlushWork();
    if (places_.points) {
        // A tutorial counts seconds there, without the caption.
        const QString spoken = game_.GetLevel() == Level::Tutorial ? tr("%1 seconds") : tr("Points: %1");
        gui::SetAccessibleName(*places_.points, gui::FromQString(spoken.arg(points)));
    }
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
    if (game_.IsRunning() && game_.GetRoundKind() == RoundKind::Retry)
        level = gui::FromQString(tr("Retry, %1").arg(gui::ToQString(level)));
    else if (game_.IsRunning() && game_.GetRoundKind() == RoundKind::Review)
        level = gui::FromQString(tr("Review, %1").arg(gui::ToQString(level)));
    ShowWanted(TypeCaption(game_.GetGameType()), level, "");
}

void PanelDisplay::ShowAgain() {
    ShowResult(KeepMarker, KeepMarker, KeepMarker, KeepMarker);
    ShowWanted(KeepMarker, KeepMarker, KeepMarker);
    ShowPoints(LastNumber);
}
