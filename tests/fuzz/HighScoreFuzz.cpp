// The high-score file on arbitrary bytes, then a few games on the prepared table: ranking keeps
// nine places, a confirmed group is written rank line by rank line, whole, and what is saved
// loads again line for line.

#include "FuzzSupport.h"

#include "scores/HighScoreStore.h"

#include <string>

namespace {

void CheckPreparedGroups(const HighScoreStore& store) {
    for (int t = 0; t < 3; ++t) {
        const int count = store.timeLists[static_cast<size_t>(t)].Count();
        FUZZ_CHECK(count <= 9);
        for (int place = 0; place <= 10; ++place) {
            const std::string points = store.PlacePoints(t, place);
            const std::string name = store.PlaceName(t, place);
            if (place < 1 || place > count)
                FUZZ_CHECK(points == "0" && name == "  ---    ");
        }
    }
}

// Whether every line of the current group is one the game could have written: its points hold
// no "=" and no backslash. An entry is split at its first "=", escapes not considered, so points
// that hold an escape may read back split at another place. Only such a group can read back
// exactly as it was written.
bool GroupIsWellFormed(const HighScoreStore& store) {
    for (int rank = 0; rank < 9; ++rank) {
        const int index = store.allScores.FindKeyLine(store.timeKeyPrefix + "R" + PadNumber("00", rank), 0);
        if (index < 0)
            continue;
        if (TExtStrList::GetField(store.allScores.Line(index), 2).find_first_of("=\\") != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkFolder::Enter();
    fuzz::Input input(data, size);
    const int games = input.Int(1, 3);
    struct Game {
        int gameType, level, timeMode, column, points, timeBonus, questionCount;
        bool separate, confirm;
        std::string name;
    } plays[3];
    for (int g = 0; g < games; ++g) {
        Game& p = plays[g];
        p.gameType = input.Int(0, 1);
        p.level = input.Int(0, 2);
        p.timeMode = input.Int(0, 2);
        p.column = input.Int(0, 21);
        p.separate = input.Bool();
        p.points = input.Int(0, 200);
        p.timeBonus = input.Int(0, 255);
        p.questionCount = input.Int(0, 160);
        p.confirm = input.Bool();
        // The name field holds up to 20 characters, each one byte of Windows-1252.
        p.name = input.Text(20);
    }
    fuzz::WriteFile("daten/hiScore.txt", input.Rest());

    HighScoreStore store;
    FUZZ_CHECK(store.loadError.empty());
    for (int g = 0; g < games; ++g) {
        const Game& p = plays[g];
        store.PrepareTable(p.gameType, p.level, p.timeMode, p.column, p.separate);
        CheckPreparedGroups(store);
        FUZZ_CHECK(!store.SubmitScore(0, 0, p.questionCount) && store.scoreText.empty());

        const bool entered = store.SubmitScore(p.points, p.timeBonus, p.questionCount);
        FUZZ_CHECK(store.currentList->Count() <= 9);
        if (!entered) {
            FUZZ_CHECK(store.scoreText.empty());
            continue;
        }
        FUZZ_CHECK(store.score > 0 && store.score > store.entryThreshold);
        FUZZ_CHECK(store.scoreText == std::to_string(store.score));
        FUZZ_CHECK(store.newRank >= 0 && store.newRank < store.currentList->Count());
        FUZZ_CHECK(store.currentList->Line(store.newRank) == store.scoreText + "=............");
        if (!p.confirm)
            continue;
        const bool wellFormed = GroupIsWellFormed(store);
        const int linesBefore = store.allScores.Count();
        store.ConfirmName(p.name);
        FUZZ_CHECK(store.PlaceName(p.timeMode, store.newRank + 1).size() <= p.name.size());
        // Each rank line is the key and the entry, whole: nothing of the line it replaced stays.
        int added = 0;
        for (int rank = 0; rank < store.currentList->Count(); ++rank) {
            const std::string key = store.timeKeyPrefix + "R" + PadNumber("00", rank);
            const int index = store.allScores.FindKeyLine(key, 0);
            FUZZ_CHECK(index >= 0 &&
                       store.allScores.Line(index) == key + "=" + store.currentList->Line(rank));
            added += index >= linesBefore ? 1 : 0;
        }
        FUZZ_CHECK(store.allScores.Count() == linesBefore + added);

        if (!wellFormed)
            continue;
        // The confirmed group reads back from the table as it stands (ranks behind a gap in
        // the file may follow it).
        TExtStrList group;
        store.LoadTimeList(group, store.timeKeyPrefix);
        FUZZ_CHECK(group.Count() >= store.currentList->Count());
        for (int i = 0; i < store.currentList->Count(); ++i)
            FUZZ_CHECK(group.Line(i) == store.currentList->Line(i));
    }

    store.Save();
    // A first line that itself begins with the UTF-8 mark's three characters in Windows-1252
    // (only from a marked file that spelled them out) is taken for a mark when read again.
    if (fuzz::ReadFile("daten/hiScore.txt").starts_with("\xEF\xBB\xBF"))
        return 0;
    const HighScoreStore reloaded;
    FUZZ_CHECK(reloaded.loadError.empty());
    FUZZ_CHECK(reloaded.allScores.Count() == store.allScores.Count());
    for (int i = 0; i < store.allScores.Count(); ++i)
        FUZZ_CHECK(reloaded.allScores.Line(i) == store.allScores.Line(i));
    return 0;
}
