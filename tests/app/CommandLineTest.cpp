/*
 * Feeds HandleCommandLine argument lists built in memory and checks the status it returns together
 * with the text it writes to two string streams. CallWith adds the program name and the closing
 * null of a real argv, and hands back an Outcome that the tests inspect. An empty status means
 * that the game is to start, 0 that the request was answered by printing, and 2 a usage error. The
 * streams are new in each call, so no text carries over from one case to the next.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Takes the list by value because argv needs writable characters: data() of these own strings
// gives them, and they live until the call has returned.
Outcome CallWith(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "morvenia");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // The count passed below leaves this null out: {"--help"} gives argc 2 and three pointers.
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status =
        HandleCommandLine(static_cast<int>(arguments.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

enum class Printed { Nothing, Version, Help, Usage };

struct Case {
    std::vector<std::string> arguments;
    std::optional<int> status;
    Printed printed;
    std::string unknown = ""; // the argument the usage error names
};

// With two known options the first decides, while an unknown argument wins in either position:
// {"--help", "extra"} gives 2 and prints no help on out.
TEST(CommandLineTest, AnswersEachArgumentList) {
    const Case cases[] = {
        {{}, std::nullopt, Printed::Nothing},
        {{"--version"}, 0, Printed::Version},
        {{"--help"}, 0, Printed::Help},
        {{"--version", "--help"}, 0, Printed::Version},
        {{"--help", "--version"}, 0, Printed::Help},
        {{"--verbose"}, 2, Printed::Usage, "--verbose"},
        {{"-h"}, 2, Printed::Usage, "-h"},
        {{"--HELP"}, 2, Printed::Usage, "--HELP"},
        {{"--help=yes"}, 2, Printed::Usage, "--help=yes"},
        {{""}, 2, Printed::Usage, ""},
        {{"--"}, 2, Printed::Usage, "--"},
        {{"--help", "extra"}, 2, Printed::Usage, "extra"},
        {{"extra", "--version"}, 2, Printed::Usage, "extra"},
    };
    for (const Case& c : cases) {
        std::string list;
        for (const std::string& argument : c.arguments)
            list += " '" + argument + "'";
        // The quotes keep an empty argument visible: the row {""} is traced as "arguments: ''",
        // the empty list as "arguments:".
        SCOPED_TRACE("arguments:" + list);
        const Outcome outcome = CallWith(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        switch (c.printed) {
        case Printed::Nothing:
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err, "");
            break;
        case Printed::Version:
            EXPECT_EQ(outcome.out, "morvenia " MORVENIA_EXPECTED_VERSION "\n");
            EXPECT_EQ(outcome.err, "");
            break;
        case Printed::Help:
            // A search by rfind from position 0 can match at index 0 only, so this tests how the
            // text begins.
            EXPECT_EQ(outcome.out.rfind("Usage: morvenia", 0), 0u) << outcome.out;
            EXPECT_EQ(outcome.err, "");
            break;
        case Printed::Usage:
            EXPECT_EQ(outcome.out, "");
            EXPECT_NE(outcome.err.find("unknown argument '" + c.unknown + "'"), std::string::npos)
                << outcome.err;
            EXPECT_NE(outcome.err.find("Usage: morvenia"), std::string::npos) << outcome.err;
            break;
        }
    }
}

TEST(CommandLineTest, NoArgumentVectorStartsTheGame) {
    char* argv[] = {nullptr};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(HandleCommandLine(0, argv, out, err), std::nullopt);
    EXPECT_EQ(out.str() + err.str(), "");
}

// Packages and scripts compare versions of the form major.minor.patch.
TEST(CommandLineTest, VersionHasThreeParts) {
    const std::string line = CallWith({"--version"}).out;
    unsigned major = 0, minor = 0, patch = 0;
    char end = 0;
    // The fourth conversion takes the character after the patch number. A line with two numbers
    // stops the scan early and returns less than 4; a suffix after the third number lands in `end`
    // in place of the line break.
    EXPECT_EQ(std::sscanf(line.c_str(), "morvenia %u.%u.%u%c", &major, &minor, &patch, &end), 4) << line;
    EXPECT_EQ(end, '\n') << line;
}

TEST(CommandLineTest, HelpNamesOptionsFilesAndManualPage) {
    const std::string help = CallWith({"--help"}).out;
    for (const char* text :
         {"--help", "--version", "daten/options.cfg", "daten/hiScore.txt", ".local/share", "morvenia(6)"})
        EXPECT_NE(help.find(text), std::string::npos) << "the help does not mention " << text;
}

} // namespace
