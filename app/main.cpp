// The entry point: the application titled "Tree", the four windows created in their order, the
// message loop. An error that escapes start-up (a missing data file) is shown in the error box,
// and the program ends with status 1.

#include "app/Startup.h"

int main() {
    return RunGame();
}
