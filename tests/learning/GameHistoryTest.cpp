// The earlier games the review lists: which games of the record are listed and in what order,
// what each summary counts, how the list names a game, one game read back whole, and how the
// reads fare with a record that is missing, unusable or locked by another program.

#include "learning/GameHistory.h"

#include "platform/Texts.h"
#include "support/Database.h"
#include "support/TempFolder.h"
#include "support/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

void PrintTo(const GameSummary& game, std::ostream* out) {
    *out << "{id " << game.id << ", at " << game.startedAt << ", level " << game.start.level << ", type "
         << game.start.gameType << ", " << game.start.startColumn << ", kind "
         << static_cast<int>(game.start.kind) << ", " << game.wrongAnswers << " wrong, " << game.notReached
         << " not reached}";
}

namespace {

namespace fs = std::filesystem;
using testing_support::Database;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// 2026-12-17 01:30:00 UTC.
constexpr std::int64_t December17 = 1797471000;
constexpr const char* Record = "daten/progress.db";

// A game as the tests put it into the record.
struct GamePlan {
    GameStart start;
    int rights = 0;
    int wrongs = 0;
    int notReached = 0;
    bool ended = true;
};

// Puts the games into a new record, one a minute from December17 on, each answer a second after
// the one before (the wrong ones first); returns the summaries the list should show of them
// (all, oldest first: the games left before their first answer and those still running included).
std::vector<GameSummary> MakeGames(const std::vector<GamePlan>& games) {
    AnswerLog log;
    if (log.Open() != AnswerLog::Opened::Created)
        throw std::runtime_error("cannot make a record: " + log.LastError());
    std::vector<GameSummary> made;
    for (size_t g = 0; g < games.size(); ++g) {
        const GamePlan& plan = games[g];
        const std::int64_t at = December17 + 60 * static_cast<std::int64_t>(g);
        GameSummary& summary = made.emplace_back();
        summary.id = log.BeginGame(plan.start, at);
        summary.startedAt = at;
        summary.start = plan.start;
        summary.wrongAnswers = plan.wrongs;
        summary.notReached = plan.notReached;
        for (int a = 0; a < plan.wrongs + plan.rights; ++a) {
            const bool right = a >= plan.wrongs;
            const int asked = a % 32 + 1;
            if (!log.RecordAnswer(summary.id,
                                  {plan.start.startColumn, asked, right ? asked : asked % 32 + 1, right,
                                   900 + a, plan.start.level, plan.start.gameType},
                                  at + a + 1))
                throw std::runtime_error(log.LastError());
        }
        std::vector<Unanswered> notReached;
        for (int n = 0; n < plan.notReached; ++n)
            notReached.push_back({plan.start.startColumn, 32 - n});
        if (plan.ended && !log.EndGame(summary.id, plan.rights, plan.rights + plan.wrongs + plan.notReached,
                                       plan.notReached ? GameEnd::TimeUp : GameEnd::LastAnswer, notReached))
            throw std::runtime_error(log.LastError());
    }
    return made;
}

std::vector<GameSummary> Recent(int count) {
    std::string error = "not cleared";
    std::vector<GameSummary> games = RecentGames(Record, count, error);
    EXPECT_EQ(error, "");
    return games;
}

std::vector<std::int64_t> Ids(const std::vector<GameSummary>& games) {
    std::vector<std::int64_t> ids;
    for (const GameSummary& game : games)
        ids.push_back(game.id);
    return ids;
}

// Thirty games: every seventh left before its first answer (listed never), the last one still
// running (listed once it has ended), one timed out before its first answer (listed: it has
// questions to review), rounds of each kind, and mistakes from none to three.
TEST(GameHistory, ListsTheLastEndedGamesWithSomethingToReviewNewestFirst) {
    TempFolder folder;
    std::vector<GamePlan> plans;
    for (int g = 0; g < 30; ++g) {
        GamePlan& plan = plans.emplace_back();
        const GameKind kinds[] = {GameKind::Game, GameKind::Retry, GameKind::Review};
        plan.start = {g % 3, g % 2, g % 3, g % 2 ? "Planets" : "Hebrew Letters", kinds[g % 3]};
        plan.rights = 2;
        plan.wrongs = g % 4;
        if (g % 7 == 3)
            plan.rights = plan.wrongs = 0;
        if (g == 12) {
            plan.rights = plan.wrongs = 0;
            plan.notReached = 2;
        }
        if (g == 20)
            plan.notReached = 3;
        plan.ended = g != 29;
    }
    const std::vector<GameSummary> made = MakeGames(plans);
    std::vector<GameSummary> listed;
    for (size_t g = made.size(); g-- > 0;) {
        if (g % 7 != 3 && g != 29)
            listed.push_back(made[g]);
    }
    ASSERT_EQ(listed.size(), 25u);

    EXPECT_EQ(Recent(100), listed);
    EXPECT_EQ(Recent(20), std::vector<GameSummary>(listed.begin(), listed.begin() + 20));
    EXPECT_EQ(Ids(Recent(1)), std::vector<std::int64_t>{made[28].id});
    EXPECT_TRUE(Recent(0).empty());

    // The running game ends (the next start of a killed run does this): now it is the newest.
    {
        AnswerLog log;
        ASSERT_EQ(log.Open(), AnswerLog::Opened::Existing);
        ASSERT_EQ(log.EndRunningGames(), 1);
    }
    EXPECT_EQ(Ids(Recent(2)), (std::vector<std::int64_t>{made[29].id, made[28].id}));
}

TEST(GameHistory, TheListNamesEachGameByItsLocalStartLevelTypeColumnAndMistakes) {
    const testing_support::ScopedTimeZone berlin(testing_support::BerlinZone);
    GameSummary game;
    game.startedAt = December17; // 02:30 in Berlin
    const auto with = [&](GameStart start, int wrong, int notReached = 0) {
        GameSummary summary = game;
        summary.start = std::move(start);
        summary.wrongAnswers = wrong;
        summary.notReached = notReached;
        return summary;
    };
    const struct {
        GameSummary game;
        const char* text;
    } cases[] = {
        {with({0, 0, 0, "Hebrew Letters"}, 3),
         "2026-12-17 02:30 \xB7 Easy \xB7 Select Path \xB7 Hebrew Letters \xB7 3 mistakes"},
        {with({1, 1, 2, "Tarot", GameKind::Retry}, 1),
         "2026-12-17 02:30 \xB7 Medium \xB7 Select Item \xB7 Retry \xB7 Tarot \xB7 1 mistake"},
        {with({2, 0, 0, "Planets", GameKind::Review}, 0, 21),
         "2026-12-17 02:30 \xB7 Hard \xB7 Select Path \xB7 Review \xB7 Planets \xB7 0 mistakes, 21 not "
         "reached"},
        // Windows-1252 column names pass unchanged; numbers this version does not know stay numbers.
        {with({7, 4, 0, "Divine Names \xE9"}, 2),
         "2026-12-17 02:30 \xB7 Level 7 \xB7 Game type 4 \xB7 Divine Names \xE9 \xB7 2 mistakes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SummaryText(c.game), c.text);

    // A game of the recorder, known to the record or not yet.
    PlayedGame played;
    played.startedAt = December17 + 3600;
    played.start = {1, 0, 1, "Tarot", GameKind::Retry};
    played.answers = {{"Tarot", 11, 12, false, 900, 1, 0},
                      {"Tarot", 12, 12, true, 800, 1, 0},
                      {"Tarot", 13, 11, false, 700, 1, 0}};
    played.notReached = {{"Tarot", 14}};
    EXPECT_EQ(SummaryOf(played, 0), (GameSummary{0, December17 + 3600, played.start, 2, 1}));
    EXPECT_EQ(SummaryOf(played, 42).id, 42);
    EXPECT_EQ(
        SummaryText(SummaryOf(played, 0)),
        "2026-12-17 03:30 \xB7 Medium \xB7 Select Path \xB7 Retry \xB7 Tarot \xB7 2 mistakes, 1 not reached");
}

TEST(GameHistory, TheListTakesTheInstalledTranslationsAndKeepsTheColumnNameAsItIs) {
    const testing_support::ScopedTimeZone berlin(testing_support::BerlinZone);
    texts::SetTranslator([](const char* context, const char* source) {
        const std::map<std::pair<std::string, std::string>, std::string> known = {
            {{"AnswerLog", "Medium"}, "Mittel"},
            {{"AnswerLog", "Select Item"}, "Eintrag w\xE4hlen"},
            {{"GameHistory", "Retry"}, "Wiederholung"},
            {{"GameHistory", "%1 mistake"}, "ein Fehler"},
            {{"GameHistory", "%1, %2 not reached"}, "%1, %2 nicht erreicht"},
            {{"GameHistory", "%1 · %2"}, "%1 | %2"}};
        const auto found = known.find({context, source});
        return found == known.end() ? std::string(source) : found->second;
    });
    GameSummary game;
    game.startedAt = December17;
    game.start = {1, 1, 2, "Names %1 %2", GameKind::Retry};
    game.wrongAnswers = 1;
    game.notReached = 3;
    const std::string translated = SummaryText(game);
    texts::SetTranslator({});
    EXPECT_EQ(translated, "2026-12-17 02:30 | Mittel | Eintrag w\xE4hlen | Wiederholung | Names %1 %2 | ein "
                          "Fehler, 3 nicht erreicht");
    EXPECT_EQ(SummaryText(game), "2026-12-17 02:30 \xB7 Medium \xB7 Select Item \xB7 Retry \xB7 Names %1 %2 "
                                 "\xB7 1 mistake, 3 not reached");
}

TEST(GameHistory, AGameIsReadBackWholeByItsId) {
    TempFolder folder;
    const std::vector<GameSummary> made =
        MakeGames({{{0, 0, 0, "Planets"}, 3, 1, 0}, {{1, 1, 2, "Tarot", GameKind::Retry}, 2, 2, 3}});
    std::string error = "not cleared";
    const std::optional<RecordedGame> game = GameById(Record, made[1].id, error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->id, made[1].id);
    EXPECT_EQ(game->startedAt, December17 + 60);
    EXPECT_EQ(game->start, (GameStart{1, 1, 2, "Tarot", GameKind::Retry}));
    EXPECT_EQ(game->points, 2);
    EXPECT_EQ(game->questionCount, 7);
    EXPECT_EQ(game->ending, GameEnd::TimeUp);
    ASSERT_EQ(game->answers.size(), 4u);
    for (size_t a = 0; a < game->answers.size(); ++a) {
        const RecordedAnswer& answer = game->answers[a];
        const int asked = static_cast<int>(a) + 1;
        EXPECT_EQ(answer.time, December17 + 60 + asked) << "in the order given";
        EXPECT_EQ(answer.answer, (Answer{"Tarot", asked, a < 2 ? asked + 1 : asked, a >= 2,
                                         900 + static_cast<int>(a), 1, 1}));
    }
    EXPECT_EQ(game->notReached, (std::vector<Unanswered>{{"Tarot", 32}, {"Tarot", 31}, {"Tarot", 30}}));

    EXPECT_EQ(GameById(Record, made[0].id, error).value().answers.size(), 4u);
    EXPECT_FALSE(GameById(Record, made[1].id + 1, error).has_value());
    EXPECT_EQ(error, "") << "no such game is no failure";
}

// Another program holds the record's write lock with changes of its own not yet committed (as
// the game's own record thread does while it writes): both reads go on, and see what is committed.
TEST(GameHistory, ARecordLockedByAWriterIsStillRead) {
    TempFolder folder;
    const std::vector<GameSummary> made =
        MakeGames({{{0, 0, 0, "Planets"}, 1, 2}, {{0, 0, 0, "Planets"}, 0, 1}});
    for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(begin);
        Database other(Record);
        other.Exec(begin);
        other.Exec("UPDATE answer SET correct = 1");
        other.Exec("INSERT INTO game (startedAt, level, gameType, timeMode, startColumn, ending) "
                   "VALUES (1797480000, 0, 0, 0, 'Planets', 'last answer')");
        other.Exec("INSERT INTO answer (answeredAt, game, columnName, asked, chosen, correct, milliseconds, "
                   "level, gameType) VALUES (1797480001, last_insert_rowid(), 'Planets', 1, 2, 0, 5, 0, 0)");
        EXPECT_EQ(Recent(20), (std::vector<GameSummary>{made[1], made[0]}));
        std::string error;
        const std::optional<RecordedGame> game = GameById(Record, made[0].id, error);
        EXPECT_EQ(error, "");
        ASSERT_TRUE(game.has_value());
        EXPECT_FALSE(game->answers[0].answer.right) << "the uncommitted change is not seen";
        other.Exec("ROLLBACK");
    }
}

// No record yet is the usual start, not a failure: an empty list and no message. A record that
// cannot be read says why, and neither read changes a thing.
TEST(GameHistory, AMissingRecordListsNothingQuietlyAndAnUnusableOneSaysWhy) {
    const struct {
        const char* name;
        std::function<void()> make;
        const char* error; // words the message holds; nullptr: no message
    } cases[] = {
        {"no folder", [] {}, nullptr},
        {"no file", [] { fs::create_directory("daten"); }, nullptr},
        {"not a database", [] { WriteBytes(Record, "this is not a database, just some text"); },
         "is not a record of answers"},
        {"another database",
         [] {
             fs::create_directory("daten");
             Database(Record).Exec("CREATE TABLE other (x)");
         },
         "is not a record of answers"},
        {"a folder", [] { fs::create_directories(Record); }, "not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make();
        const auto before = fs::exists(Record) && fs::is_regular_file(Record) ? fs::file_size(Record) : 0;
        std::string error = "not cleared";
        EXPECT_TRUE(RecentGames(Record, 20, error).empty());
        std::string byId = "not cleared";
        EXPECT_FALSE(GameById(Record, 1, byId).has_value());
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find(Record), std::string::npos) << "names the file: " << error;
            EXPECT_NE(byId.find(c.error), std::string::npos) << byId;
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(byId, "");
            EXPECT_FALSE(fs::exists(Record)) << "reading makes no record";
        }
        if (fs::is_regular_file(Record)) {
            EXPECT_EQ(fs::file_size(Record), before);
        }
    }
}

} // namespace
