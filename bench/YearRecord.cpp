// Writes a year's record of answers into "daten/progress.db" of the working folder, over the items
// of the game's database there ("daten/vesh.db2"), the year ending two days ago: a record to play and look
// at the schedule and the progress with. Usage: year_record [answers]   (default 1000000)

#include "YearOfAnswers.h"
#include "data/VeshDBase.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    const std::int64_t answers = argc > 1 ? std::atoll(argv[1]) : 1000000;
    if (std::filesystem::exists("daten/progress.db")) {
        std::fprintf(stderr, "daten/progress.db is there already\n");
        return 1;
    }
    VeshDBase dbase(nullptr);
    std::vector<Item> items;
    for (int c = 1; c <= std::min(dbase.ColumnCount, 20); ++c) {
        for (int r = 1; r <= 32; ++r) {
            const std::string entry = dbase.GetEntry(c, r);
            if (!entry.empty() && entry != "SSNILSS")
                items.push_back({dbase.GetColumnName(c), r});
        }
    }
    if (items.empty()) {
        std::fprintf(stderr, "no items in daten/vesh.db2\n");
        return 1;
    }
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const bench_support::YearOfAnswers year =
        bench_support::MakeYearOfAnswers(answers, now - 2 * SecondsPerDay, items, dbase.GetColumnName(1));
    std::printf("%lld answers in %lld games over %zu items, made in %.1f s\n",
                static_cast<long long>(year.answers), static_cast<long long>(year.games), items.size(),
                year.seconds);
    return 0;
}
