/*
 * Builds the question list and the item table of a quiz game from the database and keeps the
 * position, repeats and clock budget that go with them. BuildQuestions fills the list from index
 * 1, either from a prepared round or by level, then rewinds to index 0; NextQuestion steps forward
 * before it reads. RepeatAsked inserts a copy behind the current position, so it belongs between a
 * wrong answer and the next step. The two item builds share RandomList, each overwriting what the
 * other left.
 */
#include "engine/Game.h"

#include "data/VeshDBase.h"
#include "platform/Random.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The value a Medium or Hard question never asks for.
const std::string NoItem = "SSNILSS";

// Takes a random element out of `pool` (not empty) and returns it.
template <typename T> T DrawFrom(std::vector<T>& pool) {
    const size_t i = static_cast<size_t>(Random()) % pool.size();
    T drawn = pool[i];
    // Erasing keeps the rest in order, which BuildSingleColumn and BuildColumnWalk need for the
    // rows they take undrawn.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return drawn;
}

} // namespace

Game::Game(const VeshDBase* dbase) : dbase(dbase) {
    SetStartColumn(1);
    UpdateTimeBudget();
}

int Game::GetTimeMode() {
    UpdateTimeBudget();
    return timeMode;
}

void Game::SetStartColumn(int column) {
    running = 0;
    startColumn = column;
}

void Game::UpdateTimeBudget() {
    // A running game keeps its budget, or the countdown would start over.
    if (running)
        return;
    timeTotal = (gameType == GameType::SelectPath ? 2 : 4) * questionTotal;
    timeLeft = timeTotal;
    // Multiplies before dividing, as 7 / 4 alone would be 1: 31 path questions give 62 seconds,
    // and 62 * 7 / 4 is 108.
    if (timeMode == TimeMode::MediumLimit)
        timeLeft = timeTotal * 7 / 4;
}

int Game::TableColumns() const {
    return std::min(dbase->ColumnCount, MaxColumns);
}

bool Game::HasItem(int column, int row) const {
    return !dbase->GetEntry(column, row).empty();
}

bool Game::IsAskable(int column, int row) const {
    const std::string entry = dbase->GetEntry(column, row);
    return !entry.empty() && entry != NoItem;
}

// Every build draws only among the cells still available and stops when none is left, so it
// ends whatever the database holds; the order of draws (random part, then row order) is kept.
int Game::BuildQuestions() {
    Randomize(static_cast<std::uint32_t>(CurrentTimeSeconds()));
    const int columns = TableColumns();
    int lastColumn = 0;
    for (int c = 1; c <= MaxColumns; ++c) {
        ColumnRowCounts[static_cast<size_t>(c)] = c <= columns ? dbase->GetColumnRows(c) : 0;
        if (ColumnRowCounts[static_cast<size_t>(c)] != 0)
            lastColumn = c;
    }
    questions.fill({});
    earlierAskings.fill(0);
    repeatsQueued = 0;
    repeatedIndex = 0;

    roundKind = preparedKind;
    preparedKind = RoundKind::Classic;
    if (roundKind != RoundKind::Classic) {
        questionTotal = 0;
        // The range checks come before HasItem, so the database is asked only for cells inside the
        // table. The count stops at HardQuestions, which leaves ListRoom space for the repeats.
        for (const Question& q : prepared) {
            if (questionTotal < HardQuestions && q.column >= 1 && q.column <= columns && q.row >= 1 &&
                q.row <= RowCount && HasItem(q.column, q.row))
                questions[static_cast<size_t>(++questionTotal)] = q;
        }
        prepared.clear();
        // A retry in the order the questions were missed would let the player answer by rote.
        if (roundKind == RoundKind::Retry) {
            // Swaps each place from the last down to 2 with one drawn from 1 up to itself, so a
            // question may also stay put.
            for (int i = questionTotal; i > 1; --i)
                std::swap(questions[static_cast<size_t>(i)],
                          questions[static_cast<size_t>(Random() % i + 1)]);
        }
        questionIndex = 0;
        UpdateTimeBudget();
        return questionTotal;
    }

    switch (level) {
    case -1:
    case 0:
        questionTotal = BuildSingleColumn();
        break;
    case 1:
        questionTotal = BuildColumnWalk(lastColumn);
        break;
    case 2:
        questionTotal = BuildRandomPairs();
        break;
    default:
        questionTotal = 0;
        break;
    }
    // Index 0 means nothing is asked yet. The budget follows last because it is computed from
    // questionTotal.
    questionIndex = 0;
    UpdateTimeBudget();
    return questionTotal;
}

