#pragma once
// The file formats the game loads, written by our own code: 24-bit BMP, baseline JPEG through
// libjpeg, and 16-bit PCM WAVE. Each encoder returns the file's bytes; WriteFile stores them.

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

namespace assetgen {

/// A 24-bit, bottom-up BMP with rows padded to four bytes; alpha is dropped.
std::string EncodeBmp24(const QImage& image);

/// A baseline JPEG at the given quality (1-100), full-resolution chroma, no time stamps.
std::string EncodeJpeg(const QImage& image, int quality);

/// 16-bit PCM WAVE; `samples` holds frames of `channels` interleaved samples.
std::string EncodeWav16(const std::vector<std::int16_t>& samples, int channels, int sampleRate);

/// Writes bytes to a file, creating its folders; throws std::runtime_error naming the file.
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace assetgen
