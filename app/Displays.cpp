// The main window's displays: each handler hands the work to the part that does it.

#include "app/FormMain.h"

#include "data/VeshDBase.h"
#include "display/Intro.h"
#include "display/ItemTable.h"
#include "display/PanelDisplay.h"
#include "engine/Game.h"
#include "gui/Accessible.h"
#include "gui/PictureView.h"
#include "tree/SimpleTree.h"
#include "tree/TreeHover.h"

namespace {

// The name the misc pictures are looked up by must stay a plain name inside "misc\".
bool IsPlainName(const std::string& name) {
    // Refusing both separators and ".." keeps a name from the database inside its folder:
    // "planets" passes, "..\planets" and "a/b" do not. An empty name would pass, but PrepareColumn
    // has skipped it by then.
    return name.find_first_of("\\/") == std::string::npos && name.find("..") == std::string::npos;
}

} // namespace

void TFormMain::ShowWanted(const std::string& title, const std::string& text, const std::string& pictures) {
    panelDisplay->ShowWanted(title, text, pictures);
}

void TFormMain::ShowResult(const std::string& title, const std::string& text, const std::string& pictures,
                           const std::string& note) {
    panelDisplay->ShowResult(title, text, pictures, note);
}

void TFormMain::ShowPoints(int points) {
    panelDisplay->ShowPoints(points);
}

void TFormMain::ShowModeCaption() {
    panelDisplay->ShowModeCaption();
}

void TFormMain::RepaintDisplays() {
    tree->DrawAll();
    panelDisplay->ShowAgain();
    // While the intro runs, the table area is its own.
    if (!intro->introRunning)
        DrawItemTable();
}

void TFormMain::PrepareColumn() {
    std::string misc = dbase->GetColumnMisc(CurColumn());
    // A column that names no misc pictures leaves the list as it is, and a repeated name is not
    // loaded twice in a row. The name is noted before it is checked, so a refused one leaves the
    // list empty and is not tried again until another has come between.
    if (!misc.empty() && misc != loadedMiscName) {
        loadedMiscName = misc;
        ILMisc->Clear();
        if (IsPlainName(misc))
            LoadImageList(ILMisc.get(), 10, "misc\\", misc, 41, 41, true);
    }
    std::string treeGfx = dbase->GetColumnTreeGfx(CurColumn());
    // Searched for within the text, so one column can switch on both looks, and a column with
    // neither word switches both off again.
    tree->useMono = treeGfx.find("mono") != std::string::npos;
    tree->useMisc = treeGfx.find("misc") != std::string::npos;

    tree->ClearStates();
    tree->DrawAll();

    if (game->GetGameType() == GameType::SelectItem)
        DrawItemTable();
}

void TFormMain::DrawItemTable() {
    // `game` is null until the constructor makes it and again after the teardown, while the window
    // itself still exists.
    if (!game || game->GetGameType() != GameType::SelectItem)
        return;
    // Intro and table share PBWantedT1, so what the intro left there goes first.
    intro->Clear();
    itemTable->Draw(CurColumn(), shadeTable, hoverItem);
}

void TFormMain::ClearTableArea() {
    itemTable->Hide();
    intro->Clear();
}

void TFormMain::PBWantedT1MouseMove(int X, int Y) {
    if (!game || !game->IsRunning() || game->GetGameType() != GameType::SelectItem)
        return;
    // Kept for comparison, so that the accessibility notice goes out when the current entry
    // changes, not on each mouse move within it.
    const int before = hoverItem;
    hoverItem = itemTable->MouseMove(X, Y, game->GetLevel() == Level::Tutorial);
    if (hoverItem != before)
        gui::AccessibleCurrentChanged(*PBWantedT1);
}

void TFormMain::PBTreeMouseMove(int X, int Y) {
    HoverOnTree(tree->HitTest(X, Y));
}

