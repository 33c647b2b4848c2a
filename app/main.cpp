// The entry point: the application titled "Tree", the four windows created in their order, the
// message loop. An error that escapes start-up (a missing data file) is shown in the error box,
// and the program ends with status 1.

#include "app/CommandLine.h"
#include "app/Startup.h"

#include <iostream>

int main(int argc, char** argv) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv, std::cout, std::cerr))
        return *status;
    return RunGame();
}
