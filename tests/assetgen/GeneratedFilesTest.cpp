// Runs the generator into a temporary run folder and reads
// back what it wrote, the way the game will load it.

#include "tools/assetgen/Drawing.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/PictureTable.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>

#include <QImage>

#include <gtest/gtest.h>

#include "assetgen/FileReaders.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace assetgen;
using namespace assetgen_test;

// Alpha is forced to opaque first, so only red, green and blue decide.
bool IsKey(QRgb pixel) {
    return (pixel | 0xFF000000) == kKeyColour;
}

// The area is clipped to the picture, so parts that stick out count neither as key nor as drawn.
// An area wholly outside gives 0.
int CountKey(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += IsKey(image.pixel(x, y));
    return count;
}

// Clipping comes before the subtraction, because the full area would count the pixels beyond the
// picture as drawn.
int CountDrawn(const QImage& image, const QRect& area) {
    const QRect clipped = area.intersected(image.rect());
    return clipped.width() * clipped.height() - CountKey(image, clipped);
}

// Grows an empty rectangle by each pixel that is not key coloured. A fully transparent picture
// leaves it empty, with width 0.
QRect DrawnBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsKey(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The average of red + green + blue over the drawn pixels, from 0 to 765. Key pixels are left out
// so that a narrower outline does not change the result; a picture with nothing drawn gives 0.
double MeanDrawnBrightness(const QImage& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!IsKey(pixel)) {
                sum += qRed(pixel) + qGreen(pixel) + qBlue(pixel);
                ++count;
            }
        }
    }
    return count ? sum / count : 0;
}

// A picture drawn at twice the size: "@2x" before the extension.
bool IsTwin(const fs::path& path) {
    return path.stem().string().ends_with("@2x");
}

fs::path TwinOf(const fs::path& path) {
    return path.parent_path() / (path.stem().string() + "@2x" + path.extension().string());
}

// Whether the 3 x 3 pixels around (x, y) hold both drawn and transparent ones; outside the
// picture counts as transparent.
bool OnAnEdge(const QImage& image, QRgb key, int x, int y) {
    bool drawn = false, transparent = false;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The bounds test comes first so that pixel() is never asked for a position outside
            // the picture. A drawn pixel on the picture's border has outside neighbours and
            // therefore counts as an edge.
            const bool inside = image.rect().contains(x + dx, y + dy);
            (inside && image.pixel(x + dx, y + dy) != key ? drawn : transparent) = true;
        }
    }
    return drawn && transparent;
}

// All tests of the suite read the output of a single generator run, so they must leave the files
// under Run() as they are. Tests reach them through Bytes and Picture, with paths relative to the
// run folder.
class GeneratedFiles : public ::testing::Test {
protected:
    // The temporary folder has to exist before the database and the run are written under relative
    // names, because Run() looks for run1 below that folder's path. Of the four misc names three
    // are usable; the last one, with its "../", must be refused.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testing_support::TempFolder>();
        testing_support::WriteBytes("vesh.db2", "[A]\r\nColumn=A\r\n0001misc=planet\r\n0002misc=pip\r\n"
                                                "0003misc=stars\r\n0004misc=../bad\r\n");
        first_ = GenerateArtwork("vesh.db2", "run1");
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static fs::path Run() { return folder_->Path() / "run1"; }
    static std::string Bytes(const std::string& path) { return testing_support::ReadBytes(Run() / path); }
    // A bad file is recorded as a failure of the calling test but does not stop it, so the
    // returned image may be null or only partly filled.
    static QImage Picture(const std::string& path) {
        const Bmp bmp = ReadBmp(Bytes(path));
        EXPECT_TRUE(bmp.valid) << path;
        return bmp.pixels;
    }

    static std::unique_ptr<testing_support::TempFolder> folder_;
    static GenerationReport first_;
};

std::unique_ptr<testing_support::TempFolder> GeneratedFiles::folder_;
GenerationReport GeneratedFiles::first_;

