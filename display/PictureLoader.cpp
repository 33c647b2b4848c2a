/*
 * Reads the game's pictures from files and puts blank ones in place of those that fail, so that
 * loading goes on. ReadAhead starts a reading on another thread, and Picture later collects its
 * result or reads the file itself. LoadList fills a numbered list, either at once or with
 * functions that read a picture when it is first needed. Failures gather in `missing` until
 * ReportMissing shows them in one message and clears them.
 */
#include "display/PictureLoader.h"

#include "data/Strlistlib.h"
#include "gui/Pictures.h"
#include "gui/ErrorBox.h"
#include "platform/FolderAccess.h"
#include "platform/Paths.h"
#include "gui/QtText.h"
#include "gui/PictureView.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// What stands in for a missing picture: a picture of its size in one colour (for a picture of a
// list that colour is its mask, so nothing shows), as many pixels as a picture read at the
// picture scale has.
QImage Blank(int width, int height, QColor colour) {
    const int scale = gui::PictureScale();
    QImage blank = gui::MakeSurface(width * scale, height * scale, colour.rgba());
    // At a scale of 2, a 41 x 41 blank has 82 x 82 pixels but still takes up 41 x 41 when drawn.
    blank.setDevicePixelRatio(scale);
    return blank;
}

constexpr QColor NightBlue(12, 16, 40);
constexpr QColor DefaultMask = QColorConstants::Magenta;

} // namespace

void PictureLoader::ReadAhead(const std::string& fileName, bool transparent) {
    try {
        // The result is filed under the name alone, so Picture must be asked with the same
        // `transparent`. A second call for a name replaces the first future, which waits for the
        // first reading to end.
        readingAhead_[fileName] = std::async(std::launch::async, ReadPicture, fileName, transparent);
    } catch (const std::system_error&) {
        // No thread could be started. Without an entry, Picture simply reads the file itself.
        readingAhead_.erase(fileName);
    }
}

QImage PictureLoader::Picture(const std::string& fileName, int width, int height, bool transparent) {
    try {
        const auto ahead = readingAhead_.find(fileName);
        if (ahead != readingAhead_.end()) {
            // Taken out of the map before get(), which throws again whatever the reading threw.
            // The entry is gone either way, so a later call reads the file afresh.
            std::future<QImage> reading = std::move(ahead->second);
            readingAhead_.erase(ahead);
            return reading.get();
        }
        return ReadPicture(fileName, transparent);
    } catch (const Exception&) {
        missing.push_back(fileName);
        // Its own colour is a transparent picture's transparent colour: nothing of it shows.
        return Blank(width, height, transparent ? QColor(Qt::transparent) : NightBlue);
    }
}

void PictureLoader::LoadList(PictureList* list, int count, const std::string& folder,
                             const std::string& prefix, int height, int width, bool addBlank,
                             bool whenFirstUsed) {
    // Height comes before width in this function's parameters, but SetSize and Blank take the
    // width first.
    list->SetSize(width, height);
    QColor mask = DefaultMask;
    QImage blank;
    try {
        blank = ReadScaledBmp(folder + "blank.bmp");
        // The top-left pixel of the blank picture sets the transparent colour for the whole list;
        // without that file it is magenta.
        mask = blank.pixelColor(0, 0);
    } catch (const Exception&) {
        missing.push_back(folder + "blank.bmp");
        blank = Blank(width, height, mask);
    }
    // The blank goes in ahead of picture 1 and so moves the numbered pictures up by one.
    if (addBlank)
        list->AddMasked(blank, mask);

    for (int n = 1; n <= count; ++n) {
        std::string fileName = folder + prefix + PadNumber("00", n) + ".bmp";
        std::error_code error;
        // With `error` passed, a failed check does not throw but counts as no file. The picture is
        // then tried at once, so its absence is noted during loading and not at first use.
        if (whenFirstUsed && std::filesystem::is_regular_file(ResolvePath(fileName), error)) {
            // The function runs after LoadList has returned, so it copies what it needs. It also
            // holds `this`, so the loader must outlive the list's use of it.
            list->AddMaskedLater(
                [this, fileName, width, height, mask] {
                    QImage picture = ReadListPicture(fileName);
                    if (!picture.isNull())
                        return picture;
                    if (lateFailure)
                        lateFailure();
                    return Blank(width, height, mask);
                },
                mask);
            continue;
        }
        QImage picture = ReadListPicture(fileName);
        // A blank keeps the numbering of the pictures after it.
        list->AddMasked(picture.isNull() ? Blank(width, height, mask) : picture, mask);
    }
}

QImage PictureLoader::ReadListPicture(const std::string& fileName) {
    try {
        return ReadScaledBmp(fileName);
    } catch (const Exception&) {
        missing.push_back(fileName);
        // A null image tells the caller to put a blank in its place.
        return QImage();
    }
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
    // With 15 missing, 12 are named and the last line counts the other 3.
    if (missing.size() > listed)
        message += tr("\n  ... and %1 more").arg(missing.size() - listed);
    gui::ShowError(gui::FromQString(message));
    missing.clear();
}
