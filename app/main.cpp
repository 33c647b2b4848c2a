// The entry point: the application titled "Tree", the four windows created in their order, the
// message loop. An error that escapes start-up (a missing data file) is shown in the error box,
// and the program ends.

#include "app/FormMain.h"
#include "app/Startup.h"
#include "data/Options.h"

#include <exception>

int main() {
    // The settings are written while the window closes; a failure there is shown like any error.
    OptionsSaveErrorReporter = [](const Exception& error) { Application->ShowException(error); };
    try {
        CreateWindows();
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (const std::exception& error) {
        Application->ShowException(Exception(error.what()));
    }
    Application->DestroyForms();
    return 0;
}
