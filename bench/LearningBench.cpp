// Budget: with a year's record of a million answers over 400 cards, a review round is planned in
// under 20 ms and the progress window's data read well within its 150 ms. Recording one answer as the game
// does it (through the recorder, on the interface thread) takes a median under 1 ms and a 99th percentile
// under 5 ms, also when the record already holds a million answers, and under 5 ms while another program
// holds the record locked; opening such a record (with its quick check) runs on the record's own thread.
// Exporting the year's million answers as CSV takes under 10 s and less than 50 MB above what the
// process held before. The review's list of the last 20 games, read beside the year's million
// answers through a connection of its own, takes under 50 ms.
#include "YearOfAnswers.h"
#include "learning/AnswerLog.h"
#include "learning/CsvExport.h"
#include "learning/GameHistory.h"
#include "learning/GameRecorder.h"
#include "learning/ReviewPlan.h"
#include "learning/Schedule.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <stdexcept>

namespace {

constexpr int FilledAnswers = 1000000;

Answer SomeAnswer(int i) {
    return {"Planets", i % 32 + 1, (i * 7) % 32 + 1, i % 3 == 0, 800 + i % 5000, 2, 1};
}

// Makes a folder the working folder while it lives.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : back_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(back_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path back_;
};

// A record with one game of a million answers, made once in a folder of its own; the folder is
// the working folder only while a benchmark uses it.
struct FilledRecord {
    std::filesystem::path folder;
    double fillSeconds = 0;
    std::int64_t game = 0;
};

