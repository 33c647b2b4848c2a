// Broken data files, one table: each of the four files of daten/ missing, empty, full of garbage,
// a folder instead of a file, or unreadable, and daten/ read-only at exit. Each case ends in the
// behaviour the game promises (the error box naming the file and the end of start-up, or a normal
// start), and no file that existed is ever cut short or half-written: the bytes of every file are
// compared before and after.

#include "PlayerRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using faults::PlayerRun;
using testing::HasSubstr;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << file;
}

std::string WithCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

/// The lines of a text written by the game, each ended by CR LF; nullopt when the text does not
/// end with a line end (a file cut short).
std::optional<std::vector<std::string>> Lines(std::string text) {
    std::vector<std::string> lines;
    for (size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2))
        lines.push_back(text.substr(0, end));
    if (!text.empty())
        return std::nullopt;
    return lines;
}

/// Lines of seeded random bytes with no letter (so no line begins with a settings key or a score
/// key), no "[" (no section header) and no byte that ends a line or the text; `text` joins them
/// with the three line ends a file may use.
struct Garbage {
    std::vector<std::string> lines;
    std::string text;
};

Garbage MakeGarbage(unsigned seed, int lineCount) {
    std::mt19937 random(seed);
    std::string alphabet = " !\"#$%&'()*+,-./0123456789:;<=>?@\\]^_`{|}~\x01\x02\x07\x09\x1b\x7f";
    for (int b = 0x80; b <= 0xff; ++b)
        alphabet += static_cast<char>(b);
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    Garbage garbage;
    for (int i = 0; i < lineCount; ++i) {
        std::string line;
        const size_t length = random() % 60;
        for (size_t j = 0; j < length; ++j)
            line += alphabet[random() % alphabet.size()];
        garbage.lines.push_back(line);
        garbage.text += line + ends[i % 3];
    }
    return garbage;
}

/// What a file of daten/ is: its bytes, a folder, or nothing.
struct FileState {
    bool exists = false;
    bool folder = false;
    std::string bytes;
    fs::perms permissions = fs::perms::none;
    bool operator==(const FileState&) const = default;
};

void PrintTo(const FileState& state, std::ostream* out) {
    if (!state.exists)
        *out << "absent";
    else if (state.folder)
        *out << "a folder";
    else
        *out << state.bytes.size() << " bytes, mode " << std::oct << static_cast<int>(state.permissions)
             << std::dec << testing::PrintToString(state.bytes.substr(0, 60));
}

FileState StateOf(const fs::path& file) {
    FileState state;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    state.exists = fs::exists(status);
    state.folder = fs::is_directory(status);
    state.permissions = state.exists ? status.permissions() : fs::perms::none;
    if (state.exists && !state.folder)
        state.bytes = Bytes(file);
    return state;
}

const char* const kDataFiles[] = {"daten/vesh.db2", "daten/options.cfg", "daten/hiScore.txt",
                                  "daten/help.txt"};

std::map<std::string, FileState> DataFiles() {
    std::map<std::string, FileState> states;
    for (const char* file : kDataFiles)
        states[file] = StateOf(file);
    return states;
}

/// Files in daten/ other than the four: what a save that was cut short could leave behind.
std::vector<std::string> StrayFiles() {
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator("daten")) {
        const std::string name = "daten/" + entry.path().filename().string();
        if (std::find(std::begin(kDataFiles), std::end(kDataFiles), name) == std::end(kDataFiles))
            stray.push_back(name);
    }
    return stray;
}

// A high-score file as the game writes it (sorted, CR LF), present in every case, so that a
// normal run must leave it exactly as it was.
const std::string kScores =
    WithCrLf({"L0G0C000T0R00=12=Ann", "L0G0C000T0R01=7=Bob\\=Lee", "L2G1C000T2R00=30=Eve"});

enum class Fault { Missing, Empty, Garbage, GarbageWithSections, Folder, Unreadable };