void TFormMain::HoverOnTree(int element) {
    if (!game || !game->IsRunning() || game->GetGameType() != GameType::SelectPath)
        return;
    const TreeHover::Move move = treeHover->Over(element, highlightPath, lastValidPath);
    if (move.under)
        hoverItem = move.under;
    // In a tutorial the result panel tells what the element under the mouse stands for.
    if (game->GetLevel() == Level::Tutorial && move.changed) {
        // With lastValidPath on, the last text stays until another element is shown; with it off,
        // the panel is emptied at each change.
        if (!lastValidPath)
            ShowResult("", "", "");
        if (move.shown)
            ShowResult("", dbase->GetEntryText(CurColumn(), move.shown),
                       dbase->GetEntryPictures(CurColumn(), move.shown));
    }
}

void TFormMain::LoadImages() {
    // Holds off the intro's ticks, the painting of the table area and the redraw after a resize
    // while pictures are incomplete. It is lifted after ReportMissing, so they wait for that too.
    panelDisplay->rebuilding = true;

    IMCursor = pictureLoader.Picture("Bauteile\\cursor.bmp", 16, 16, true);
    ImKartL = pictureLoader.Picture("Bauteile\\KartuscheL.bmp", 330, 80, true);
    ImKartR = pictureLoader.Picture("Bauteile\\KartuscheR.bmp", 330, 80, true);
    ImageHintergrund->SetImage(pictureLoader.Picture(BackdropFile, 784, 595, false));
    const QImage falcon = pictureLoader.Picture("Bauteile\\falke5.bmp", 84, 104, true);
    ImageFalke->SetImage(falcon);
    // The design counts logical pixels: a picture of 168 x 208 at device pixel ratio 2 takes a
    // place of 84 x 104.
    Design(ImageFalke, QRect(QPoint(0, 0), falcon.deviceIndependentSize().toSize()));
    const QImage frame = pictureLoader.Picture("Bauteile\\balken.bmp", 20, 420, true);
    ImageBalkenL->SetImage(frame);
    ImageBalkenR->SetImage(frame);

    // These calls give height before width: 40, 120 means 120 wide.
    LoadImageList(ILassia.get(), 32, "himmelAssia\\", "Assia", 40, 120, true);
    LoadImageList(ILhebrewLong.get(), 32, "hebWord\\", "hebr", 40, 120, true);
    LoadImageList(ILHebrew.get(), 27, "Buchstaben\\", "", 50, 50, true);
    LoadImageList(ILsymbol.get(), 34, "Symbol\\", "", 50, 50, true);
    LoadImageList(ILseph.get(), 10, "Sephs\\", "True", 41, 41, true);
    LoadImageList(ILseph.get(), 10, "Sephs\\", "False", 41, 41, false);
    LoadImageList(ILseph.get(), 10, "Sephs\\", "High", 41, 41, false);
    LoadImageList(ILseph.get(), 10, "Sephs\\", "Virgin", 41, 41, false);
    LoadImageList(ILSephMono.get(), 4, "SephsMono\\", "mono", 41, 41, true);

    pictureLoader.ReportMissing();
    panelDisplay->rebuilding = false;
}

// The list passed decides when its pictures are read: one not named in the test below is deferred.
// ILMisc is read at once, although entries are drawn from it too.
void TFormMain::LoadImageList(PictureList* list, int count, const std::string& folder,
                              const std::string& prefix, int height, int width, bool addBlank) {
    // The tree's pictures show from the first frame on; the entries' pictures only once a game
    // asks for them, so they are read then.
    const bool entryPictures = list != ILseph.get() && list != ILSephMono.get() && list != ILMisc.get();
    pictureLoader.LoadList(list, count, folder, prefix, height, width, addBlank, entryPictures);
}

void TFormMain::TimerIntroTimer() {
    if (!game || panelDisplay->rebuilding)
        return;
    intro->Tick();
}

void TFormMain::LoadIntroFrames(int count) {
    intro->LoadFrames(count);
}