const FilledRecord& Filled() {
    static const std::unique_ptr<testing_support::TempFolder> holder = [] {
        auto folder = std::make_unique<testing_support::TempFolder>();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        return folder;
    }();
    static const FilledRecord record = [] {
        FilledRecord made;
        made.folder = holder->Path();
        const InFolder in(made.folder);
        {
            AnswerLog log;
            if (log.Open() != AnswerLog::Opened::Created)
                throw std::runtime_error(log.LastError());
            made.game = log.BeginGame({2, 1, 0, "Planets"});
        }
        const auto start = std::chrono::steady_clock::now();
        sqlite3* db = nullptr;
        sqlite3_open("daten/progress.db", &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO answer (answeredAt, game, columnName, asked, chosen, correct, "
                           "milliseconds, level, gameType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        for (int i = 0; i < FilledAnswers; ++i) {
            const Answer a = SomeAnswer(i);
            sqlite3_bind_int64(insert, 1, 1797471000 + i);
            sqlite3_bind_int64(insert, 2, made.game);
            sqlite3_bind_text(insert, 3, a.column.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 4, a.asked);
            sqlite3_bind_int(insert, 5, a.chosen);
            sqlite3_bind_int(insert, 6, a.right);
            sqlite3_bind_int(insert, 7, a.milliseconds);
            sqlite3_bind_int(insert, 8, a.level);
            sqlite3_bind_int(insert, 9, a.gameType);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_close(db);
        made.fillSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return made;
    }();
    return record;
}

void RecordOneAnswer(benchmark::State& state) {
    testing_support::TempFolder folder;
    AnswerLog log;
    if (log.Open() != AnswerLog::Opened::Created)
        return state.SkipWithError(log.LastError().c_str());
    const std::int64_t game = log.BeginGame({2, 1, 0, "Planets"});
    int i = 0;
    for (auto _ : state) {
        if (!log.RecordAnswer(game, SomeAnswer(i++)))
            return state.SkipWithError(log.LastError().c_str());
    }
}
BENCHMARK(RecordOneAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void RecordOneAnswerBesideAMillion(benchmark::State& state) {
    const FilledRecord& filled = Filled();
    const InFolder in(filled.folder);
    state.counters["fill_s"] = filled.fillSeconds;
    AnswerLog log;
    if (log.Open() != AnswerLog::Opened::Existing)
        return state.SkipWithError(log.LastError().c_str());
    int i = 0;
    for (auto _ : state) {
        if (!log.RecordAnswer(filled.game, SomeAnswer(i++)))
            return state.SkipWithError(log.LastError().c_str());
    }
}
BENCHMARK(RecordOneAnswerBesideAMillion)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void OpenAMillionAnswerRecord(benchmark::State& state) {
    const InFolder in(Filled().folder);
    for (auto _ : state) {
        AnswerLog log;
        if (log.Open() != AnswerLog::Opened::Existing)
            return state.SkipWithError(log.LastError().c_str());
    }
}
BENCHMARK(OpenAMillionAnswerRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

// Records one answer per iteration through `recorder` (the answer of iteration i from `answer`),
// each call timed on its own as the window's thread feels it; reports the median, the 99th
// percentile and the largest, in µs. With `written`, the record must have taken every answer
// by the end (the time it took is reported, in ms).
template <typename MakeAnswer>
void TimeEachAnswer(benchmark::State& state, GameRecorder& recorder, MakeAnswer answer, bool written = true) {
    std::vector<double> micros;
    size_t i = 0;
    for (auto _ : state) {
        const Answer a = answer(i++);
        recorder.QuestionPosed();
        const auto start = std::chrono::steady_clock::now();
        recorder.Answered(a.column, a.asked, a.chosen, a.right);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    if (!written)
        return;
    const auto start = std::chrono::steady_clock::now();
    const bool flushed = recorder.Flush(std::chrono::seconds(120));
    state.counters["written_after_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (const GameRecorder::Notice& notice : recorder.TakeNotices())
        return state.SkipWithError(notice.text.c_str());
    if (!flushed)
        state.SkipWithError("the record did not take the answers");
}

// Opens `recorder`'s record and starts a game in it; false (and the benchmark skipped) when the
// record could not be opened.
bool StartRecordedGame(benchmark::State& state, GameRecorder& recorder, const GameStart& start) {
    recorder.Open();
    recorder.StartGame(start);
    if (!recorder.WaitUntilOpened(std::chrono::seconds(120)) || !recorder.Flush(std::chrono::seconds(120))) {
        state.SkipWithError("the record did not open");
        return false;
    }
    for (const GameRecorder::Notice& notice : recorder.TakeNotices()) {
        state.SkipWithError(notice.text.c_str());
        return false;
    }
    return true;
}

// Each answer timed on its own, as the player would feel it: the median and the 99th percentile
// of the calls, in microseconds. Argument 0: a fresh record; 1: beside a million answers.
void AnswerLatency(benchmark::State& state) {
    std::unique_ptr<testing_support::TempFolder> fresh;
    std::unique_ptr<InFolder> in;
    if (state.range(0) == 0)
        fresh = std::make_unique<testing_support::TempFolder>();
    else
        in = std::make_unique<InFolder>(Filled().folder);
    GameRecorder recorder;
    if (!StartRecordedGame(state, recorder, {2, 1, 0, "Planets"}))
        return;
    TimeEachAnswer(state, recorder, [](size_t i) { return SomeAnswer(static_cast<int>(i)); });
}
BENCHMARK(AnswerLatency)->Arg(0)->Arg(1)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// Each answer while another program holds the record's write lock (a backup, a second reader
// that began a write): the answer is held, the window's thread never waits for the lock. The
// lock goes after the answers; the counter says how long the record then took to write them all.
void AnswerLatencyWhileLocked(benchmark::State& state) {
    const InFolder in(Filled().folder);
    GameRecorder recorder;
    if (!StartRecordedGame(state, recorder, {2, 1, 0, "Planets"}))
        return;
    sqlite3* other = nullptr;
    sqlite3_open(ResolvePath(AnswerLogFileName).c_str(), &other);
    if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(other);
        return state.SkipWithError("cannot lock the record");
    }
    TimeEachAnswer(
        state, recorder, [](size_t i) { return SomeAnswer(static_cast<int>(i)); }, false);
    state.counters["held"] = recorder.Unwritten();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto start = std::chrono::steady_clock::now();
    if (!recorder.Flush(std::chrono::seconds(120)))
        return state.SkipWithError("the held answers were not written");
    state.counters["written_after_unlock_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
BENCHMARK(AnswerLatencyWhileLocked)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The year's record, made once in a folder of its own; the folder is the working folder only
// while a benchmark uses it.
struct YearRecord {
    std::filesystem::path folder;
    bench_support::YearOfAnswers year;
};

const YearRecord& Year() {
    static const std::unique_ptr<testing_support::TempFolder> holder = [] {
        auto folder = std::make_unique<testing_support::TempFolder>();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        return folder;
    }();
    static const YearRecord record = [] {
        const InFolder in(holder->Path());
        return YearRecord{holder->Path(), bench_support::MakeYearOfAnswers()};
    }();
    return record;
}

// "Review Due": the cards read from the record and the round planned, as the menu command does.
void PlanAReviewRound(benchmark::State& state) {
    const YearRecord& record = Year();
    const InFolder in(record.folder);
    state.counters["answers"] = static_cast<double>(record.year.answers);
    state.counters["make_s"] = record.year.seconds;
    AnswerLog log;
    if (log.Open() != AnswerLog::Opened::Existing)
        return state.SkipWithError(log.LastError().c_str());
    size_t asked = 0;
    for (auto _ : state) {
        // Years after the last round every card is due: all 400 are weighed and sorted.
        const ReviewPlan plan = PlanReview(log.Cards(), record.year.items, record.year.startColumn,
                                           record.year.end + 3650 * SecondsPerDay);
        asked = plan.items.size();
    }
    state.counters["cards"] = static_cast<double>(log.Cards().size());
    state.counters["asked"] = static_cast<double>(asked);
}
BENCHMARK(PlanAReviewRound)->Unit(benchmark::kMillisecond);

// What the progress window reads from the record: the cards and the last 90 days.
void ReadTheProgress(benchmark::State& state) {
    const YearRecord& record = Year();
    const InFolder in(record.folder);
    AnswerLog log;
    if (log.Open() != AnswerLog::Opened::Existing)
        return state.SkipWithError(log.LastError().c_str());
    const std::int64_t today = DayOf(record.year.end);
    for (auto _ : state) {
        benchmark::DoNotOptimize(log.Cards());
        benchmark::DoNotOptimize(log.Days(today - 89, today));
    }
}
BENCHMARK(ReadTheProgress)->Unit(benchmark::kMillisecond);

// An answer recorded as the game does it, its card scheduled, beside the year's million answers.
void AnswerLatencyInAYearsRecord(benchmark::State& state) {
    const YearRecord& record = Year();
    const InFolder in(record.folder);
    GameRecorder recorder;
    if (!StartRecordedGame(state, recorder, {2, 0, 0, record.year.startColumn, GameKind::Review}))
        return;
    TimeEachAnswer(state, recorder, [&record](size_t i) {
        const Item& item = record.year.items[(i * 7) % record.year.items.size()];
        return Answer{item.column, item.element, item.element, (i + 1) % 5 != 0, 0, 2, 0};
    });
}
BENCHMARK(AnswerLatencyInAYearsRecord)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// "Review Last Game" over the year's record (a million answers in some 33,000 games): the list of
// the last 20 games read as the window fills it, a connection opened and closed each time, then
// one of them read whole, as picking it does.
void ListTheRecentGames(benchmark::State& state) {
    const YearRecord& record = Year();
    const InFolder in(record.folder);
    std::string error;
    std::vector<GameSummary> games;
    for (auto _ : state) {
        games = RecentGames("daten/progress.db", RecentGameCount, error);
        if (!error.empty())
            return state.SkipWithError(error.c_str());
    }
    state.counters["answers"] = static_cast<double>(record.year.answers);
    state.counters["games_on_file"] = static_cast<double>(record.year.games);
    state.counters["listed"] = static_cast<double>(games.size());
    if (games.size() != static_cast<size_t>(RecentGameCount))
        state.SkipWithError("the list is not full");
}
BENCHMARK(ListTheRecentGames)->Unit(benchmark::kMillisecond);

void ReadAGameOfTheList(benchmark::State& state) {
    const YearRecord& record = Year();
    const InFolder in(record.folder);
    std::string error;
    const std::vector<GameSummary> games = RecentGames("daten/progress.db", RecentGameCount, error);
    if (games.empty())
        return state.SkipWithError(error.empty() ? "no games" : error.c_str());
    size_t answers = 0;
    for (auto _ : state) {
        const std::optional<RecordedGame> game = GameById("daten/progress.db", games.back().id, error);
        if (!game)
            return state.SkipWithError(error.c_str());
        answers = game->answers.size();
    }
    state.counters["answers"] = static_cast<double>(answers);
}
BENCHMARK(ReadAGameOfTheList)->Unit(benchmark::kMillisecond);

// A figure of /proc/self/status ("VmRSS", "VmHWM") in MB; 0 when there is none.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

// File > Export Answers over the year's million answers, as the export's thread runs it: the record
// read through a connection of its own, the CSV written beside the target and renamed over it. Freed
// memory is handed back and the process's peak resident set reset first, so that peak_above_mb is
// what the export added to what the process held before (the year's making has a higher peak of its own).
void ExportAMillionAnswers(benchmark::State& state) {
    const YearRecord& record = Year();
    const InFolder in(record.folder);
    double above = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
        const double before = StatusMegabytes("VmRSS");
        ExportControl control;
        std::string error;
        if (ExportAnswers("daten/progress.db", "answers.csv", control, error) != ExportResult::Written)
            return state.SkipWithError(error.c_str());
        if (!reset)
            return state.SkipWithError("cannot reset the peak resident set (/proc/self/clear_refs)");
        above = std::max(above, StatusMegabytes("VmHWM") - before);
        rows = control.rowsDone;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["file_mb"] =
        static_cast<double>(std::filesystem::file_size("answers.csv")) / (1024 * 1024);
    state.counters["peak_above_mb"] = above;
}
BENCHMARK(ExportAMillionAnswers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
