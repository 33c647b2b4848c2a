// A program that rewrites the settings file and the high-score file with the game's own classes,
// switching both between two known versions, for the crash-safety test to kill at random moments.
//   crash_writer init    writes version 0 of both files into daten/ of the working folder
//   crash_writer once    switches both files to the other version once
//   crash_writer loop    switches them back and forth until it is killed
//   crash_writer record  plays games into the record of answers until it is killed, writing one
//                        line to standard output for every answer once it is committed
// The files are made large (thousands of lines) so that a write takes long enough to be hit.

#include "data/Options.h"
#include "learning/AnswerLog.h"
#include "scores/HighScoreStore.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kSettingsLines = 3000;
constexpr int kScoreColumns = 40;

std::string SettingKey(int i) {
    return "setting" + PadNumber("0000", i);
}

// Every settings line and every score changes with the version, so the two versions differ
// throughout the file and a mix of them is never mistaken for either. The store writes its file
// when it is destroyed, as at the game's exit.
void WriteSettings(int version) {
    Options options;
    options.SetInt("version", version);
    for (int i = 0; i < kSettingsLines; ++i)
        options.SetInt(SettingKey(i), i * 2 + version);
}

void WriteScores(int version) {
    HighScoreStore store;
    store.allScores.SetKeyField("version", 2, std::to_string(version));
    for (int level = 0; level <= 2; ++level) {
        for (int column = 0; column < kScoreColumns; ++column) {
            for (int timeMode = 0; timeMode <= 2; ++timeMode) {
                const std::string group = "L" + std::to_string(level) + "G0C" + PadNumber("000", column) +
                                          "T" + std::to_string(timeMode);
                for (int rank = 0; rank < 9; ++rank) {
                    const std::string key = group + "R" + PadNumber("00", rank);
                    store.allScores.SetKeyField(key, 2, std::to_string(100 - rank * 10 + version));
                    store.allScores.SetKeyField(key, 3,
                                                TExtStrList::EscapeValue("Player=" + std::to_string(rank)));
                }
            }
        }
    }
    store.Save();
}

// Read without a settings store, whose destruction would write the file once more.
int StoredVersion() {
    TExtStrList settings;
    settings.LoadFromFile("daten\\options.cfg");
    return DecimalToInt(settings.GetKeyField("version", 0));
}

// Games of 20 answers, the last one of each cut short by a time-out, as the game records them.
int RecordAnswers() {
    AnswerLog log;
    if (log.Open() == AnswerLog::Opened::Unavailable) {
        std::fprintf(stderr, "%s\n", log.LastError().c_str());
        return 1;
    }
    for (int n = 0;; ++n) {
        const std::int64_t game = log.BeginGame({n % 3, n % 2, 0, "Planets"});
        for (int q = 0; q < 20; ++q) {
            const int asked = (n * 7 + q) % 32 + 1;
            if (!log.RecordAnswer(game, {"Planets", asked, q % 4 ? asked : asked % 32 + 1, q % 4 != 0,
                                         1000 + q, n % 3, n % 2}))
                return 1;
            if (::write(STDOUT_FILENO, "a\n", 2) != 2)
                return 1;
        }
        if (!log.EndGame(game, 15, 25, GameEnd::TimeUp, {{"Planets", 1}, {"Planets", 2}, {"Planets", 3}}))
            return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    try {
        if (std::strcmp(mode, "init") == 0) {
            std::ofstream("daten/options.cfg", std::ios::trunc);
            WriteSettings(0);
            WriteScores(0);
            return 0;
        }
        if (std::strcmp(mode, "record") == 0)
            return RecordAnswers();
        if (std::strcmp(mode, "once") == 0 || std::strcmp(mode, "loop") == 0) {
            // The version to write next follows the settings file; the high-score file is written
            // second and may still hold the other version after a kill, which the next write mends.
            int version = 1 - StoredVersion();
            do {
                WriteSettings(version);
                WriteScores(version);
                version = 1 - version;
            } while (std::strcmp(mode, "loop") == 0);
            return 0;
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    std::fprintf(stderr, "usage: crash_writer init|once|loop|record\n");
    return 2;
}