const char* FaultName(Fault fault) {
    switch (fault) {
    case Fault::Missing:
        return "Missing";
    case Fault::Empty:
        return "Empty";
    case Fault::Garbage:
        return "Garbage";
    case Fault::GarbageWithSections:
        return "GarbageWithSections";
    case Fault::Folder:
        return "Folder";
    case Fault::Unreadable:
        return "Unreadable";
    }
    return "?";
}

struct FaultCase {
    const char* file;       // on disk, relative to the run folder
    const char* systemName; // as the game names it in its messages
    Fault fault;
    /// The start-up ends with an error naming the file and saying this; nullptr: a normal start.
    const char* startUpError;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.file << " " << FaultName(c.fault);
}

std::string CaseName(const testing::TestParamInfo<FaultCase>& info) {
    std::string file = fs::path(info.param.file).filename().string();
    file.erase(std::remove(file.begin(), file.end(), '.'), file.end());
    return file + FaultName(info.param.fault);
}

class FaultTest : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        Write("daten/hiScore.txt", kScores);
        folder.GiveToPlayer("daten/hiScore.txt");
    }

    /// Puts the fault in place; returns the lines a garbage file was made of.
    std::vector<std::string> Break(const FaultCase& c) {
        std::vector<std::string> lines;
        switch (c.fault) {
        case Fault::Missing:
            fs::remove(c.file);
            break;
        case Fault::Empty:
            Write(c.file, "");
            break;
        case Fault::Garbage: {
            const Garbage garbage = MakeGarbage(7, 120);
            Write(c.file, garbage.text);
            lines = garbage.lines;
            break;
        }
        case Fault::GarbageWithSections: {
            Garbage garbage = MakeGarbage(11, 200);
            for (int at : {5, 60, 150})
                garbage.text.insert(
                    garbage.text.find('\n', garbage.text.size() * static_cast<size_t>(at) / 200) + 1,
                    "[" + std::to_string(at) + "]\r\n");
            Write(c.file, garbage.text);
            break;
        }
        case Fault::Folder:
            fs::remove(c.file);
            fs::create_directory(c.file);
            break;
        case Fault::Unreadable:
            fs::permissions(c.file, fs::perms::none);
            break;
        }
        if (c.fault != Fault::Missing)
            folder.GiveToPlayer(c.file);
        return lines;
    }

    faults::PlayerFolder folder;
};

