#include "app/Startup.h"

#include "app/FormMain.h"
#include "help/About.h"
#include "help/Help.h"
#include "scores/HighScore.h"

void CreateWindows() {
    Application->Initialize();
    Application->SetTitle("Tree");
    Application->CreateForm(FormMain);
    Application->CreateForm(FormAbout);
    Application->CreateForm(Form2);
    Application->CreateForm(FHighScore);
}
