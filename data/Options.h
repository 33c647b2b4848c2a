#pragma once
// The settings store: "daten\options.cfg" held in memory as key=value lines, read at start and
// written back whole when the store is destroyed. A setting lives only on a line whose key is
// exactly its name ("time=", never "timeout="); every other line stays as it is, in place.

#include "data/Strlistlib.h"
#include "platform/Exceptions.h"

#include <functional>
#include <string>

/// The settings file, as the game names it.
inline constexpr const char* SettingsFileName = "daten\\options.cfg";

class Options {
public:
    /// Loads the settings file; raises EFOpenError when it is missing or unreadable.
    explicit Options(const std::string& fileName = SettingsFileName);
    /// Saves the file; a failure goes to OptionsSaveErrorReporter, never out of the destructor.
    ~Options();

    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    /// Writes every line back atomically; raises EFCreateError and leaves the old file in place.
    void Save() const;
    /// The destructor leaves the file as it is: the player has been told that this run's
    /// settings cannot be written there.
    void KeepFileAsItIs() { keepFile_ = true; }

    /// The value of the first line whose key is `key`, unescaped; empty when there is none.
    std::string GetText(const std::string& key) const;
    /// Stores `text` escaped as the value of that line, or appends key=text at the end.
    void SetText(const std::string& key, const std::string& text);
    /// GetText as a decimal integer; 0 when missing, empty or not a number in the int range.
    int GetInt(const std::string& key) const;
    /// SetText of the decimal text of `value`.
    void SetInt(const std::string& key, int value);

private:
    std::string fileName_;
    TExtStrList lines_;
    bool keepFile_ = false;
};

/// The one settings store of the running game; the main window creates and deletes it.
extern Options* AppOptions;

/// Receives an error of the save at destruction. By default it writes the message to standard
/// error; the main window routes it to its error box. It must not throw.
extern std::function<void(const Exception&)> OptionsSaveErrorReporter;
