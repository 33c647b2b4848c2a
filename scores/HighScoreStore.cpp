#include "scores/HighScoreStore.h"

#include "platform/Exceptions.h"
#include "platform/Paths.h"

#include <cassert>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr int kPlaces = 9;

// The points of a "points=name" entry; 0 when they are not a number.
int EntryPoints(const std::string& entry) {
    return DecimalToInt(TExtStrList::GetField(entry, 1));
}

bool FileIsAbsent(const std::string& fileName) {
    std::error_code error;
    return std::filesystem::status(ResolvePath(fileName), error).type() ==
           std::filesystem::file_type::not_found;
}

} // namespace

HighScoreStore::HighScoreStore(std::string fileName) : fileName_(std::move(fileName)) {
    try {
        allScores.LoadFromFile(fileName_);
    } catch (const EFOpenError& error) {
        allScores.Clear();
        if (!FileIsAbsent(fileName_))
            loadError = error.Message();
    }
}

void HighScoreStore::PrepareTable(int gameType, int level, int timeMode, int column, bool separateScores) {
    assert(level >= 0 && level <= 2 && "PrepareTable needs level 0, 1 or 2: Tutorial games keep no scores");
    assert(timeMode >= 0 && timeMode <= 2 && "PrepareTable needs time mode 0, 1 or 2");
    this->gameType = gameType;
    this->level = level;
    this->timeMode = timeMode;
    this->column = level == 0 && separateScores ? column : 0;

    keyPrefix =
        "L" + std::to_string(level) + "G" + std::to_string(gameType) + "C" + PadNumber("000", this->column);
    timeKeyPrefix = keyPrefix + "T" + std::to_string(timeMode);
    for (int t = 0; t < 3; ++t)
        LoadTimeList(timeLists[static_cast<size_t>(t)], keyPrefix + "T" + std::to_string(t));
    currentList = &timeLists.at(static_cast<size_t>(timeMode));

    entryThreshold = currentList->Count() >= kPlaces ? EntryPoints(currentList->Line(kPlaces - 1)) : 0;
}

void HighScoreStore::LoadTimeList(TExtStrList& list, const std::string& prefix) const {
    list.Clear();
    for (int rank = 0; rank < kPlaces; ++rank) {
        const int line = allScores.FindKeyLine(prefix + "R" + PadNumber("00", rank), 0);
        if (line < 0)
            break;
        list.Add(allScores.GetLineField(line, 2) + "=" + allScores.GetLineField(line, 3));
    }
}

bool HighScoreStore::SubmitScore(int points, int timeBonus, int questionCount) {
    score = points;
    if (timeMode != 0 && score >= questionCount - questionCount / 10)
        score += timeMode == 2 ? timeBonus : timeBonus / 2;

    // A score of 0 never enters, even when a hand-edited file holds a negative ninth place: the
    // window's reset call passes 0 and must not open the name entry.
    if (score <= entryThreshold || score <= 0) {
        scoreText.clear();
        return false;
    }
    scoreText = std::to_string(score);

    // The group keeps nine places even when "curScore" cannot be written, so that a later
    // ConfirmName never writes a tenth rank into the table.
    auto keepNinePlaces = [this] {
        if (currentList->Count() > kPlaces)
            currentList->Delete(kPlaces);
    };
    try {
        InsertRanked(scoreText + "=............");
    } catch (...) {
        keepNinePlaces();
        throw;
    }
    keepNinePlaces();
    return true;
}

void HighScoreStore::InsertRanked(const std::string& entry) {
    int place = 0;
    while (place < currentList->Count() && EntryPoints(currentList->Line(place)) >= score)
        ++place;
    currentList->Insert(place, entry);
    newRank = place;
    if (!keepCurrentScoreFile_)
        currentList->SaveToFile(CurrentScoreFileName);
}

void HighScoreStore::ConfirmName(const std::string& name) {
    assert(!scoreText.empty() && "ConfirmName needs a score that entered the table");
    if (scoreText.empty())
        return;
    // A pasted name may hold line breaks, which would split the entry, or 0 bytes, which no
    // name shows: both become blanks.
    std::string storable = name;
    for (char& c : storable) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    currentList->Put(newRank, scoreText + "=" + TExtStrList::EscapeValue(storable));
    // Each rank line is written whole: an entry that moves to another rank takes nothing of the
    // line it lands on (the further fields of a hand-edited line, the tail of an unescaped "=").
    for (int rank = 0; rank < currentList->Count(); ++rank) {
        const std::string key = timeKeyPrefix + "R" + PadNumber("00", rank);
        std::string points;
        std::string escapedName;
        TExtStrList::SplitAtFirst(currentList->Line(rank), '=', points, escapedName);
        const std::string line = key + "=" + points + "=" + escapedName;
        const int index = allScores.FindKeyLine(key, 0);
        if (index < 0)
            allScores.Add(line);
        else
            allScores.Put(index, line);
    }
}

void HighScoreStore::Save() {
    if (!loadError.empty() || keepFile_)
        return;
    allScores.Sort();
    allScores.SaveToFile(fileName_);
}

bool HighScoreStore::SplitPlace(int timeMode, int place, std::string& points, std::string& name) const {
    const TExtStrList& list = timeLists.at(static_cast<size_t>(timeMode));
    if (place < 1 || place > list.Count())
        return false;
    TExtStrList::SplitAtFirst(list.Line(place - 1), '=', points, name);
    return true;
}

std::string HighScoreStore::PlacePoints(int timeMode, int place) const {
    std::string points;
    std::string name;
    return SplitPlace(timeMode, place, points, name) ? points : "0";
}

std::string HighScoreStore::PlaceName(int timeMode, int place) const {
    std::string points;
    std::string name;
    return SplitPlace(timeMode, place, points, name) ? TExtStrList::UnescapeValue(name) : "  ---    ";
}