// Sizes are checked through the independent readers. The widths 18, 170 and 330 need two padding
// bytes per row, while 20 and 84 need none, so both cases of the BMP row rule occur.
TEST_F(GeneratedFiles, SinglePicturesHaveTheirFormatAndSize) {
    const struct {
        const char* path;
        int width, height;
    } bmps[] = {
        {"Bauteile/falke5.bmp", 84, 104},      {"Bauteile/balken.bmp", 20, 420},
        {"Bauteile/KartuscheL.bmp", 330, 80},  {"Bauteile/KartuscheR.bmp", 330, 80},
        {"Bauteile/cursor.bmp", 18, 18},       {"Intro/rotFalke00000.bmp", 170, 190},
        {"Intro/rotFalke00038.bmp", 170, 190},
    };
    for (const auto& c : bmps) {
        const std::string bytes = Bytes(c.path);
        const Bmp bmp = ReadBmp(bytes);
        ASSERT_TRUE(bmp.valid) << c.path;
        EXPECT_EQ(bmp.width, c.width) << c.path;
        EXPECT_EQ(bmp.height, c.height) << c.path; // positive: bottom-up
        // The game's picture loader reads BMPs through Qt: it must see the same pixels.
        const QImage viaQt = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                              static_cast<int>(bytes.size()), "BMP")
                                 .convertToFormat(QImage::Format_RGB32);
        // Both images are in Format_RGB32 by now, so a difference here lies in size or pixels and
        // not in the storage format.
        EXPECT_TRUE(viaQt == bmp.pixels) << c.path;
    }
    // The dialogs' pictures, with titles and drawings, have twins at twice their size; the main
    // window's backdrop, a sky with glows, is only stretched.
    const struct {
        const char* path;
        int width, height;
        bool twin;
    } jpegs[] = {
        {"Bauteile/Hintergrund.jpg", 784, 595, false},
        {"Bauteile/HighScores.jpg", 801, 561, true},
        {"Bauteile/Documentation.jpg", 200, 429, true},
        {"Bauteile/About.jpg", 333, 222, true},
    };
    for (const auto& c : jpegs) {
        const std::string twin = TwinOf(c.path).string();
        // Works both ways: a missing twin fails, and so does a twin for the backdrop that should
        // have none.
        ASSERT_EQ(fs::exists(Run() / twin), c.twin) << twin;
        // The second pass expects doubled sizes, such as 1602 x 1122 for the high scores picture
        // of 801 x 561.
        for (int scale = 1; scale <= (c.twin ? 2 : 1); ++scale) {
            const std::string path = scale == 1 ? std::string(c.path) : twin;
            const JpegFrame frame = ReadJpegFrame(Bytes(path));
            ASSERT_TRUE(frame.valid) << path;
            EXPECT_TRUE(frame.baseline) << path;
            EXPECT_EQ(frame.width, scale * c.width) << path;
            EXPECT_EQ(frame.height, scale * c.height) << path;
        }
    }
    // Frames are numbered from 0, so 00038 is the last of 39.
    EXPECT_FALSE(fs::exists(Run() / "Intro/rotFalke00039.bmp"));
}

TEST_F(GeneratedFiles, EveryImageListFolderIsCompleteWithAKeyColouredBlank) {
    for (const ImageListFolder& folder : ImageListFolders()) {
        const QImage blank = Picture(folder.folder + "/blank.bmp");
        EXPECT_EQ(blank.size(), QSize(folder.width, folder.height)) << folder.folder;
        // Every pixel of the blank must be key coloured, not just its corners.
        EXPECT_EQ(CountKey(blank, blank.rect()), folder.width * folder.height) << folder.folder;

        // File names in misc come from the database and not from the folder table, so the names
        // written in SetUpTestSuite stand in for the table's prefixes.
        const std::vector<std::string> prefixes =
            folder.folder == "misc" ? std::vector<std::string>{"planet", "pip", "stars"} : folder.prefixes;
        for (const std::string& prefix : prefixes) {
            for (int n = 1; n <= folder.count; ++n) {
                const std::string path = folder.folder + "/" + NumberedFileName(prefix, n);
                ASSERT_TRUE(fs::exists(Run() / path)) << path;
                EXPECT_EQ(Picture(path).size(), QSize(folder.width, folder.height)) << path;
            }
            // One number past the count must be absent, which pins the count from above as the
            // loop does from below.
            EXPECT_FALSE(fs::exists(Run() / folder.folder / NumberedFileName(prefix, folder.count + 1)));
        }
    }
    // The unsafe misc name of the database wrote nothing, inside misc/ or beside it.
    EXPECT_FALSE(fs::exists(Run() / "bad01.bmp"));
    // The report lists the accepted names in database order, without the refused one.
    EXPECT_EQ(first_.miscNames, (std::vector<std::string>{"planet", "pip", "stars"}));
}

