#pragma once
// The picture reference of an item: a category word ("heb", "hebw", "astro", "assiah",
// "misc") followed by picture numbers, each after a ":" or "+" ("heb:11+23").

#include <optional>
#include <string>
#include <vector>

struct PictureRef {
    std::string category;
    /// The numbers in order; a part that is not a decimal integer is empty and keeps its place.
    std::vector<std::optional<int>> numbers;
};

/// Splits a picture reference. A reference shorter than three characters, or one without any
/// separator, names no picture (no numbers).
PictureRef ParsePictureRef(const std::string& reference);
