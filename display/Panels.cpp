/*
 * Draws the question, result and points panels straight onto saved backgrounds.
 * RebuildPanelBackgrounds takes one image of the window and saves the area under each panel in a
 * slot. A Show call stores its arguments, rebuilds the slots if its own is not in use, loads the
 * clean background onto the shared work canvas, draws on it and flushes it. PrepareColumn sets the
 * pictures and tree up for the current column, and RepaintDisplays draws everything again from the
 * stored values.
 */
#include "app/FormMain.h"

#include "data/VeshDBase.h"
#include "data/PictureRef.h"
#include "engine/Game.h"
#include "tree/SimpleTree.h"
#include "tree/TranspDraw.h"

#include <algorithm>

namespace {

const std::string KeepMarker = "SSNILSS";
// Asks the points panel to show its last number again.
constexpr int LastNumber = -9999;

// Takes an argument of a text panel: the keep marker stands for what the place showed last.
const std::string& Remembered(const std::string& argument, std::string& memory) {
    if (argument != KeepMarker)
        memory = argument;
    return memory;
}

bool SlotInUse(const TranspDraw& panels, int slot) {
    // The range is tested first, so a number outside it counts as not in use and never reaches
    // Slot.
    return slot >= 0 && slot < TranspDraw::SlotCount && !panels.Slot(slot).free;
}

// The name the misc pictures are looked up by must stay a plain name inside "misc\".
bool IsPlainName(const std::string& name) {
    // Any ".." is refused, even inside a name such as "a..b". An empty name passes, so
    // PrepareColumn tests for that itself.
    return name.find_first_of("\\/") == std::string::npos && name.find("..") == std::string::npos;
}

} // namespace

// The form keeps ownership of the list returned. An unknown category gives nullptr, and
// DrawPanelTexts then draws no pictures.
TImageList* TFormMain::ImageListFor(const std::string& category) const {
    if (category == "heb")
        return ILHebrew.get();
    if (category == "hebw")
        return ILhebrewLong.get();
    if (category == "astro")
        return ILsymbol.get();
    if (category == "assiah")
        return ILassia.get();
    if (category == "misc")
        return ILMisc.get();
    return nullptr;
}

void TFormMain::RebuildPanelBackgrounds() {
    // A call made while a rebuild is under way does nothing, so the slots are not released halfway
    // through being saved.
    if (rebuilding)
        return;
    rebuilding = true;

    TBitmap image;
    // The areas below are all cut from this one image, so they show the window at the same moment.
    PaintTo(&image);

    panels->ReleaseAllSlots();
    // The old numbers mean nothing once the slots are released. slotCursor and slotShadedTable are
    // not saved again here and stay at NoSlot.
    slotWanted = slotResult = slotPoints = slotTable = slotCursor = slotFalcon = slotShadedTable = NoSlot;

    slotPoints = panels->SaveBackground(&image, PBPoints);
    slotResult = panels->SaveBackground(&image, PBResult);
    slotWanted = panels->SaveBackground(&image, PBWanted);
    slotTable = panels->SaveBackground(&image, PBWantedT1);
    slotFalcon = panels->SaveBackgroundPart(&image, 80, 100, 170, 190, PBWantedT1);

    // The cartouches become part of the clean backgrounds of the two text panels.
    if (SlotInUse(*panels, slotWanted))
        panels->Slot(slotWanted).saved->Canvas()->Draw(0, 0, ImKartR->Picture()->Graphic());
    if (SlotInUse(*panels, slotResult))
        panels->Slot(slotResult).saved->Canvas()->Draw(0, 0, ImKartL->Picture()->Graphic());

    rebuilding = false;
}

void TFormMain::ShowWanted(const std::string& title, const std::string& text, const std::string& pictures) {
    // The arguments are stored before any drawing, so a text that could not be drawn now can still
    // be brought back later with the keep marker.
    const std::string& t = Remembered(title, wantedTitle);
    const std::string& x = Remembered(text, wantedText);
    const std::string& p = Remembered(pictures, wantedPictures);
    if (!SlotInUse(*panels, slotWanted))
        RebuildPanelBackgrounds();
    DrawPanelTexts(slotWanted, t, x, p);
}

void TFormMain::ShowResult(const std::string& title, const std::string& text, const std::string& pictures) {
    const std::string& t = Remembered(title, resultTitle);
    const std::string& x = Remembered(text, resultText);
    const std::string& p = Remembered(pictures, resultPictures);
    // A rebuild renews the slots of the other panels too, so their numbers may change during this
    // call.
    if (!SlotInUse(*panels, slotResult))
        RebuildPanelBackgrounds();
    DrawPanelTexts(slotResult, t, x, p);
}