// Walks the whole run folder, twins included. The blanks consist of nothing but the key colour and
// must pass too, so NearKey has to be false for the exact key and true only for colours close to
// it.
TEST_F(GeneratedFiles, NoBitmapHasAFringeNearTheKeyColour) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Run())) {
        if (entry.path().extension() != ".bmp")
            continue;
        const QImage image = ReadBmp(testing_support::ReadBytes(entry.path())).pixels;
        ASSERT_FALSE(image.isNull()) << entry.path();
        int near = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                near += NearKey(image.pixel(x, y));
        EXPECT_EQ(near, 0) << entry.path();
        ++checked;
    }
    // Ties the files on disk to the generator's report: a bitmap that was written but not
    // reported, or reported but not written, makes the numbers differ.
    const auto bitmaps = std::count_if(first_.pictures.begin(), first_.pictures.end(),
                                       [](const WrittenPicture& p) { return p.path.ends_with(".bmp"); });
    EXPECT_EQ(checked, bitmaps);
}

// Where each kind of picture must be drawn (no key colour) and where it must stay transparent.
TEST_F(GeneratedFiles, KeyColourLiesOnlyOutsideTheDrawings) {
    // Each rule pairs a folder with a check that is run on every picture there except the blank
    // and the twins. The name is passed along only for the failure message.
    struct Rule {
        std::string folder;
        std::function<void(const std::string&, const QImage&)> check;
    };
    const std::vector<Rule> rules = {
        {"Sephs",
         [](const std::string& name, const QImage& p) {
             // The square runs from 14 to 26 both ways, around the middle pixel 20 of a picture
             // whose corners are at 0 and 40.
             EXPECT_EQ(CountKey(p, QRect(14, 14, 13, 13)), 0) << name;
             for (QPoint corner : {QPoint(0, 0), QPoint(40, 0), QPoint(0, 40), QPoint(40, 40)})
                 EXPECT_TRUE(IsKey(p.pixel(corner))) << name;
         }},
        {"Buchstaben",
         [](const std::string& name, const QImage& p) {
             // Equal counts for the whole picture and for the square from 3 to 47 mean that
             // nothing is drawn in the margin. The minimum below keeps an empty picture from
             // passing.
             EXPECT_EQ(CountDrawn(p, p.rect()), CountDrawn(p, QRect(3, 3, 45, 45))) << name;
             EXPECT_GT(CountDrawn(p, p.rect()), 40) << name;
         }},
        {"himmelAssia",
         [](const std::string& name, const QImage& p) {
             // A strip as high as a line of the plain item list, at its left.
             EXPECT_EQ(CountKey(p, QRect(0, 7, 64, 10)), 0) << name;
             // 120 * 40 - 64 * 10 leaves 4160 key pixels. As the strip itself holds none, this
             // proves that nothing is drawn beside it.
             EXPECT_EQ(CountKey(p, p.rect()), 120 * 40 - 64 * 10) << name;
         }},
        {"hebWord",
         [](const std::string& name, const QImage& p) {
             const QRect drawn = DrawnBounds(p);
             EXPECT_GE(drawn.left(), 2) << name;
             EXPECT_LE(drawn.left(), 4) << name; // anchored at the left edge
             EXPECT_LE(drawn.right(), 98) << name;
             EXPECT_GT(CountDrawn(p, p.rect()), 60) << name;
         }},
    };
    // The rules place things in logical pixels; the twins are held to their pictures on their own.
    for (const Rule& rule : rules) {
        for (const auto& entry : fs::directory_iterator(Run() / rule.folder)) {
            const std::string name = entry.path().filename().string();
            // The blank has no drawing to check, and a twin's coordinates are doubled, so neither
            // fits these rules.
            if (name != "blank.bmp" && !IsTwin(entry.path()))
                rule.check(rule.folder + "/" + name, Picture(rule.folder + "/" + name));
        }
    }
    // The symbols, mono spheres and misc discs follow their neighbours' rules.
    for (int n = 1; n <= 34; ++n) {
        const QImage p = Picture("Symbol/" + NumberedFileName("", n));
        EXPECT_EQ(CountDrawn(p, p.rect()), CountDrawn(p, QRect(3, 3, 45, 45))) << n;
        EXPECT_GT(CountDrawn(p, p.rect()), 40) << n;
    }
    for (const std::string path : {"SephsMono/mono01.bmp", "SephsMono/mono04.bmp", "misc/planet01.bmp",
                                   "misc/pip10.bmp", "misc/stars05.bmp"}) {
        const QImage p = Picture(path);
        EXPECT_EQ(CountKey(p, QRect(14, 14, 13, 13)), 0) << path;
        EXPECT_TRUE(IsKey(p.pixel(0, 0))) << path;
    }
}

