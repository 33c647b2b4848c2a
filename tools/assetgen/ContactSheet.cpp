#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <map>

#include <QPainter>

#include "tools/assetgen/Drawing.h"

namespace assetgen {

namespace {

constexpr int kSheetWidth = 1660;
constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr int kLabelHeight = 14;
constexpr int kHeadingHeight = 26;

struct Placed {
    const WrittenPicture* picture;
    QPoint at;
};

QString FolderOf(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? QStringLiteral("(run folder)")
                                      : QString::fromStdString(path.substr(0, slash));
}

QString NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

QImage Revealed(const WrittenPicture& picture) {
    if (!picture.keyed)
        return picture.image;
    QImage shown = picture.image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if ((line[x] | 0xFF000000) == kKeyColour)
                line[x] = 0;
        }
    }
    return shown;
}

} // namespace

QImage PaintContactSheet(const std::vector<WrittenPicture>& pictures) {
    const QFont labelFont = LatinFont(10);
    const QFont headingFont = LatinFont(15, true);

    // Folders in order of first appearance, each starting a new block.
    std::vector<QString> folders;
    std::map<QString, std::vector<const WrittenPicture*>> byFolder;
    for (const WrittenPicture& picture : pictures) {
        // A twin drawn at twice the size shows nothing its picture does not: reviewers judge the
        // pictures at the size the game lays them out in.
        if (picture.scale != 1)
            continue;
        const QString folder = FolderOf(picture.path);
        if (!byFolder.count(folder))
            folders.push_back(folder);
        byFolder[folder].push_back(&picture);
    }

    std::vector<Placed> placed;
    std::vector<std::pair<QString, int>> headings;
    int y = kMargin;
    for (const QString& folder : folders) {
        headings.emplace_back(folder, y);
        y += kHeadingHeight;
        int x = kMargin;
        int rowHeight = 0;
        for (const WrittenPicture* picture : byFolder[folder]) {
            const int cellWidth = std::max(
                picture->image.width(),
                static_cast<int>(TextPath(labelFont, NameOf(picture->path)).boundingRect().right()) + 1);
            if (x > kMargin && x + cellWidth > kSheetWidth - kMargin) {
                y += rowHeight + kGap;
                x = kMargin;
                rowHeight = 0;
            }
            placed.push_back({picture, QPoint(x, y)});
            x += cellWidth + kGap;
            rowHeight = std::max(rowHeight, picture->image.height() + kLabelHeight);
        }
        y += rowHeight + 2 * kGap;
    }

    QImage sheet(kSheetWidth, y + kMargin, QImage::Format_RGB32);
    sheet.fill(QColor(0x30, 0x34, 0x40));
    QPainter painter(&sheet);
    // Text goes through outlines like every other text of the generator: rasterising glyphs
    // would leave the font engine in a state that changes later outlines by a fraction of a
    // pixel, and a second run in the same process would no longer give the same bytes.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& [folder, top] : headings)
        painter.fillPath(TextPath(headingFont, folder).translated(kMargin, top + 18),
                         QColor(0xF0, 0xE0, 0xB0));
    for (const Placed& item : placed) {
        const QImage& image = item.picture->image;
        const QRect area(item.at, image.size());
        if (item.picture->keyed) {
            for (int cy = 0; cy < area.height(); cy += 8) {
                for (int cx = 0; cx < area.width(); cx += 8) {
                    const bool dark = ((cx + cy) / 8) % 2 == 0;
                    painter.fillRect(QRect(area.left() + cx, area.top() + cy, std::min(8, area.width() - cx),
                                           std::min(8, area.height() - cy)),
                                     dark ? QColor(0x0B, 0x12, 0x30) : QColor(0x1A, 0x24, 0x4C));
                }
            }
        }
        painter.drawImage(item.at, Revealed(*item.picture));
        painter.fillPath(TextPath(labelFont, NameOf(item.picture->path))
                             .translated(item.at.x(), item.at.y() + image.height() + 11),
                         QColor(0xD8, 0xDC, 0xE8));
    }
    painter.end();
    return sheet;
}

} // namespace assetgen
