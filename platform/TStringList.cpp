/*
 * Keeps the lines in one vector and puts the inherited range check in front of every access by
 * index, since the vector's own operators and iterators check nothing.
 */
#include "platform/TStringList.h"

#include "platform/Win1252.h"

#include <algorithm>

const std::string& TStringList::Line(int index) const {
    CheckIndex(index, Count());
    return lines_[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const std::string& text) {
    CheckIndex(index, Count());
    lines_[static_cast<size_t>(index)] = text;
}

void TStringList::Insert(int index, const std::string& text) {
    // The end position is allowed here: with 3 lines, indexes 0 to 3 pass and 3 appends.
    CheckIndex(index, Count() + 1);
    lines_.insert(lines_.begin() + index, text);
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count());
    lines_.erase(lines_.begin() + index);
}

int TStringList::Add(const std::string& text) {
    lines_.push_back(text);
    return Count() - 1;
}

void TStringList::Sort() {
    std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) {
        return CompareIgnoringCase(a, b, Folding::Win1252) < 0;
    });
}
