#include "app/Startup.h"

#include "app/FormMain.h"
#include "help/About.h"
#include "platform/SoundPlayer.h"
#include "help/Help.h"
#include "scores/HighScore.h"

void CreateWindows() {
    Application->Initialize();
    Application->SetTitle("Tree");
    Application->CreateForm(FormMain);
    Application->CreateForm(FormAbout);
    Application->CreateForm(Form2);
    Application->CreateForm(FHighScore);
    // Sound begins once the window is on screen: loading the audio library and opening the
    // device can take longer than building the windows. The first sound waits until then.
    Application->AfterFirstFrame([] { StartSoundThread(); });
}
