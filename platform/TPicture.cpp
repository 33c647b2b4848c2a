/*
 * Holds one graphic at a time and tells its listener when that graphic is replaced or reports a
 * change of its own. Loading chooses the class by file extension; replacements pass through Take,
 * which hooks the new graphic's OnChange and then announces it.
 */
#include "platform/TPicture.h"

#include "platform/Exceptions.h"
#include "platform/TJPEGImage.h"
#include "platform/Win1252.h"
#include "platform/Texts.h"

#include <algorithm>

namespace {

// Returns the extension with its dot, or an empty string. A dot before the last slash belongs to a
// folder: "a.b/Pic.JPG" gives ".jpg", "a.b/Pic" gives "".
std::string LowerExtension(const std::string& fileName) {
    const size_t dot = fileName.find_last_of('.');
    const size_t slash = fileName.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = fileName.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(FoldCase(c, Folding::Ascii)); });
    return extension;
}

} // namespace

void TPicture::LoadFromFile(const std::string& fileName) {
    const std::string extension = LowerExtension(fileName);
    std::unique_ptr<TGraphic> graphic;
    if (extension == ".bmp")
        graphic = std::make_unique<TBitmap>();
    else if (extension == ".jpg" || extension == ".jpeg")
        graphic = std::make_unique<TJPEGImage>();
    else
        throw EFOpenError::ForFile(
            fileName,
            texts::Fill(texts::Tr("Exceptions", "Unknown picture file extension (%1)"), {extension}));
    // Loading comes before Take, so an exception leaves the held picture in place.
    graphic->LoadFromFile(fileName);
    Take(std::move(graphic));
}

void TPicture::Assign(const TGraphic* graphic) {
    if (!graphic) {
        Take(nullptr);
        return;
    }
    auto copy = std::make_unique<TBitmap>();
    // Copied before Take destroys the old graphic, so assigning the picture's own Graphic() works.
    copy->Assign(*graphic);
    Take(std::move(copy));
}

TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get()))
        return bitmap;
    Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(graphic_.get());
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (graphic_)
        graphic_->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::Changed() {
    if (OnChange)
        OnChange();
}