TEST_F(GeneratedFiles, EveryBitmapHasATwinTwiceItsSizeTransparentWhereItIsWithinAPixel) {
    int pictures = 0;
    int twins = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Run())) {
        if (entry.path().extension() != ".bmp")
            continue;
        // Twins are only counted here; their pixels are compared when the loop reaches the picture
        // they belong to.
        if (IsTwin(entry.path())) {
            ++twins;
            continue;
        }
        ++pictures;
        const std::string path = fs::relative(entry.path(), Run()).string();
        const std::string twinPath = fs::relative(TwinOf(entry.path()), Run()).string();
        ASSERT_TRUE(fs::exists(Run() / twinPath)) << twinPath;
        const QImage one = Picture(path);
        const QImage two = Picture(twinPath);
        ASSERT_EQ(two.size(), one.size() * 2) << twinPath;

        // The game's rule: a list picture's key is its folder's blank's top-left pixel (the twin's
        // its blank's twin's), a single picture's its own bottom-left pixel.
        const fs::path folder = entry.path().parent_path();
        // A folder with a blank.bmp is an image list. The blank itself is treated as a single
        // picture and supplies its own key.
        const bool listed = fs::exists(folder / "blank.bmp") && entry.path().filename() != "blank.bmp";
        const QImage oneKeySource =
            listed ? Picture(fs::relative(folder / "blank.bmp", Run()).string()) : one;
        const QImage twoKeySource =
            listed ? Picture(fs::relative(folder / "blank@2x.bmp", Run()).string()) : two;
        const QRgb key = listed ? oneKeySource.pixel(0, 0) : one.pixel(0, one.height() - 1);
        const QRgb twinKey = listed ? twoKeySource.pixel(0, 0) : two.pixel(0, two.height() - 1);
        // Both sizes must end up with the same key colour, or one of them would show its
        // background where the other is transparent.
        EXPECT_EQ(twinKey, key) << twinPath;

        // Transparent where the picture is, scaled; the two may differ only within a logical pixel
        // of the picture's edges, where the twin draws them finer.
        int offEdge = 0;
        for (int y = 0; y < two.height(); ++y) {
            for (int x = 0; x < two.width(); ++x) {
                const bool twinDrawn = two.pixel(x, y) != twinKey;
                // Halving the coordinates maps each 2 x 2 block of the twin to one pixel of the
                // picture: (6, 7) and (7, 6) both belong to (3, 3).
                const bool drawn = one.pixel(x / 2, y / 2) != key;
                // A difference counts only if the 3 x 3 neighbourhood in the small picture is all
                // drawn or all transparent.
                offEdge += twinDrawn != drawn && !OnAnEdge(one, key, x / 2, y / 2);
            }
        }
        EXPECT_EQ(offEdge, 0) << twinPath;

        // The same picture: where both are drawn, each 2 x 2 block averages to its pixel's colour
        // but for a few pixels of fine detail. (A neighbouring sphere, letter or intro frame
        // differs in 4 % of them or more.)
        int compared = 0;
        int far = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                if (one.pixel(x, y) == key)
                    continue;
                // Sums the colours of the twin's drawn pixels in the block. Key pixels are
                // skipped, since mixing them in would shift the average at every edge.
                int sum[3] = {0, 0, 0};
                int drawn = 0;
                for (const QPoint at : {QPoint(2 * x, 2 * y), QPoint(2 * x + 1, 2 * y),
                                        QPoint(2 * x, 2 * y + 1), QPoint(2 * x + 1, 2 * y + 1)}) {
                    const QRgb pixel = two.pixel(at);
                    if (pixel == twinKey)
                        continue;
                    sum[0] += qRed(pixel);
                    sum[1] += qGreen(pixel);
                    sum[2] += qBlue(pixel);
                    ++drawn;
                }
                // Nothing in the block is drawn, so there is no colour to compare and the division
                // below would be by zero. The outline check above covers this case.
                if (drawn == 0)
                    continue;
                const QRgb pixel = one.pixel(x, y);
                ++compared;
                // One channel that is off by more than 64 is enough. With reds of 200, 210 and 220
                // and one key pixel the average is 210; against a red of 140 that is 70, so the
                // pixel counts as far.
                far += std::max({std::abs(sum[0] / drawn - qRed(pixel)),
                                 std::abs(sum[1] / drawn - qGreen(pixel)),
                                 std::abs(sum[2] / drawn - qBlue(pixel))}) > 64;
            }
        }
        // Allows 2 %, half of what the wrong picture would reach: 1000 compared pixels may have 20
        // far ones. The division rounds down, so fewer than 50 allow none, and a blank passes with
        // 0 of 0.
        EXPECT_LE(far, compared / 50) << twinPath;
    }
    // Counts the bitmaps of one scale in the report, so a twin that lacks its picture, or a file
    // the report does not know, shows up as a difference.
    const auto written = [](int scale) {
        return std::count_if(
            first_.pictures.begin(), first_.pictures.end(),
            [scale](const WrittenPicture& p) { return p.scale == scale && p.path.ends_with(".bmp"); });
    };
    EXPECT_EQ(pictures, written(1));
    EXPECT_EQ(twins, written(2));
}

