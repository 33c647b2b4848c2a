/*
 * Fills the form's single pictures and its numbered image lists from bitmap and picture files. A
 * file that cannot be loaded does not stop the start: a blank takes its place and its name goes
 * into missingPictures, which both loaders share. LoadImages runs every load first and reports
 * last, so the player sees one message for all the failures.
 */
#include "app/FormMain.h"

#include "platform/FolderAccess.h"

#include <iostream>

namespace {

// What stands in for a missing picture: a bitmap of its size in one colour (for a transparent
// picture that colour is its key, so nothing shows).
void FillBlank(TBitmap& bitmap, int width, int height, TColor colour) {
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush.Style = bsSolid;
    bitmap.Canvas()->Brush.Color = colour;
    bitmap.Canvas()->FillRect(Rect(0, 0, width, height));
}

constexpr TColor NightBlue = RGB(12, 16, 40);
constexpr TColor DefaultMask = clFuchsia;

} // namespace

void TFormMain::LoadPicture(TImage* image, const std::string& fileName, int width, int height) {
    try {
        image->Picture()->LoadFromFile(fileName);
    } catch (const Exception&) {
        missingPictures.push_back(fileName);
        TBitmap blank;
        FillBlank(blank, width, height, NightBlue);
        image->Picture()->Assign(&blank);
    }
}

void TFormMain::LoadImages() {
    rebuilding = true;

    LoadPicture(IMCursor, "Bauteile\\cursor.bmp", 16, 16);
    LoadPicture(ImKartL, "Bauteile\\KartuscheL.bmp", 330, 80);
    LoadPicture(ImKartR, "Bauteile\\KartuscheR.bmp", 330, 80);
    LoadPicture(ImageHintergrund, "Bauteile\\Hintergrund.jpg", 784, 595);
    LoadPicture(ImageFalke, "Bauteile\\falke5.bmp", 84, 104);
    // Both sides read the same file, so when it is missing it appears twice in the report.
    LoadPicture(ImageBalkenL, "Bauteile\\balken.bmp", 20, 420);
    LoadPicture(ImageBalkenR, "Bauteile\\balken.bmp", 20, 420);

    LoadImageList(ILassia.get(), 32, "himmelAssia\\", "Assia", 40, 120, true);
    LoadImageList(ILhebrewLong.get(), 32, "hebWord\\", "hebr", 40, 120, true);
    LoadImageList(ILHebrew.get(), 27, "Buchstaben\\", "", 50, 50, true);
    LoadImageList(ILsymbol.get(), 34, "Symbol\\", "", 50, 50, true);
    // The four ILseph calls append to one list, so their order fixes the indexes: counted from the
    // blank, True n lies at n, False n at 10 + n, High n at 20 + n and Virgin n at 30 + n. Only
    // the first call adds the blank.
    LoadImageList(ILseph.get(), 10, "Sephs\\", "True", 41, 41, true);
    LoadImageList(ILseph.get(), 10, "Sephs\\", "False", 41, 41, false);
    LoadImageList(ILseph.get(), 10, "Sephs\\", "High", 41, 41, false);
    LoadImageList(ILseph.get(), 10, "Sephs\\", "Virgin", 41, 41, false);
    LoadImageList(ILSephMono.get(), 4, "SephsMono\\", "mono", 41, 41, true);

    ReportMissingPictures();
    rebuilding = false;
}

// Height comes before width here, the reverse of LoadPicture: 40, 120 means 120 wide and 40 high.
void TFormMain::LoadImageList(TImageList* list, int count, const std::string& folder,
                              const std::string& prefix, int height, int width, bool addBlank) {
    list->SetSize(width, height);
    TBitmap work;
    work.SetSize(width, height);

    TColor mask = DefaultMask;
    try {
        work.LoadFromFile(folder + "blank.bmp");
        // The top-left pixel of the folder's blank picture sets the transparent colour for every
        // picture of this call.
        mask = work.Canvas()->Pixels(0, 0);
    } catch (const Exception&) {
        missingPictures.push_back(folder + "blank.bmp");
        FillBlank(work, width, height, mask);
    }
    if (addBlank)
        list->AddMasked(&work, mask);

    for (int n = 1; n <= count; ++n) {
        // Numbers are padded to two digits: Sephs\True09.bmp, then Sephs\True10.bmp.
        std::string fileName = folder + prefix + (n < 10 ? "0" : "") + std::to_string(n) + ".bmp";
        try {
            work.LoadFromFile(fileName);
        } catch (const Exception&) {
            // A blank keeps the numbering of the pictures after it.
            missingPictures.push_back(fileName);
            FillBlank(work, width, height, mask);
        }
        list->AddMasked(&work, mask);
    }
}

void TFormMain::ReportMissingPictures() {
    if (missingPictures.empty())
        return;
    std::string message = "Some pictures of the game could not be loaded; blank pictures stand in for them.\n"
                          "The game can be played, but reinstalling it restores the pictures.\n\nMissing:";
    // With 15 names missing, 12 are listed, followed by "... and 3 more".
    const size_t listed = std::min<size_t>(missingPictures.size(), 12);
    for (size_t i = 0; i < listed; ++i)
        message += "\n  " + missingPictures[i] + " (at " + RealPathOf(missingPictures[i]) + ")";
    if (missingPictures.size() > listed)
        message += "\n  ... and " + std::to_string(missingPictures.size() - listed) + " more";
    Application->ShowException(Exception(message));
    // Emptied so that a later report names only new failures.
    missingPictures.clear();
}