void TFormMain::DrawPanelTexts(int slot, const std::string& title, const std::string& text,
                               const std::string& pictures) {
    // A panel whose background is missing draws nothing rather than into another panel.
    if (panels->LoadSlot(slot) != 0)
        return;
    TCanvas* canvas = panels->WorkCanvas();
    canvas->Font.Color = clYellow;
    // With a clear brush TextOut leaves the background between the letters alone; a solid one
    // would fill a box behind the text.
    canvas->Brush.Style = bsClear;

    if (!text.empty()) {
        canvas->Font.SetSize(10);
        canvas->TextOut(40, 10, title);
        // The "||" and both lines count towards the length: 29 characters are drawn at 14 points,
        // 30 at 10.
        canvas->Font.SetSize(text.size() < 30 ? 14 : 10);
        size_t split = text.find("||");
        if (split == std::string::npos) {
            canvas->TextOut(40, 25, text);
        } else {
            // For "ab||cd" the split is at 2, so "ab" goes on the upper line and the part from 4,
            // "cd", on the lower one.
            canvas->TextOut(40, 25, text.substr(0, split));
            canvas->TextOut(40, 39, text.substr(split + 2));
        }
    }

    PictureRef reference = ParsePictureRef(pictures);
    if (TImageList* list = ImageListFor(reference.category)) {
        // The panel has room for four pictures.
        size_t shown = std::min<size_t>(reference.numbers.size(), 4);
        for (size_t k = 0; k < shown; ++k) {
            // The places are x = 30, 100, 170 and 240. An entry without a number leaves a gap, so
            // the others keep their places.
            if (reference.numbers[k])
                list->Draw(canvas, 30 + 70 * static_cast<int>(k), 17, *reference.numbers[k]);
        }
    }
    panels->FlushWork();
}

void TFormMain::ShowPoints(int points) {
    // The number itself can never be shown, as it always stands for the stored one.
    if (points == LastNumber)
        points = lastPoints;
    else
        lastPoints = points;
    if (!SlotInUse(*panels, slotPoints))
        RebuildPanelBackgrounds();
    if (panels->LoadSlot(slotPoints) != 0)
        return;
    TCanvas* canvas = panels->WorkCanvas();
    canvas->Font.Color = clYellow;
    canvas->Brush.Style = bsClear;
    // Level -1 is the tutorial, as in ShowModeCaption; its number is drawn without a caption.
    if (game->GetLevel() != -1) {
        canvas->Font.SetSize(10);
        canvas->TextOut(12, 10, "Points:");
    }
    canvas->Font.SetSize(14);
    canvas->TextOut(37, 28, std::to_string(points));
    panels->FlushWork();
}

void TFormMain::ShowModeCaption() {
    std::string type;
    switch (game->GetGameType()) {
    case 0:
        type = "Select Path";
        break;
    case 1:
        type = "Select Item";
        break;
    default:
        break;
    }
    std::string level;
    switch (game->GetLevel()) {
    case -1:
        level = "Tutorial";
        break;
    case 0:
        level = "Level Easy";
        break;
    case 1:
        level = "Level Medium";
        break;
    case 2:
        level = "Level Hard";
        break;
    default:
        break;
    }
    // An unknown level leaves the text empty, and DrawPanelTexts then skips the title too. The
    // empty last argument clears the earlier pictures.
    ShowWanted(type, level, "");
}

void TFormMain::RepaintDisplays() {
    tree->DrawAll();
    ShowResult(KeepMarker, KeepMarker, KeepMarker);
    ShowWanted(KeepMarker, KeepMarker, KeepMarker);
    ShowPoints(LastNumber);
    // slotTable is read only after the Show calls above, since they may rebuild the backgrounds
    // and give it a new number.
    if (introRunning) {
        // The intro timer draws its next frame over the clean table area.
        panels->LoadSlot(slotTable);
        panels->FlushWork();
    } else {
        DrawItemTable();
    }
}

void TFormMain::PrepareColumn() {
    std::string misc = dbase->GetColumnMisc(curColumn);
    if (!misc.empty() && misc != loadedMiscName) {
        // The name is stored before loading, so a column with the same name does not load it
        // again, even if it was refused. The list is cleared first, so a refused name leaves it
        // empty and not with the last column's pictures. A column without a name keeps the list as
        // it is.
        loadedMiscName = misc;
        ILMisc->Clear();
        if (IsPlainName(misc))
            LoadImageList(ILMisc.get(), 10, "misc\\", misc, 41, 41, true);
    }
    std::string treeGfx = dbase->GetColumnTreeGfx(curColumn);
    // Both words may occur in the same string, so the two flags are independent. They are set
    // before the tree is redrawn below.
    tree->useMono = treeGfx.find("mono") != std::string::npos;
    tree->useMisc = treeGfx.find("misc") != std::string::npos;

    panels->ReleaseSlot(slotCursor);
    // Reset along with the release, so that it does not go on naming a slot that may be given out
    // again.
    slotCursor = NoSlot;

    tree->ClearStates();
    tree->DrawAll();

    // Type 1 is "Select Item"; for other types the table is not drawn here.
    if (game->GetGameType() == 1)
        DrawItemTable();
}
