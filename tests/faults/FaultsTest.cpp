// Broken data files, one table: each of the four files of daten/ missing, empty, full of garbage,
// a folder instead of a file, or unreadable, and daten/ read-only at exit. Each case ends in the
// behaviour the game promises (the error box naming the file and the end of start-up, or a normal
// start), and no file that existed is ever cut short or half-written: the bytes of every file are
// compared before and after.

#include "PlayerRun.h"

#include "app/FormMain.h"
#include "data/VeshDBase.h"
#include "gui/QtText.h"
#include "scores/HighScore.h"
#include "support/MenuActions.h"
#include "support/Utf8.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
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
using testing_support::ColumnActions;
using testing_support::MenuAction;

// Runs in the game's process: types the name into the high-score window's field and clicks "OK".
void GiveHighScoreName(const char* name) {
    FHighScore->findChild<QLineEdit*>(QStringLiteral("EGiveName"))->setText(QString::fromLatin1(name));
    FHighScore->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
}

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
    /// A normal start tells the player once, naming the file, that this run keeps nothing in it.
    bool warnedAtStart = false;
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
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_THAT(run.messages,
                    testing::Contains(testing::AllOf(HasSubstr(c.systemName), HasSubstr(c.startUpError),
                                                     HasSubstr((fs::current_path() / c.file).string()))));
        EXPECT_EQ(DataFiles(), before) << "a start that failed changed the data files";
        EXPECT_THAT(StrayFiles(), testing::IsEmpty());
        return;
    }

    const PlayerRun run = faults::StartAndQuit(nullptr);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.started);
    if (c.warnedAtStart) {
        EXPECT_THAT(run.messages,
                    testing::ElementsAre(testing::AllOf(
                        HasSubstr("The scores of this game will not be kept: "), HasSubstr(c.systemName),
                        HasSubstr((fs::current_path() / c.file).string()))));
    } else {
        EXPECT_THAT(run.messages, testing::IsEmpty());
    }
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
                    FaultCase{"daten/hiScore.txt", "daten\\hiScore.txt", Fault::Folder, nullptr, true},
                    FaultCase{"daten/hiScore.txt", "daten\\hiScore.txt", Fault::Unreadable, nullptr, true},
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

