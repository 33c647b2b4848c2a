// morvenia_assetgen <database> <run folder>
// Renders every picture and wave file of the game into the run folder. The database is read only
// for its misc picture names and may be missing.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QGuiApplication>

#include "tools/assetgen/Generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <database> <run folder>\n", argc > 0 ? argv[0] : "morvenia_assetgen");
        return 2;
    }
    // The generator never opens a window; without a display it must still paint.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    try {
        const assetgen::GenerationReport report = assetgen::GenerateArtwork(argv[1], argv[2]);
        std::printf("assetgen: %zu pictures, %zu sounds, misc names:", report.pictures.size(),
                    report.sounds.size());
        for (const std::string& name : report.miscNames)
            std::printf(" %s", name.c_str());
        std::printf("\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
