#include "platform/TStringList.h"

#include "platform/Exceptions.h"

#include <algorithm>

const std::string& TStringList::Line(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError::OutOfBounds(index);
    return lines_[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const std::string& text) {
    if (index < 0 || index >= Count())
        throw EStringListError::OutOfBounds(index);
    lines_[static_cast<size_t>(index)] = text;
}

void TStringList::Insert(int index, const std::string& text) {
    if (index < 0 || index > Count())
        throw EStringListError::OutOfBounds(index);
    lines_.insert(lines_.begin() + index, text);
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count())
        throw EStringListError::OutOfBounds(index);
    lines_.erase(lines_.begin() + index);
}

int TStringList::Add(const std::string& text) {
    lines_.push_back(text);
    return Count() - 1;
}

namespace {

// Windows-1252 lower case of one byte: ASCII, the Latin-1 letters and the few letters of the
// 0x80..0x9F block that have a case pair.
unsigned char FoldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A:
        return 0x9A; // S caron
    case 0x8C:
        return 0x9C; // OE
    case 0x8E:
        return 0x9E; // Z caron
    case 0x9F:
        return 0xFF; // Y diaeresis
    default:
        return c;
    }
}

} // namespace

int CompareTextIgnoringCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = FoldCase(static_cast<unsigned char>(a[i]));
        unsigned char y = FoldCase(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void TStringList::Sort() {
    std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) {
        return CompareTextIgnoringCase(a, b) < 0;
    });
}
