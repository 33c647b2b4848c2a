// The settings file on arbitrary bytes: every key reads, the settings the game writes read back
// as written, each only on the line whose key is exactly its name, every other line stays as it
// was, and what is saved loads again to the same settings and the same bytes.

#include "FuzzSupport.h"

#include "data/Options.h"
#include "platform/TextFile.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<const char*, 12> kKeys = {"sound",  "winstate", "gametype",  "level",
                                               "time",   "startcol", "diffScore", "highlight",
                                               "dblock", "lastpath", "debug",     "shade"};

// The index of the line that `key` reads and writes (its key exactly, then "="), or -1.
int KeyLine(const std::vector<std::string>& lines, const std::string& key) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(key + "="))
            return static_cast<int>(i);
    }
    return -1;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WorkFolder::Enter();
    fuzz::Input input(data, size);
    std::array<int, kKeys.size()> values{};
    std::array<bool, kKeys.size()> written{};
    for (size_t k = 0; k < kKeys.size(); ++k) {
        written[k] = input.Bool();
        values[k] = input.Int(-3, 252);
    }
    const std::string file = input.Rest();
    fuzz::WriteFile("daten/options.cfg", file);
    // A file behind a UTF-8 mark is read as its Windows-1252 text.
    const std::vector<std::string> original = SplitTextLines(DecodeTextFile(file));
    std::array<int, kKeys.size()> keyLines{};
    int appended = 0;
    for (size_t k = 0; k < kKeys.size(); ++k) {
        keyLines[k] = KeyLine(original, kKeys[k]);
        if (written[k] && keyLines[k] == -1)
            ++appended;
    }

    std::array<std::string, kKeys.size()> texts;
    {
        Options options;
        for (size_t k = 0; k < kKeys.size(); ++k) {
            const std::string key = kKeys[k];
            options.GetInt(key);
            if (!written[k])
                continue;
            options.SetInt(key, values[k]);
            // A value reads back as written unless the key's line held more fields behind it
            // (they stay, and are part of the value).
            const int line = keyLines[k];
            if (line != -1 && TExtStrList::CountFields(original[static_cast<size_t>(line)]) > 2)
                continue;
            FUZZ_CHECK(options.GetInt(key) == values[k]);
        }
        for (size_t k = 0; k < kKeys.size(); ++k)
            texts[k] = options.GetText(kKeys[k]);
        options.Save();

        // The saved file is the text file form of the lines, in the game's own code page: every
        // line but the one of each written setting is there unchanged and in place (lines that
        // merely begin with a setting's name, and later lines of the same key, included); the
        // written settings without a line follow them.
        const std::string savedBytes = fuzz::ReadFile("daten/options.cfg");
        const std::vector<std::string> saved = SplitTextLines(savedBytes);
        FUZZ_CHECK(saved.size() == original.size() + static_cast<size_t>(appended));
        for (size_t i = 0; i < original.size(); ++i) {
            bool setting = false;
            for (size_t k = 0; k < kKeys.size(); ++k)
                setting = setting || (written[k] && keyLines[k] == static_cast<int>(i));
            if (!setting)
                FUZZ_CHECK(saved[i] == original[i]);
        }
        size_t next = original.size();
        for (size_t k = 0; k < kKeys.size(); ++k) {
            if (!written[k])
                continue;
            const size_t at = keyLines[k] == -1 ? next++ : static_cast<size_t>(keyLines[k]);
            FUZZ_CHECK(saved[at].starts_with(std::string(kKeys[k]) + "="));
        }
    }

    // Destroying the store saved again; loading that file gives the same settings, and saving
    // it unchanged gives the same bytes. A text that itself begins with the mark's three
    // characters ("\xEF\xBB\xBF" in Windows-1252, only from a marked file that spelled them
    // out) is taken for a marked file when read again: the file form cannot tell them apart.
    const std::string bytes = fuzz::ReadFile("daten/options.cfg");
    FUZZ_CHECK(bytes.empty() || bytes.ends_with("\r\n"));
    if (bytes.starts_with(kUtf8Mark))
        return 0;
    {
        Options reloaded;
        for (size_t k = 0; k < kKeys.size(); ++k)
            FUZZ_CHECK(reloaded.GetText(kKeys[k]) == texts[k]);
    }
    FUZZ_CHECK(fuzz::ReadFile("daten/options.cfg") == bytes);
    return 0;
}
