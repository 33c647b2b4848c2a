/*
 * Builds loading, saving and appending out of the virtual calls that a concrete list supplies, so
 * lines are split and joined alike whatever holds them.
 */
#include "platform/TStrings.h"

#include "platform/Exceptions.h"
#include "platform/TextFile.h"

#include <vector>

int TStrings::Add(const std::string& text) {
    int index = Count();
    Insert(index, text);
    return index;
}

void TStrings::LoadFromFile(const std::string& fileName) {
    // The file is read and decoded before SetText clears anything, so a failed read leaves the old
    // lines in place.
    SetText(DecodeTextFile(ReadWholeFile(fileName)));
}

void TStrings::SaveToFile(const std::string& fileName) const {
    WriteFileAtomic(fileName, Text());
}

std::string TStrings::Text() const {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        lines.push_back(Get(i));
    return JoinTextLines(lines);
}

void TStrings::CheckIndex(int index, int limit) {
    if (index < 0 || index >= limit)
        throw EStringListError::OutOfBounds(index);
}

void TStrings::SetText(const std::string& text) {
    Clear();
    for (auto& line : SplitTextLines(text))
        Add(line);
}
