#pragma once
// The player's earlier games as the review lists them: a summary of each of the last games,
// newest first, and one game with its answers once the player picks it. Both read the record
// through a read-only connection of their own, on any thread: the record is kept in WAL mode,
// so the game's own writes (on the record's thread) never block them. Plain C++, no Qt.

#include "learning/AnswerLog.h"
#include "learning/GameRecorder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// How many games the review lists.
inline constexpr int RecentGameCount = 20;

/// A game as the list of earlier games names it.
struct GameSummary {
    std::int64_t id = 0;        ///< in the record; 0 for a game the record does not hold yet
    std::int64_t startedAt = 0; ///< seconds since 1970-01-01 UTC
    GameStart start;
    int wrongAnswers = 0;
    int notReached = 0; ///< questions the clock did not let the player reach

    bool operator==(const GameSummary&) const = default;
};

/// The last `count` ended games of the record at `recordPath` (a path of this system) that have an
/// answer or a question not reached, newest first: a game left before its first answer has
/// nothing to review. Without a record there (the first game makes it) the list is empty and
/// `error` stays empty; a record that cannot be read gives an empty list and `error` says why.
std::vector<GameSummary> RecentGames(const std::string& recordPath, int count, std::string& error);

/// The game `id` of the record at `recordPath`, with its answers and the questions it did not
/// reach; nothing when the record has no such game (`error` empty) or cannot be read (`error`
/// says why).
std::optional<RecordedGame> GameById(const std::string& recordPath, std::int64_t id, std::string& error);

/// The summary of a game the recorder holds, known to the record by `id` (0: not yet).
GameSummary SummaryOf(const PlayedGame& game, std::int64_t id);

/// How the list names a game, in Windows-1252 like all game text: the local time it started, its
/// level, game type, start column and mistakes, "2026-12-15 14:02 · Easy · Select Path · Hebrew
/// Letters · 3 mistakes". Retry and review rounds say "Retry" or "Review" after the game type;
/// after a time-out the questions not reached follow the mistakes ("0 mistakes, 21 not reached").
std::string SummaryText(const GameSummary& game);