int Game::BuildSingleColumn() {
    const int sc = startColumn;
    if (sc < 1 || sc > TableColumns())
        return 0;
    const int wanted = ColumnRowCounts[static_cast<size_t>(sc)];
    if (wanted < 1)
        return 0;
    std::vector<int> rows;
    for (int r = 1; r <= RowCount; ++r) {
        if (HasItem(sc, r))
            rows.push_back(r);
    }
    int k = 1;
    // Stops one short of the wanted count. Should the column count promise 5 where only 3 rows
    // hold text, all 3 are drawn, k ends at 4 and 3 is returned.
    while (k < wanted && !rows.empty())
        questions[static_cast<size_t>(k++)] = {sc, DrawFrom(rows)};
    if (rows.empty())
        return k - 1;
    // The last question is the highest row left over: with a row count equal to the filled
    // rows exactly one is left.
    questions[static_cast<size_t>(wanted)] = {sc, rows.back()};
    return wanted;
}

int Game::BuildColumnWalk(int lastColumn) {
    if (startColumn < 1 || startColumn > TableColumns())
        return 0;
    std::array<bool, MaxColumns + 1> done{};
    int j = startColumn;
    int k = 1;
    while (k <= MediumQuestions && j != 0) {
        // Each column is visited once, so all of its cells are still available here.
        std::vector<int> rows;
        for (int r = 1; r <= RowCount; ++r) {
            if (IsAskable(j, r))
                rows.push_back(r);
        }
        // Draws one fewer than the column's count at random; rows still left follow in row order.
        // A column begun at question 93 can run past it, which the array has room for, and the
        // result is cut to MediumQuestions at the end.
        int draws = std::min(MediumQuestions, ColumnRowCounts[static_cast<size_t>(j)]) - 1;
        for (; draws > 0 && !rows.empty(); --draws)
            questions[static_cast<size_t>(k++)] = {j, DrawFrom(rows)};
        for (int r : rows)
            questions[static_cast<size_t>(k++)] = {j, r};

        // Goes on to the right, and at the end or a visited column falls back to the highest one
        // not visited. With a last column of 5 and start 3 the order is 3, 4, 5, 2, 1; j reaching
        // 0 means none is left.
        done[static_cast<size_t>(j)] = true;
        ++j;
        if (j > lastColumn || done[static_cast<size_t>(j)]) {
            j = lastColumn;
            while (j > 0 && done[static_cast<size_t>(j)])
                --j;
        }
    }
    return std::min(MediumQuestions, k - 1);
}

int Game::BuildRandomPairs() {
    std::vector<Question> cells;
    const int columns = TableColumns();
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= RowCount; ++r) {
            if (IsAskable(c, r))
                cells.push_back({c, r});
        }
    }
    int k = 1;
    while (k <= HardQuestions && !cells.empty()) {
        // Swap-remove: the order of the remaining cells does not matter to a uniform draw.
        const size_t i = static_cast<size_t>(Random()) % cells.size();
        questions[static_cast<size_t>(k++)] = cells[i];
        cells[i] = cells.back();
        cells.pop_back();
    }
    return k - 1;
}

void Game::PrepareRound(std::vector<Question> list, RoundKind kind) {
    prepared = std::move(list);
    preparedKind = kind;
}

std::vector<Game::Question> Game::QuestionsLeft() const {
    std::vector<Question> left;
    for (int i = std::max(questionIndex, 1); questionIndex >= 1 && i <= questionTotal; ++i)
        left.push_back(questions[static_cast<size_t>(i)]);
    return left;
}

