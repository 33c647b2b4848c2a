// The settings file on arbitrary bytes: every key reads, the settings the game writes read back
// as written, and what is saved loads again to the same settings and the same bytes.

#include "FuzzSupport.h"

#include "data/Options.h"
#include "platform/TextFile.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, 12> kKeys = {"sound",  "winstate", "gametype",  "level",
                                               "time",   "startcol", "diffScore", "highlight",
                                               "dblock", "lastpath", "debug",     "shade"};

// The line that `key` reads, or nullptr.
const std::string* KeyLine(const std::vector<std::string>& lines, const std::string& key) {
    for (const auto& line : lines) {
        if (line.starts_with(key))
            return &line;
    }
    return nullptr;
}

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
    const std::vector<std::string> original = SplitTextLines(file);

    std::array<std::string, kKeys.size()> texts;
    {
        Options options;
        for (size_t k = 0; k < kKeys.size(); ++k) {
            const std::string key = kKeys[k];
            options.GetInt(key);
            if (!written[k])
                continue;
            const std::string* line = KeyLine(original, key);
            options.SetInt(key, values[k]);
            // A value reads back as written unless the key's line held more fields behind it
            // (they stay, and are part of the value), or ended inside an escape.
            if (line && (TExtStrList::CountFields(*line) > 2 ||
                         (TExtStrList::CountFields(*line) == 1 && fuzz::EndsEscaped(*line))))
                continue;
            FUZZ_CHECK(options.GetInt(key) == values[k]);
        }
        for (size_t k = 0; k < kKeys.size(); ++k)
            texts[k] = options.GetText(kKeys[k]);
        options.Save();

        // The saved file is the text file form of the lines: lines not written by the game are
        // there unchanged and in place; new settings follow them.
        const std::vector<std::string> saved = SplitTextLines(fuzz::ReadFile("daten/options.cfg"));
        FUZZ_CHECK(saved.size() >= original.size());
        for (size_t i = 0; i < original.size(); ++i) {
            bool setting = false;
            for (size_t k = 0; k < kKeys.size(); ++k)
                setting = setting || (written[k] && original[i].starts_with(kKeys[k]));
            if (!setting)
                FUZZ_CHECK(saved[i] == original[i]);
        }
    }

    // Destroying the store saved again; loading that file gives the same settings, and saving
    // it unchanged gives the same bytes.
    const std::string bytes = fuzz::ReadFile("daten/options.cfg");
    FUZZ_CHECK(bytes.empty() || bytes.ends_with("\r\n"));
    {
        Options reloaded;
        for (size_t k = 0; k < kKeys.size(); ++k)
            FUZZ_CHECK(reloaded.GetText(kKeys[k]) == texts[k]);
    }
    FUZZ_CHECK(fuzz::ReadFile("daten/options.cfg") == bytes);
    return 0;
}
