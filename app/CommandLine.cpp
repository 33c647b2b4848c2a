/*
 * Settles the program's arguments before any window is made: a returned number is the exit status,
 * while nullopt lets the game start. One pass over the arguments refuses unknown ones; after it
 * the answer goes by the first argument.
 */
#include "app/CommandLine.h"

#include <string_view>

namespace {

// Takes the stream because help that was asked for goes to `out`, and help after a mistyped
// argument to `err`.
void PrintUsage(std::ostream& stream) {
    stream << "Usage: morvenia [--help | --version]\n"
              "\n"
              "A quiz game that trains the correspondences of the Tree of Life. Started without\n"
              "arguments it opens its window.\n"
              "\n"
              "  --help     show this help and exit\n"
              "  --version  show the version and exit\n"
              "\n"
              "Files, in the working folder (${XDG_DATA_HOME:-~/.local/share}/morvenia/):\n"
              "  daten/options.cfg   your settings; delete it to reset them\n"
              "  daten/hiScore.txt   the high scores; delete it to reset them\n"
              "  daten/vesh.db2      the correspondence database\n"
              "  daten/help.txt      the text of the Documentation window\n"
              "\n"
              "See morvenia(6) for more.\n";
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc < 2)
        return std::nullopt;
    // Every argument is checked before any is answered, so a mistyped one is never passed over.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--help" && argument != "--version") {
            err << "morvenia: unknown argument '" << argument << "'\n";
            PrintUsage(err);
            return 2;
        }
    }
    // The first argument alone decides: "--version --help" prints the version, "--help --version"
    // the usage.
    if (std::string_view(argv[1]) == "--version")
        out << "morvenia " << MORVENIA_VERSION << '\n';
    else
        PrintUsage(out);
    return 0;
}