TEST_F(GeneratedFiles, TwinsAreDrawnAfreshNotEnlarged) {
    // Pictures with curved outlines: enlarged, their edges would be the 1x steps, doubled.
    for (const char* path :
         {"Sephs/True07.bmp", "Buchstaben/01.bmp", "Symbol/25.bmp", "hebWord/hebr07.bmp", "misc/pip10.bmp",
          "Bauteile/cursor.bmp", "Bauteile/falke5.bmp", "Intro/rotFalke00005.bmp"}) {
        const QImage one = Picture(path);
        const QImage two = Picture(TwinOf(path).string());
        // FastTransformation copies the nearest pixel without blending, so doubled has exact 2 x 2
        // blocks and no new colours that would blur the key comparison.
        const QImage doubled = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        int finer = 0;
        for (int y = 0; y < two.height(); ++y)
            for (int x = 0; x < two.width(); ++x)
                finer += IsKey(two.pixel(x, y)) != IsKey(doubled.pixel(x, y));
        EXPECT_GT(finer, 20) << path << ": the edges are drawn at twice the size";
    }
}

TEST_F(GeneratedFiles, SinglePicturesAreTransparentAtTheirBottomLeftPixel) {
    for (const char* path :
         {"Bauteile/falke5.bmp", "Bauteile/balken.bmp", "Bauteile/KartuscheL.bmp", "Bauteile/KartuscheR.bmp",
          "Bauteile/cursor.bmp", "Intro/rotFalke00000.bmp", "Intro/rotFalke00020.bmp"}) {
        const QImage p = Picture(path);
        // ReadBmp puts the top row first, so the bottom row is height - 1.
        EXPECT_TRUE(IsKey(p.pixel(0, p.height() - 1))) << path;
    }
}