TEST_P(FaultTest, GivesThePromisedBehaviourAndKeepsEveryFileWhole) {
    const FaultCase c = GetParam();
    const std::vector<std::string> garbageLines = Break(c);
    const auto before = DataFiles();

    if (c.startUpError) {
        // The real program: its entry point shows the error and ends.
        const PlayerRun run = faults::RunProgram();
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_THAT(run.messages,
                    testing::Contains(testing::AllOf(HasSubstr(c.systemName), HasSubstr(c.startUpError))));
        EXPECT_EQ(DataFiles(), before) << "a start that failed changed the data files";
        EXPECT_THAT(StrayFiles(), testing::IsEmpty());
        return;
    }

    const PlayerRun run = faults::StartAndQuit(nullptr);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.started);
    EXPECT_THAT(run.messages, testing::IsEmpty());
    EXPECT_THAT(StrayFiles(), testing::IsEmpty());

    const auto after = DataFiles();
    // The files a normal run writes, whose new content is checked here; every other file must
    // be exactly as it was.
    std::set<std::string> rewritten;
    const std::string file = c.file;
    if (file == "daten/options.cfg") {
        // Missing keys read 0, and the settings the game stores are written back at exit, after
        // the lines it found, which stay unchanged and in place.
        rewritten.insert(file);
        const std::string kept = WithCrLf(garbageLines);
        const std::string& text = after.at(file).bytes;
        ASSERT_TRUE(text.starts_with(kept)) << "the lines of the file did not stay in place";
        EXPECT_THAT(Lines(text.substr(kept.size())),
                    testing::Optional(testing::UnorderedElementsAre("level=0", "gametype=0", "time=0",
                                                                    "startcol=1", "sound=0", "highlight=0",
                                                                    "dblock=0", "shade=0", "winstate=0")));
    } else if (file == "daten/hiScore.txt" && c.fault != Fault::Folder && c.fault != Fault::Unreadable) {
        // What the store could read is written back whole (sorted); an absent file is created.
        rewritten.insert(file);
        EXPECT_TRUE(after.at(file).exists);
        EXPECT_THAT(Lines(after.at(file).bytes),
                    testing::Optional(testing::UnorderedElementsAreArray(garbageLines)));
    }
    for (const char* f : kDataFiles) {
        if (!rewritten.count(f)) {
            EXPECT_EQ(after.at(f), before.at(f)) << f << " changed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, FaultTest,
    testing::Values(FaultCase{"daten/vesh.db2", "daten\\vesh.db2", Fault::Missing, "No such file"},
                    FaultCase{"daten/vesh.db2", "daten\\vesh.db2", Fault::Empty, "no column"},
                    FaultCase{"daten/vesh.db2", "daten\\vesh.db2", Fault::Garbage, "no column"},
                    FaultCase{"daten/vesh.db2", "daten\\vesh.db2", Fault::GarbageWithSections, nullptr},
                    FaultCase{"daten/vesh.db2", "daten\\vesh.db2", Fault::Folder, "directory"},
                    FaultCase{"daten/vesh.db2", "daten\\vesh.db2", Fault::Unreadable, "Permission denied"},
                    FaultCase{"daten/options.cfg", "daten\\options.cfg", Fault::Missing, "No such file"},
                    FaultCase{"daten/options.cfg", "daten\\options.cfg", Fault::Empty, nullptr},
                    FaultCase{"daten/options.cfg", "daten\\options.cfg", Fault::Garbage, nullptr},
                    FaultCase{"daten/options.cfg", "daten\\options.cfg", Fault::Folder, "directory"},
                    FaultCase{"daten/options.cfg", "daten\\options.cfg", Fault::Unreadable,
                              "Permission denied"},
                    FaultCase{"daten/hiScore.txt", "daten\\hiScore.txt", Fault::Missing, nullptr},
                    FaultCase{"daten/hiScore.txt", "daten\\hiScore.txt", Fault::Empty, nullptr},
                    FaultCase{"daten/hiScore.txt", "daten\\hiScore.txt", Fault::Garbage, nullptr},
                    FaultCase{"daten/hiScore.txt", "daten\\hiScore.txt", Fault::Folder, nullptr},
                    FaultCase{"daten/hiScore.txt", "daten\\hiScore.txt", Fault::Unreadable, nullptr},
                    FaultCase{"daten/help.txt", "Daten\\help.txt", Fault::Missing, "No such file"},
                    FaultCase{"daten/help.txt", "Daten\\help.txt", Fault::Empty, nullptr},
                    FaultCase{"daten/help.txt", "Daten\\help.txt", Fault::Garbage, nullptr},
                    FaultCase{"daten/help.txt", "Daten\\help.txt", Fault::Folder, "directory"},
                    FaultCase{"daten/help.txt", "Daten\\help.txt", Fault::Unreadable, "Permission denied"}),
    CaseName);

TEST(ReadOnlyDataFolder, AtExitEachUnwritableFileIsNamedAndEveryFileStaysAsItWas) {
    faults::PlayerFolder folder;
    Write("daten/hiScore.txt", kScores);
    folder.GiveToPlayer("daten/hiScore.txt");
    const auto before = DataFiles();

    const PlayerRun run = faults::StartAndQuit([] {
        fs::permissions("daten", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    });

    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_THAT(run.messages,
                testing::UnorderedElementsAre(
                    testing::AllOf(HasSubstr("daten\\options.cfg"), HasSubstr("Permission denied")),
                    testing::AllOf(HasSubstr("daten\\hiScore.txt"), HasSubstr("Permission denied"))));
    EXPECT_EQ(DataFiles(), before);
    EXPECT_THAT(StrayFiles(), testing::IsEmpty());
}

} // namespace
