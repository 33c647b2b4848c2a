/*
 * Paints the game's pictures, synthesises its sounds and stores them all under one output folder,
 * keeping a report of what was written. GenerateArtwork checks the fonts and gathers the misc
 * names, then passes one Writer through the single pictures and the image lists and uses it for
 * sounds and icon. Writer completes the path, encodes, stores, and only then records the result.
 * The contact sheet is painted from that record, so it has to come last. Misc names from the
 * database become parts of file names and are filtered as they are read.
 */
#include "tools/assetgen/Generator.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <QBuffer>

#include "platform/TextFile.h"
#include "tools/assetgen/Backdrops.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Decor.h"
#include "tools/assetgen/Drawing.h"
#include "tools/assetgen/Falcon.h"
#include "tools/assetgen/FileFormats.h"
#include "tools/assetgen/Glyphs.h"
#include "tools/assetgen/PictureTable.h"
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/Spheres.h"
#include "tools/assetgen/Swatches.h"

namespace assetgen {

namespace {

constexpr int kJpegQuality = 92;
constexpr int kIntroFrames = 39;

std::string PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The length is passed explicitly because PNG data contains zero bytes, at which a plain C
    // string would end.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Holds the output folder and the growing report. Report entries keep the path relative to the
// folder, and an entry is added only after its file was written, so a failed write leaves none.
class Writer {
public:
    explicit Writer(std::string folder) : folder_(std::move(folder)) {}

    /// Writes the keyed picture `paint` draws at one device pixel to a logical pixel, and its twin
    /// drawn at two beside it.
    void Bmp(const std::string& path, const std::function<QImage(int scale)>& paint) {
        Twins(path, paint, true, [](const QImage& image) { return EncodeBmp24(image); });
    }
    // Takes a finished image and so writes a single file without a twin; the overload below needs
    // a paint function because it paints twice.
    void Jpeg(const std::string& path, const QImage& image) {
        WriteFile(Full(path), EncodeJpeg(image, kJpegQuality));
        report_.pictures.push_back({path, image, false});
    }
    /// Writes the JPEG picture `paint` draws at one device pixel to a logical pixel, and its twin
    /// drawn at two beside it.
    void Jpeg(const std::string& path, const std::function<QImage(int scale)>& paint) {
        Twins(path, paint, false, [](const QImage& image) { return EncodeJpeg(image, kJpegQuality); });
    }
    // `listed` is false for the contact sheet, which is made from the recorded pictures and does
    // not belong among them.
    void Png(const std::string& path, const QImage& image, bool listed) {
        WriteFile(Full(path), PngBytes(image));
        if (listed)
            report_.pictures.push_back({path, image, false});
    }
    void Wave(const std::string& path, const std::vector<std::int16_t>& samples) {
        WriteFile(Full(path), EncodeWav16(samples, 1, kSoundRate));
        report_.sounds.push_back(path);
    }
    // Not const, so that GenerateArtwork can read the pictures for the contact sheet and finally
    // move the whole report out.
    GenerationReport& Report() { return report_; }

private:
    std::string Full(const std::string& path) const { return folder_ + "/" + path; }
    void Twins(const std::string& path, const std::function<QImage(int scale)>& paint, bool keyed,
               const std::function<std::string(const QImage&)>& encode) {
        // The picture is painted anew at each size, not enlarged, so the twin gains real detail.
        // `paint` runs before this method returns and is not kept, which is why callers may
        // capture local variables by reference.
        for (int scale : {1, 2}) {
            const std::string file = scale == 1 ? path : TwinFileName(path);
            const QImage image = paint(scale);
            WriteFile(Full(file), encode(image));
            report_.pictures.push_back({file, image, keyed, scale});
        }
    }

