// The game's start-up as the entry point does it, ending once the main window has been
// activated (panels drawn, intro started) and the resulting paints have been handled. Run it in
// a copy of the run folder.

#include "app/FormMain.h"
#include "help/About.h"
#include "help/Help.h"
#include "scores/HighScore.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>

int main() {
    Application->Initialize();
    Application->SetTitle("Tree");
    Application->CreateForm(FormMain);
    Application->CreateForm(FormAbout);
    Application->CreateForm(Form2);
    Application->CreateForm(FHighScore);
    TNotifyEvent activate = FormMain->OnActivate;
    FormMain->OnActivate = [activate](TObject* sender) {
        activate(sender);
        QTimer::singleShot(0, [] {
            QCoreApplication::processEvents();
            // The frame is on screen: what follows (saving the settings) is not start-up.
            std::_Exit(0);
        });
    };
    Application->Run();
    return 0;
}
