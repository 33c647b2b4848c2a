// The soak program: its own arguments first, the rest for GoogleTest; offscreen, with SDL's
// silent audio driver, unless the environment says otherwise.
//   soak_tests [--games N] [--seed S] [--baseline B] [--trace T] [GoogleTest flags]

#include "soak/SoakArguments.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <iostream>

namespace soak {

namespace {

// True only if the whole text is one number in range: "12x" stops before the end, and "" or "+5"
// converts nothing.
template <typename Number> bool ReadNumber(const std::string& text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string ParseSoakArguments(const std::vector<std::string>& arguments, SoakArguments& into) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Tested before the name is looked at, so a lone unknown name is also reported as a
        // missing value.
        if (i + 1 >= arguments.size())
            return "missing value after " + name;
        const std::string& value = arguments[++i];
        bool read = false;
        if (name == "--games")
            read = ReadNumber(value, into.games) && into.games >= 1;
        else if (name == "--seed")
            read = ReadNumber(value, into.seed);
        else if (name == "--baseline")
            read = ReadNumber(value, into.baseline) && into.baseline >= 1;
        else if (name == "--trace")
            read = ReadNumber(value, into.trace) && into.trace >= 0;
        else
            return "unknown argument " + name;
        if (!read)
            return "bad value for " + name + ": " + value;
    }
    // 0 still means not given, as the loop refuses an explicit 0. 60 games give 30; rounding up
    // makes one game give 1.
    if (into.baseline == 0)
        into.baseline = into.games >= 200 ? 100 : (into.games + 1) / 2;
    // PlayAll would never reach a later baseline, leaving its early figure unmeasured.
    if (into.baseline > into.games)
        return "--baseline must not exceed --games";
    return "";
}

// SoakTest's constructor seeds its generators from this object, so it must be filled before
// RUN_ALL_TESTS.
SoakArguments& TheSoakArguments() {
    static SoakArguments arguments;
    return arguments;
}

} // namespace soak

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so this must come first.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);

    // InitGoogleTest and QApplication have already removed the flags they recognise and lowered
    // argc.
    const std::vector<std::string> own(argv + 1, argv + argc);
    const std::string error = soak::ParseSoakArguments(own, soak::TheSoakArguments());
    if (!error.empty()) {
        std::cerr << "soak_tests: " << error
                  << "\nusage: soak_tests [--games N] [--seed S] [--baseline B] [--trace T]"
                  << " [GoogleTest flags]\n";
        // Differs from the 1 that RUN_ALL_TESTS returns for failed tests.
        return 2;
    }
    return RUN_ALL_TESTS();
}
