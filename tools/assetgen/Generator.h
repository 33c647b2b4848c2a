#pragma once
// Writes the whole artwork of the game into a run folder: every picture folder, the intro frames,
// the dialogs' backgrounds, the sounds, the icon and a contact sheet for reviewers.

#include <string>
#include <vector>

#include <QImage>

namespace assetgen {

/// The misc names of a database: for each column, the value (after the first "=") of the first
/// line that begins with its four-digit number followed by "misc", as the game looks it up; in
/// file order, each name once. Empty values and names with a path separator or ".." are left
/// out. A missing database gives no names; an unreadable one throws.
std::vector<std::string> ReadMiscNames(const std::string& databasePath);

/// Whether a misc name can safely become part of a file name in misc/.
bool IsSafeMiscName(const std::string& name);

/// One picture as written: its path relative to the run folder and its pixels.
struct WrittenPicture {
    std::string path;
    QImage image;
    bool keyed = false; // carries the key colour where it is transparent
    int scale = 1;      // device pixels to a logical pixel: 2 for the twin drawn at twice the size
};

/// What a run wrote, for the caller's summary.
struct GenerationReport {
    std::vector<WrittenPicture> pictures;
    std::vector<std::string> sounds;
    std::vector<std::string> miscNames;
};

/// Generates everything into `outputFolder` (created if missing). Every BMP picture is written
/// twice: as the game draws it at one device pixel to a logical pixel, and drawn afresh at twice
/// the size beside it (TwinFileName) for screens that scale by more. The database may be missing:
/// the designed misc names "planet" and "pip" are written in any case. Throws
/// std::runtime_error when a file cannot be written or a fixed font is missing.
GenerationReport GenerateArtwork(const std::string& databasePath, const std::string& outputFolder);

} // namespace assetgen