TEST_F(GeneratedFiles, PanelsAndBarsLeaveTheirContentAreasAsThePanelsNeedThem) {
    for (const char* path : {"Bauteile/KartuscheL.bmp", "Bauteile/KartuscheR.bmp"}) {
        // Title at 40,10, text lines at 40,25 and 40,39, four pictures from 30,17 to 290,67.
        EXPECT_EQ(CountKey(Picture(path), QRect(24, 9, 286, 62)), 0) << path;
    }
    const QImage bar = Picture("Bauteile/balken.bmp");
    // The opening covers x from 4 to 12 and y from 4 to 416. The four points checked next lie just
    // outside it, one on each side, so the frame must be closed all round.
    EXPECT_EQ(CountKey(bar, QRect(4, 4, 9, 413)), 9 * 413); // the bar shows through
    for (QPoint rail : {QPoint(1, 210), QPoint(14, 210), QPoint(8, 1), QPoint(8, 418)})
        EXPECT_FALSE(IsKey(bar.pixel(rail))) << rail.x() << "," << rail.y();

    const QImage cursor = Picture("Bauteile/cursor.bmp");
    const int nearLeft = CountDrawn(cursor, QRect(4, 0, 1, 18));
    const int nearTip = CountDrawn(cursor, QRect(14, 0, 1, 18));
    // Without a drawn pixel in column 14 the ratio below would hold for an arrow that ends too
    // early. With 3 pixels there, column 4 needs at least 7.
    EXPECT_GT(nearTip, 0);
    EXPECT_GT(nearLeft, 2 * nearTip) << "the arrow narrows towards the right: it points right";

    const QImage falcon = Picture("Bauteile/falke5.bmp");
    EXPECT_EQ(CountKey(falcon, QRect(44, 44, 12, 12)), 0);
}

TEST_F(GeneratedFiles, IntroFramesTurnTheFalconAroundItsVerticalAxis) {
    const QImage front = Picture("Intro/rotFalke00000.bmp");
    const QImage edge = Picture("Intro/rotFalke00010.bmp"); // about a quarter turn
    const QImage back = Picture("Intro/rotFalke00020.bmp"); // about half a turn
    const int frontWidth = DrawnBounds(front).width();
    EXPECT_GT(frontWidth, 100);
    // Seen edge-on the falcon must be less than a quarter as wide: with a front width of 120 it
    // has to stay below 30.
    EXPECT_LT(DrawnBounds(edge).width(), frontWidth / 4);
    EXPECT_GT(DrawnBounds(back).width(), frontWidth * 8 / 10);
    EXPECT_LT(MeanDrawnBrightness(back), 0.8 * MeanDrawnBrightness(front)) << "the far side is darker";
    // Seen from behind the falcon faces left: the mirror image of frame 0, near enough.
    const QImage mirrored = front.mirrored(true, false);
    // Similar widths alone would also fit a shape that has moved sideways, so the outlines must
    // overlap and their centres must lie within 5 pixels of each other.
    const QRect overlap = DrawnBounds(mirrored).intersected(DrawnBounds(back));
    EXPECT_GT(overlap.width(), frontWidth * 8 / 10);
    EXPECT_LT(std::abs(DrawnBounds(mirrored).center().x() - DrawnBounds(back).center().x()), 6);
}

// Frequency from the zero-crossing rate of a stretch of samples.
double ZeroCrossingHz(const Wave& wave, double fromSecond, double toSecond) {
    // The stretch must start at or after 0 and before the end of the sound, because the result is
    // divided by its number of samples. Only the end is clamped.
    const size_t from = static_cast<size_t>(fromSecond * wave.sampleRate);
    const size_t to = std::min(wave.samples.size(), static_cast<size_t>(toSecond * wave.sampleRate));
    int crossings = 0;
    // A zero sample counts as positive, so a run of silence adds no crossings.
    for (size_t i = from + 1; i < to; ++i)
        crossings += (wave.samples[i - 1] < 0) != (wave.samples[i] < 0);
    // A cycle crosses zero twice, hence the 2. At 44100 Hz, 70 crossings in 0.08 s, which is 3528
    // samples, give 437.5 Hz.
    return crossings * wave.sampleRate / 2.0 / static_cast<double>(to - from);
}