bool Game::RepeatAsked() {
    if (roundKind == RoundKind::Classic || questionIndex < 1 || questionIndex > questionTotal ||
        questionIndex == repeatedIndex)
        return false;
    // Counts this asking too: a second repeat holds 2 earlier askings, makes 3 and is not queued
    // again.
    const int askings = earlierAskings[static_cast<size_t>(questionIndex)] + 1;
    if (askings >= MaxAskings || questionTotal + 1 >= static_cast<int>(ListRoom))
        return false;
    // At question 5 of 20 this is 9, after 6, 7 and 8; at 19 of 20 it is 21, a new last place.
    const int at = questionIndex + 1 + std::min(RepeatGap, questionTotal - questionIndex);
    // Moves from the back so nothing is overwritten before it is copied; both arrays shift
    // together to keep each count with its question.
    for (int i = questionTotal; i >= at; --i) {
        questions[static_cast<size_t>(i + 1)] = questions[static_cast<size_t>(i)];
        earlierAskings[static_cast<size_t>(i + 1)] = earlierAskings[static_cast<size_t>(i)];
    }
    questions[static_cast<size_t>(at)] = questions[static_cast<size_t>(questionIndex)];
    earlierAskings[static_cast<size_t>(at)] = askings;
    ++questionTotal;
    ++repeatsQueued;
    repeatedIndex = questionIndex;
    return true;
}

int Game::RepeatsToCome() const {
    int toCome = 0;
    for (int i = questionIndex + 1; i <= questionTotal; ++i)
        toCome += earlierAskings[static_cast<size_t>(i)] > 0 ? 1 : 0;
    return toCome;
}

int Game::NextQuestion(int& column, int& row) {
    // Moves on even past the end: of 10 questions the first call returns 9, the tenth 0 and the
    // eleventh -1.
    ++questionIndex;
    if (questionIndex <= questionTotal) {
        column = questions[static_cast<size_t>(questionIndex)].column;
        row = questions[static_cast<size_t>(questionIndex)].row;
    }
    return questionTotal - questionIndex;
}

// Wipes what a longer earlier list left, so GetItemRow gives 0 there.
void Game::ClearItemsFrom(int n) {
    for (size_t i = static_cast<size_t>(n); i < RandomList.size(); ++i)
        RandomList[i] = {};
}

int Game::BuildSortedItems(int column) {
    int n = 0;
    for (int r = 1; r <= RowCount; ++r) {
        std::string text = dbase->GetEntry(column, r);
        if (!text.empty())
            RandomList[static_cast<size_t>(++n)] = {r, std::move(text)};
    }
    // std::string compares bytes as unsigned characters; stable keeps equal texts in row order.
    std::stable_sort(RandomList.begin() + 1, RandomList.begin() + 1 + n,
                     [](const RandomListEntry& a, const RandomListEntry& b) { return a.text < b.text; });
    ClearItemsFrom(n + 1);
    // The list no longer holds the shuffled column, so a return to it must shuffle anew.
    ShuffledColumn = -9999;
    ShuffledCount = -9999;
    return n;
}

int Game::BuildShuffledItems(int column) {
    if (column == ShuffledColumn)
        return ShuffledCount;
    std::array<int, RowCount + 1> order{};
    for (int p = 1; p <= RowCount; ++p)
        order[static_cast<size_t>(p)] = p;
    // Shuffles all rows before the empty ones are skipped, so the number of draws is 31 whatever
    // the column holds. ShuffleRandom(p) must stay below p, or q would pass the part shuffled so
    // far.
    for (int p = 2; p <= RowCount; ++p) {
        const int q = static_cast<int>(ShuffleRandom(static_cast<std::uint32_t>(p))) + 1;
        std::swap(order[static_cast<size_t>(p)], order[static_cast<size_t>(q)]);
    }
    int n = 0;
    for (int p = 1; p <= RowCount; ++p) {
        const int r = order[static_cast<size_t>(p)];
        std::string text = dbase->GetEntry(column, r);
        if (!text.empty())
            RandomList[static_cast<size_t>(++n)] = {r, std::move(text)};
    }
    ClearItemsFrom(n + 1);
    ShuffledColumn = column;
    ShuffledCount = n;
    return n;
}

int Game::GetItemRow(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= RandomList.size())
        return 0;
    return RandomList[static_cast<size_t>(i)].row;
}