// Folders the game cannot write in from the start: the player is told once, before the first
// game, which of this run's settings and scores cannot be kept; the game plays on, a new high
// score is named as usual, and at quit nothing more is said and every file stays as it was.
struct UnwritableCase {
    const char* name;
    /// Made read-only before the start: "daten", "." (the game's folder), or "curScore", which a
    /// folder of that name then stands in for.
    const char* folder;
    const char* warning;
    std::vector<const char*> named;
    const char* reason;
    /// The settings and the score file are written at quit as usual.
    bool dataSaved;
    /// "curScore" is written after the new high score as usual.
    bool currentScoreSaved;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnwritableTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableTest, IsToldOnceAtStartAndLeavesTheFilesAsTheyWere) {
    const UnwritableCase c = GetParam();
    faults::PlayerFolder folder;
    Write("daten/hiScore.txt", kScores);
    folder.GiveToPlayer("daten/hiScore.txt");
    // The player's runtime folder is made now: the game's folder may refuse it later.
    fs::create_directory(".runtime");
    fs::permissions(".runtime", fs::perms::owner_all);
    folder.GiveToPlayer(".runtime");
    if (std::string(c.folder) == "curScore") {
        fs::create_directory("curScore");
        folder.GiveToPlayer("curScore");
    } else {
        fs::permissions(c.folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    const auto before = DataFiles();

    const PlayerRun run = faults::StartAndQuit([] {
        FHighScore->PrepareTable(0, 0, 0, 1);
        FHighScore->SubmitScore(30, 0, 40);
        GiveHighScoreName("Dee");
    });

    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.messages.size(), 1u) << testing::PrintToString(run.messages);
    EXPECT_THAT(run.messages[0], testing::StartsWith(c.warning));
    for (const char* file : c.named)
        EXPECT_THAT(run.messages[0], HasSubstr(std::string("\"") + file + "\". " + c.reason));
    EXPECT_THAT(StrayFiles(), testing::IsEmpty());
    const auto after = DataFiles();
    EXPECT_EQ(after.at("daten/vesh.db2"), before.at("daten/vesh.db2"));
    if (c.dataSaved) {
        EXPECT_THAT(after.at("daten/hiScore.txt").bytes, HasSubstr("L0G0C000T0R00=30=Dee\r\n"));
    } else {
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(fs::is_regular_file("curScore"), c.currentScoreSaved);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableTest,
    testing::Values(UnwritableCase{"DataFolder",
                                   "daten",
                                   "The settings and scores of this game will not be kept: ",
                                   {"daten\\options.cfg", "daten\\hiScore.txt"},
                                   "Permission denied",
                                   false,
                                   true},
                    UnwritableCase{"GameFolder",
                                   ".",
                                   "The scores of this game will not be kept: ",
                                   {"curScore"},
                                   "Permission denied",
                                   true,
                                   false},
                    UnwritableCase{"CurrentScoreIsAFolder",
                                   "curScore",
                                   "The scores of this game will not be kept: ",
                                   {"curScore"},
                                   "Is a directory",
                                   true,
                                   false}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// Data files that are whole but odd, as an editor or a player's hand leaves them: a 0 byte inside
// a line, a UTF-8 byte-order mark, lines that only begin with a setting's name, a rank line with
// fields of its own. Each case runs the game, notes what the player is shown, quits, and compares
// the files byte for byte: nothing after an odd byte is lost, and only the lines the game owns
// change.

using namespace std::string_literals;

/// What the player is shown, by name: the checked level, time limit and sounds, the column menu
/// and the start column, and two high-score tables.
using Sights = std::map<std::string, std::string>;

// The game's process notes its sights in this file of the run folder; the test reads it back.
const char* const kSightsFile = "sights.txt";

std::string CheckedItems(std::initializer_list<std::pair<const char*, const char*>> items) {
    std::string names;
    for (const auto& [item, name] : items) {
        if (MenuAction(*FormMain, item)->isChecked())
            names += (names.empty() ? "" : "+") + std::string(name);
    }
    return names;
}

// Place after place as "name:points" for the first three places of time mode `timeMode`, up to
// the first empty place.
std::string ScoreTable(int gameType, int level, int timeMode) {
    FHighScore->PrepareTable(gameType, level, timeMode, 1);
    std::string shown;
    for (int place = 1; place <= 3; ++place) {
        const QString suffix = QString::number(timeMode + 1) + QString::number(place);
        const QString name = FHighScore->findChild<QLabel*>("HS" + suffix)->text();
        const QString points = FHighScore->findChild<QLabel*>("P" + suffix)->text();
        if (name == QStringLiteral("  ---    "))
            break;
        shown += (shown.empty() ? "" : "|") + gui::FromQString(name) + ":" + gui::FromQString(points);
    }
    return shown;
}

// Runs in the game's process; `prefix` tells a look after the player's actions from the first.
void NoteSights(Sights& seen, const std::string& prefix) {
    seen[prefix + "level"] = CheckedItems({{"MenueTutorial", "Tutorial"},
                                           {"MenueLow", "Easy"},
                                           {"MenueMedium", "Medium"},
                                           {"MenueHigh", "Hard"}});
    seen[prefix + "time"] =
        CheckedItems({{"MenueNoLimit", "none"}, {"MenueTimeMedium", "medium"}, {"MenueTimerHard", "hard"}});
    seen[prefix + "sounds"] = CheckedItems(
        {{"MenueSound_system", "system"}, {"MenueSound_hit", "hit"}, {"MenueSound_miss", "miss"}});
    std::string columns;
    const QList<QAction*> items = ColumnActions(*FormMain);
    for (int i = 0; i < items.size(); ++i) {
        columns += (i > 0 ? "|" : "") + gui::FromQString(items.at(i)->text());
        if (items.at(i)->isChecked())
            seen[prefix + "start column"] = std::to_string(i + 1);
    }
    seen[prefix + "columns"] = columns;
    seen[prefix + "scores Easy, Select Path, no limit"] = ScoreTable(0, 0, 0);
    seen[prefix + "scores Hard, Select Item, hard limit"] = ScoreTable(1, 2, 2);
}

void WriteSights(const Sights& seen) {
    std::string text;
    for (const auto& [what, value] : seen)
        text += std::to_string(what.size()) + ":" + what + std::to_string(value.size()) + ":" + value;
    std::ofstream(kSightsFile, std::ios::binary) << text;
}

Sights ReadSights() {
    const std::string text = Bytes(kSightsFile);
    fs::remove(kSightsFile);
    Sights seen;
    size_t at = 0;
    auto next = [&]() {
        const size_t colon = text.find(':', at);
        const size_t length = std::stoul(text.substr(at, colon - at));
        at = colon + 1 + length;
        return text.substr(colon + 1, length);
    };
    while (at < text.size()) {
        std::string what = next();
        seen[what] = next();
    }
    return seen;
}

/// What the player does between the first look and the second.
enum class Play {
    Nothing,
    /// Level Easy, no time limit, the right-answer sound switched (from the menu).
    ChangeSettings,
    /// A game of Easy, "Select Path", no limit ends with 30 points; the player types "Dee", OK.
    EnterScore,
};

/// How the shipped database is changed before the run.
enum class DatabaseEdit { None, ZeroByte, Utf8Mark };

struct OddityCase {
    const char* name;
    /// Files written before the run (the score file otherwise holds kScores, the settings file
    /// the shipped one), by path in the run folder.
    std::map<std::string, std::string> files;
    DatabaseEdit database;
    Play play;
    /// What the player must be shown; a look after the play has names starting "after: ".
    Sights seen;
    /// Files whose bytes after the run are given; every other data file must be as it was.
    std::map<std::string, std::string> after;
};

void PrintTo(const OddityCase& c, std::ostream* out) {
    *out << c.name;
}

// A file as an editor saves it in UTF-8 with a byte-order mark.
std::string AsMarkedUtf8(const std::string& windows1252) {
    return "\xEF\xBB\xBF" + testing_support::Win1252AsUtf8(windows1252);
}

// A settings file with every key the game writes back, so that a run that changes nothing
// writes the same bytes: `first` goes before them, and a key listed in `values` gets that value
// (any other 0, the start column 1).
std::string Settings(const std::string& first, const std::map<std::string, std::string>& values) {
    std::string text = first;
    for (const char* key : {"sound", "level", "gametype", "time", "startcol", "highlight", "dblock",
                            "lastpath", "debug", "shade", "diffScore", "winstate"}) {
        const auto value = values.find(key);
        const std::string fallback = key == std::string("startcol") ? "1" : "0";
        text += std::string(key) + "=" + (value == values.end() ? fallback : value->second) + "\r\n";
    }
    return text;
}

const std::string kZeroByteSettings =
    Settings("; edited by hand\0 on the old machine\r\n"s,
             {{"sound", "7"}, {"level", "2"}, {"time", "1"}, {"startcol", "3"}, {"shade", "1"}});
// The mark stands right before "sound", which must still be read.
const std::string kMarkedSettingsText =
    Settings("", {{"sound", "5"}, {"level", "2"}, {"time", "2"}, {"startcol", "2"}}) +
    "; Gr\xFC\xDF Gott \x80\r\n";
const std::string kLookAlikeSettings = Settings("soundcard=hw:0\r\ntimeout=30\r\nlevelname=Adept\r\n",
                                                {{"sound", "5"}, {"level", "2"}, {"time", "1"}});
const std::string kZeroByteScores = WithCrLf(
    {"L0G0C000T0R00=12=Ann", "L0G0C000T0R01=7=Bo\0b"s, "L0G0C000T0R02=5=Cy", "L2G1C000T2R00=30=Eve"});
const std::string kExtraFieldScores =
    WithCrLf({"L0G0C000T0R00=20=Ann=extra=more", "L0G0C000T0R01=9=Bo=b", "L2G1C000T2R00=30=Eve"});

class OddityTest : public testing::TestWithParam<OddityCase> {
protected:
    void SetUp() override {
        Write("daten/hiScore.txt", kScores);
        folder.GiveToPlayer("daten/hiScore.txt");
    }

    faults::PlayerFolder folder;
};

TEST_P(OddityTest, ShowsWhatTheFilesSayAndLosesNothing) {
    const OddityCase c = GetParam();
    // The column menu the shipped database gives, read before any change to it.
    std::string shippedColumns;
    {
        const VeshDBase shipped(nullptr);
        for (int column = 1; column <= shipped.ColumnCount; ++column)
            shippedColumns += (column > 1 ? "|" : "") + shipped.GetColumnName(column);
    }
    ASSERT_THAT(shippedColumns, HasSubstr("|")) << "the shipped database needs several columns";

    for (const auto& [file, bytes] : c.files) {
        Write(file, bytes);
        folder.GiveToPlayer(file);
    }
    if (c.database != DatabaseEdit::None) {
        const std::string shipped = Bytes("daten/vesh.db2");
        // The 0 byte goes into the first line, a comment, ahead of every section; the editor's
        // save keeps the database from its first section on, so the mark stands right before it.
        Write("daten/vesh.db2", c.database == DatabaseEdit::Utf8Mark
                                    ? AsMarkedUtf8(shipped.substr(shipped.find("\n[") + 1))
                                    : std::string(shipped).insert(shipped.find('\n') / 2, 1, '\0'));
    }
    const auto before = DataFiles();

    const PlayerRun run = faults::StartAndQuit([play = c.play] {
        Sights seen;
        NoteSights(seen, "");
        if (play == Play::ChangeSettings) {
            for (const char* item : {"MenueLow", "MenueNoLimit", "MenueSound_hit"})
                MenuAction(*FormMain, item)->trigger();
        } else if (play == Play::EnterScore) {
            FHighScore->PrepareTable(0, 0, 0, 1);
            FHighScore->SubmitScore(30, 0, 40);
            GiveHighScoreName("Dee");
        }
        NoteSights(seen, "after: ");
        WriteSights(seen);
    });
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.started);
    EXPECT_THAT(run.messages, testing::IsEmpty());
    EXPECT_THAT(StrayFiles(), testing::IsEmpty());

    const Sights seen = ReadSights();
    ASSERT_TRUE(seen.count("columns")) << "the game noted nothing";
    EXPECT_EQ(seen.at("columns"), shippedColumns);
    for (const auto& [what, value] : c.seen) {
        ASSERT_TRUE(seen.count(what)) << what;
        EXPECT_EQ(seen.at(what), value) << what;
    }

    const auto after = DataFiles();
    for (const char* f : kDataFiles) {
        const auto given = c.after.find(f);
        if (given == c.after.end()) {
            EXPECT_EQ(after.at(f), before.at(f)) << f << " changed";
        } else {
            EXPECT_EQ(after.at(f).bytes, given->second) << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, OddityTest,
    testing::Values(
        OddityCase{
            "SettingsWithAZeroByte",
            {{"daten/options.cfg", kZeroByteSettings}},
            DatabaseEdit::None,
            Play::Nothing,
            {{"level", "Hard"}, {"time", "medium"}, {"sounds", "system+hit+miss"}, {"start column", "3"}},
            {{"daten/options.cfg", kZeroByteSettings}}},
        OddityCase{"ScoresWithAZeroByte",
                   {{"daten/hiScore.txt", kZeroByteScores}},
                   DatabaseEdit::None,
                   Play::Nothing,
                   {{"scores Easy, Select Path, no limit", "Ann:12|Bo\0b:7|Cy:5"s},
                    {"scores Hard, Select Item, hard limit", "Eve:30"}},
                   {{"daten/hiScore.txt", kZeroByteScores}}},
        OddityCase{
            "DatabaseWithAZeroByte", {}, DatabaseEdit::ZeroByte, Play::Nothing, {{"start column", "1"}}, {}},
        OddityCase{"SettingsAndDatabaseInUtf8WithAMark",
                   {{"daten/options.cfg", AsMarkedUtf8(kMarkedSettingsText)}},
                   DatabaseEdit::Utf8Mark,
                   Play::Nothing,
                   {{"level", "Hard"}, {"time", "hard"}, {"sounds", "system+miss"}, {"start column", "2"}},
                   {{"daten/options.cfg", kMarkedSettingsText}}},
        OddityCase{"SettingsLinesThatOnlyBeginWithASettingsName",
                   {{"daten/options.cfg", kLookAlikeSettings}},
                   DatabaseEdit::None,
                   Play::ChangeSettings,
                   {{"level", "Hard"},
                    {"time", "medium"},
                    {"sounds", "system+miss"},
                    {"after: level", "Easy"},
                    {"after: time", "none"},
                    {"after: sounds", "system+hit+miss"}},
                   {{"daten/options.cfg",
                     Settings("soundcard=hw:0\r\ntimeout=30\r\nlevelname=Adept\r\n", {{"sound", "7"}})}}},
        OddityCase{"ScoreRankLineWithFieldsOfItsOwn",
                   {{"daten/hiScore.txt", kExtraFieldScores}},
                   DatabaseEdit::None,
                   Play::EnterScore,
                   {{"scores Easy, Select Path, no limit", "Ann:20|Bo:9"},
                    {"after: scores Easy, Select Path, no limit", "Dee:30|Ann:20|Bo:9"}},
                   {{"daten/hiScore.txt", WithCrLf({"L0G0C000T0R00=30=Dee", "L0G0C000T0R01=20=Ann",
                                                    "L0G0C000T0R02=9=Bo", "L2G1C000T2R00=30=Eve"})}}}),
    [](const testing::TestParamInfo<OddityCase>& info) { return std::string(info.param.name); });

} // namespace
