#pragma once
// Loads the game's pictures into picture controls and image lists. A picture that cannot be read
// is replaced by a blank of its size and noted, so that one message can tell the player which
// files are missing while the game stays playable. BMP pictures are read at the picture scale
// (gui::PictureScale): at scale 2 from their twins drawn at twice the size where there are any,
// a missing twin silently leaving the picture itself to be read.

#include "tree/PictureList.h"

#include <QCoreApplication>
#include <QImage>

#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

class PictureLoader {
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)

public:
    /// The picture of `fileName` as it is drawn, its transparent colour (that of its bottom-left
    /// pixel) left out when `transparent`; a night-blue blank of width x height logical pixels at
    /// the picture scale when it cannot be read (and so nothing at all for a transparent picture).
    QImage Picture(const std::string& fileName, int width, int height, bool transparent);
    /// Starts reading `fileName` on a thread of its own, while the window is built; the next
    /// Picture() of that name takes what it read (or its error). Where no thread can be started,
    /// Picture() reads it as always.
    void ReadAhead(const std::string& fileName, bool transparent);
    /// Adds the pictures folder + prefix + "01.bmp" .. count to `list`, each of width x height
    /// logical pixels, transparent in the colour of the folder's "blank.bmp" (its top-left pixel,
    /// read at the picture scale as the pictures are), after that blank itself when `addBlank`.
    /// A missing picture is replaced by a blank at the picture scale, which keeps the
    /// numbering of those after it. With `whenFirstUsed` each picture is only looked for now and
    /// read when it is first drawn; one that is there but cannot be read then is replaced by a
    /// blank and told of through `lateFailure`.
    void LoadList(PictureList* list, int count, const std::string& folder, const std::string& prefix,
                  int height, int width, bool addBlank, bool whenFirstUsed = false);
    /// Tells the player which pictures were missing (the first twelve, with their paths), once;
    /// nothing when none was.
    void ReportMissing();

    /// Picture files missing since the last report.
    std::vector<std::string> missing;
    /// Runs when a picture read on first use could not be read (it is in `missing` then).
    std::function<void()> lateFailure;

private:
    /// The picture of a list in `fileName`, or a null image once the file is on the missing list.
    QImage ReadListPicture(const std::string& fileName);

    std::map<std::string, std::future<QImage>> readingAhead_;
};
