#include "display/PictureLoader.h"

#include "data/Strlistlib.h"
#include "platform/FolderAccess.h"
#include "platform/Paths.h"
#include "platform/QtBridge.h"
#include "platform/PictureView.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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

void PictureLoader::ReadAhead(const std::string& fileName, bool transparent) {
    try {
        readingAhead_[fileName] = std::async(std::launch::async, ReadPicture, fileName, transparent);
    } catch (const std::system_error&) {
        readingAhead_.erase(fileName);
    }
}

QImage PictureLoader::Picture(const std::string& fileName, int width, int height, bool transparent) {
    try {
        const auto ahead = readingAhead_.find(fileName);
        if (ahead != readingAhead_.end()) {
            std::future<QImage> reading = std::move(ahead->second);
            readingAhead_.erase(ahead);
            return reading.get();
        }
        return ReadPicture(fileName, transparent);
    } catch (const Exception&) {
        missing.push_back(fileName);
        TBitmap blank;
        FillBlank(blank, width, height, NightBlue);
        blank.SetTransparent(transparent);
        return blank.DrawImage();
    }
}

void PictureLoader::LoadList(PictureList* list, int count, const std::string& folder,
                             const std::string& prefix, int height, int width, bool addBlank,
                             bool whenFirstUsed) {
    list->SetSize(width, height);
    TBitmap work;
    work.SetSize(width, height);

    TColor mask = DefaultMask;
    try {
        work.LoadFromFile(folder + "blank.bmp");
        mask = work.Canvas()->Pixels(0, 0);
    } catch (const Exception&) {
        missing.push_back(folder + "blank.bmp");
        FillBlank(work, width, height, mask);
    }
    if (addBlank)
        list->AddMasked(work.Image(), mask);

    for (int n = 1; n <= count; ++n) {
        std::string fileName = folder + prefix + PadNumber("00", n) + ".bmp";
        std::error_code error;
        if (whenFirstUsed && std::filesystem::is_regular_file(ResolvePath(fileName), error)) {
            list->AddMaskedLater(
                [this, fileName] {
                    QImage picture = ReadListPicture(fileName);
                    if (picture.isNull() && lateFailure)
                        lateFailure();
                    return picture;
                },
                mask);
            continue;
        }
        QImage picture = ReadListPicture(fileName);
        if (picture.isNull()) {
            // A blank keeps the numbering of the pictures after it.
            FillBlank(work, width, height, mask);
            picture = work.Image();
        }
        list->AddMasked(picture, mask);
    }
}

QImage PictureLoader::ReadListPicture(const std::string& fileName) {
    TBitmap picture;
    try {
        picture.LoadFromFile(fileName);
    } catch (const Exception&) {
        missing.push_back(fileName);
        return QImage();
    }
    return picture.Image();
}

void PictureLoader::ReportMissing() {
    if (missing.empty())
        return;
    QString message = tr("Some pictures of the game could not be loaded; blank pictures stand in for them.\n"
                         "The game can be played, but reinstalling it restores the pictures.\n\nMissing:");
    const size_t listed = std::min<size_t>(missing.size(), 12);
    for (size_t i = 0; i < listed; ++i)
        message +=
            tr("\n  %1 (at %2)").arg(gui::ToQString(missing[i]), gui::ToQString(RealPathOf(missing[i])));
    if (missing.size() > listed)
        message += tr("\n  ... and %1 more").arg(missing.size() - listed);
    Application->ShowException(Exception(gui::FromQString(message)));
    missing.clear();
}