    std::string folder_;
    GenerationReport report_;
};

// Every list folder starts with its blank picture: all key colour, so its top-left pixel is it.
void WriteBlank(Writer& writer, const ImageListFolder& folder) {
    writer.Bmp(folder.folder + "/blank.bmp", [&folder](int scale) {
        QImage blank(folder.width * scale, folder.height * scale, QImage::Format_RGB32);
        blank.fill(kKeyColour);
        return blank;
    });
}

// Finds a folder by its exact name. The reference points into the list that ImageListFolders()
// returns, so that list has to outlive its use. An unknown name is a mistake in this program, not
// in its input, hence logic_error.
const ImageListFolder& Folder(const std::string& name) {
    for (const ImageListFolder& folder : ImageListFolders()) {
        if (folder.folder == name)
            return folder;
    }
    throw std::logic_error("no image-list folder " + name);
}

void WriteImageLists(Writer& writer, const std::vector<std::string>& miscNames) {
    const ImageListFolder& letters = Folder("Buchstaben");
    WriteBlank(writer, letters);
    // File numbers start at 1 and table indexes at 0, here and in the lists below. Each table
    // needs at least `count` entries, since nothing checks the index.
    for (int n = 1; n <= letters.count; ++n)
        writer.Bmp(letters.folder + "/" + NumberedFileName("", n),
                   [n](int scale) { return PaintHebrewLetter(HebrewLetters()[n - 1], scale); });

    const ImageListFolder& symbols = Folder("Symbol");
    WriteBlank(writer, symbols);
    for (int n = 1; n <= symbols.count; ++n)
        writer.Bmp(symbols.folder + "/" + NumberedFileName("", n),
                   [n](int scale) { return PaintSymbol(Symbols()[n - 1], scale); });

    const ImageListFolder& swatches = Folder("himmelAssia");
    WriteBlank(writer, swatches);
    for (int n = 1; n <= swatches.count; ++n)
        writer.Bmp(swatches.folder + "/" + NumberedFileName("Assia", n), [n](int scale) {
            // The number differs from swatch to swatch, 1001 for the first, but is the same for
            // both sizes of one swatch.
            return PaintColourSwatch(ColourScales()[n - 1], 1000u + static_cast<unsigned>(n), scale);
        });

    const ImageListFolder& words = Folder("hebWord");
    WriteBlank(writer, words);
    for (int n = 1; n <= words.count; ++n)
        writer.Bmp(words.folder + "/" + NumberedFileName("hebr", n),
                   [n](int scale) { return PaintHebrewWord(HebrewWords()[n - 1], scale); });

    const ImageListFolder& spheres = Folder("Sephs");
    WriteBlank(writer, spheres);
    // `state` indexes both this array and the folder's prefixes, so the two must keep the same
    // order; otherwise spheres are stored under another state's name.
    const SphereLook looks[4] = {SphereLook::True, SphereLook::False, SphereLook::High, SphereLook::Virgin};
    for (int state = 0; state < 4; ++state) {
        for (int n = 1; n <= spheres.count; ++n)
            writer.Bmp(spheres.folder + "/" + NumberedFileName(spheres.prefixes[state], n),
                       [&looks, state, n](int scale) { return PaintSphere(looks[state], n, scale); });
    }

    const ImageListFolder& mono = Folder("SephsMono");
    WriteBlank(writer, mono);
    // One look for each file number, so the folder's count must not exceed the four entries.
    const SphereLook monoLooks[4] = {SphereLook::True, SphereLook::False, SphereLook::High,
                                     SphereLook::Neutral};
    for (int n = 1; n <= mono.count; ++n)
        writer.Bmp(mono.folder + "/" + NumberedFileName("mono", n),
                   [&monoLooks, n](int scale) { return PaintMonoSphere(monoLooks[n - 1], scale); });

    const ImageListFolder& misc = Folder("misc");
    WriteBlank(writer, misc);
    for (const std::string& name : miscNames) {
        for (int n = 1; n <= misc.count; ++n) {
            writer.Bmp(misc.folder + "/" + NumberedFileName(name, n), [&name, n](int scale) {
                // The two designed names have pictures of their own; any other name from the
                // database gets the generic disc.
                return name == kPlanetMisc ? PaintPlanetDisc(n, scale)
                       : name == kPipMisc  ? PaintPipDisc(n, scale)
                                           : PaintGenericDisc(n, scale);
            });
        }
    }
}

void WriteSingles(Writer& writer) {
    // This picture is painted here and handed over finished, so it gets no twin. The functions
    // passed by name below are called once for each size.
    writer.Jpeg("Bauteile/Hintergrund.jpg", PaintMainBackground());
    writer.Bmp("Bauteile/falke5.bmp", PaintFalconButton);
    writer.Bmp("Bauteile/balken.bmp", PaintBarFrame);
    writer.Bmp("Bauteile/KartuscheL.bmp",
               [](int scale) { return PaintCartouche(OrnamentSide::Left, scale); });
    writer.Bmp("Bauteile/KartuscheR.bmp",
               [](int scale) { return PaintCartouche(OrnamentSide::Right, scale); });
    writer.Bmp("Bauteile/cursor.bmp", PaintCursor);
    writer.Jpeg("Bauteile/HighScores.jpg", PaintHighScoresBackground);
    writer.Jpeg("Bauteile/Documentation.jpg", PaintDocumentationBackground);
    writer.Jpeg("Bauteile/About.jpg", PaintAboutBackground);
    // Frames are numbered from 0, unlike the image lists. The last, 38, stops one step of about
    // 9.2 degrees short of the full turn.
    for (int frame = 0; frame < kIntroFrames; ++frame)
        writer.Bmp("Intro/rotFalke000" + TwoDigits(frame) + ".bmp",
                   [frame](int scale) { return PaintIntroFrame(frame, kIntroFrames, scale); });
}

} // namespace

// The name is inserted into a path below the misc folder, so separators and ".." are refused to
// keep the file there. The test for ".." is a plain search and also refuses "a..b". A zero
// character would end the path early in C file functions.
bool IsSafeMiscName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

std::vector<std::string> ReadMiscNames(const std::string& databasePath) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(databasePath))
        return names;
    // The game takes the first line that begins with a column's key, so later ones are never seen.
    std::vector<std::string> columnsSeen;
    for (const std::string& line : SplitTextLines(ReadWholeFile(databasePath))) {
        // The length test has to come first: it covers the four digits plus "misc", and the
        // accesses behind it rely on those eight characters.
        if (line.size() < 8 || line.compare(4, 4, "misc") != 0 ||
            !std::all_of(line.begin(), line.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::string column = line.substr(0, 4);
        if (std::find(columnsSeen.begin(), columnsSeen.end(), column) != columnsSeen.end())
            continue;
        // The column counts as seen before its value is examined. After "0012misc=" a later
        // "0012misc=pip" is therefore ignored, and the column gives no name.
        columnsSeen.push_back(column);
        const size_t separator = line.find('=');
        if (separator == std::string::npos)
            continue;
        // Only the first "=" separates, so "0012misc=a=b" gives the name "a=b".
        const std::string name = line.substr(separator + 1);
        if (IsSafeMiscName(name) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

GenerationReport GenerateArtwork(const std::string& databasePath, const std::string& outputFolder) {
    // Fonts are checked before anything is written, so a missing one does not leave a half-filled
    // folder.
    RequireFonts();
    // The designed names come first, and names from the database follow unless already present:
    // "pip" and "rose" in the file give planet, pip, rose.
    std::vector<std::string> miscNames = {kPlanetMisc, kPipMisc};
    for (const std::string& name : ReadMiscNames(databasePath)) {
        if (std::find(miscNames.begin(), miscNames.end(), name) == miscNames.end())
            miscNames.push_back(name);
    }

    Writer writer(outputFolder);
    WriteSingles(writer);
    WriteImageLists(writer, miscNames);
    for (const SoundEffect& sound : SynthesiseSounds())
        writer.Wave("sounds/" + sound.fileName, sound.samples);
    writer.Png("morvenia.png", PaintIcon(), true);
    writer.Png("contact-sheet.png", PaintContactSheet(writer.Report().pictures), false);

    // Moving empties the writer's report, so this must follow the last write.
    GenerationReport report = std::move(writer.Report());
    report.miscNames = miscNames;
    return report;
}

} // namespace assetgen