// ReadWave keeps the first channel only, so peak and fades are judged on that channel even if a
// sound is stereo.
TEST_F(GeneratedFiles, SoundsArePcmWithinTheirLengthsNormalisedAndFaded) {
    const struct {
        const char* name;
        double maxSeconds;
    } sounds[] = {
        {"start2", 1.5}, {"Start", 1.5}, {"exit", 1.5},   {"end", 1.5},        {"exp5", 1.5},
        {"smash2", 1.5}, {"hit", 1.5},   {"system", 1.5}, {"clocktick", 0.08},
    };
    for (const auto& s : sounds) {
        const std::string path = std::string("sounds/") + s.name + ".wav";
        const Wave wave = ReadWave(Bytes(path));
        ASSERT_TRUE(wave.valid) << path;
        // Format code 1 is uncompressed PCM. ReadWave records the code without judging it, so it
        // has to be checked here.
        EXPECT_EQ(wave.format, 1u) << path;
        EXPECT_EQ(wave.bitsPerSample, 16u) << path;
        EXPECT_TRUE(wave.channels == 1 || wave.channels == 2) << path;
        EXPECT_TRUE(wave.sampleRate == 22050 || wave.sampleRate == 44100) << path;
        EXPECT_LT(wave.Seconds(), s.maxSeconds) << path;
        EXPECT_GT(wave.Seconds(), 0.01) << path;
        int peak = 0;
        for (std::int16_t sample : wave.samples)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        // Together the two limits allow peaks from 26214 to 29490.
        EXPECT_LT(peak, 32767 * 0.9) << path << ": below full scale, no clipping";
        EXPECT_GT(peak, 32767 * 0.8) << path << ": normalised";
        // 300 is about 1 % of full scale, which keeps the sound from starting or stopping with an
        // audible click.
        EXPECT_LT(std::abs(wave.samples.front()), 300) << path << ": fades in";
        EXPECT_LT(std::abs(wave.samples.back()), 300) << path << ": fades out";
    }
}

TEST_F(GeneratedFiles, SoundsRiseFallAndThudAsTheirRolesAsk) {
    auto wave = [](const char* name) { return ReadWave(Bytes(std::string("sounds/") + name + ".wav")); };
    // Compares the pitch at the start with a stretch near the end, from 0.4 s to 0.1 s before it,
    // so these sounds must last longer than 0.4 s. If the later stretch has 500 Hz, the start must
    // be below 400 Hz.
    for (const char* rising : {"hit", "Start", "start2"}) {
        const Wave w = wave(rising);
        EXPECT_LT(ZeroCrossingHz(w, 0.0, 0.08), 0.8 * ZeroCrossingHz(w, w.Seconds() - 0.4, w.Seconds() - 0.1))
            << rising;
    }
    for (const char* falling : {"end", "exit"}) {
        const Wave w = wave(falling);
        // The same comparison the other way round: with 400 Hz near the end the start must be
        // above 500 Hz.
        EXPECT_GT(ZeroCrossingHz(w, 0.0, 0.1), 1.25 * ZeroCrossingHz(w, w.Seconds() - 0.4, w.Seconds() - 0.1))
            << falling;
    }
    const Wave thud = wave("exp5");
    const Wave crash = wave("smash2");
    EXPECT_LT(ZeroCrossingHz(thud, 0, thud.Seconds()), 250) << "a low thud";
    // Noise changes sign far more often than a low tone, so the crossing rate tells the two apart
    // even though the crash has no clear pitch.
    EXPECT_GT(ZeroCrossingHz(crash, 0, 0.2), 2 * ZeroCrossingHz(thud, 0, 0.2))
        << "a noisy crash, unlike the thud";
}

// The icon carries real alpha instead of the key colour, so its corner must be fully transparent
// and its middle fully opaque.
TEST_F(GeneratedFiles, IconIsTransparentAroundItsPlate) {
    QImage icon;
    ASSERT_TRUE(icon.load(QString::fromStdString((Run() / "morvenia.png").string()), "PNG"));
    EXPECT_EQ(icon.size(), QSize(256, 256));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(128, 128)), 255);

    QImage sheet;
    // For the contact sheet it is enough that it loads as a PNG; its content is not checked.
    EXPECT_TRUE(sheet.load(QString::fromStdString((Run() / "contact-sheet.png").string()), "PNG"));
}

// Anything that varies between runs, such as a time stamp or an unseeded random number, would make
// a file differ here.
TEST_F(GeneratedFiles, TwoRunsWriteIdenticalBytes) {
    const fs::path second = folder_->Path() / "run2";
    GenerateArtwork("vesh.db2", second.string());
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Run())) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), Run());
        ASSERT_TRUE(fs::exists(second / relative)) << relative;
        EXPECT_TRUE(testing_support::ReadBytes(entry.path()) == testing_support::ReadBytes(second / relative))
            << relative;
        ++files;
    }
    int secondFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(second))
        secondFiles += entry.is_regular_file();
    // The loop above has shown that every file of the first run exists in the second, so equal
    // counts mean the second run wrote nothing extra.
    EXPECT_EQ(files, secondFiles);
}

} // namespace
