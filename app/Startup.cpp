#include "app/Startup.h"

#include "app/FormMain.h"
#include "app/LauncherNotice.h"
#include "data/Options.h"
#include "platform/Texts.h"
#include "help/About.h"
#include "help/Help.h"
#include "platform/FolderAccess.h"
#include "platform/QtBridge.h"
#include "platform/SoundPlayer.h"
#include "platform/TextFile.h"
#include "scores/HighScore.h"
#include "scores/HighScoreStore.h"

#include <QCoreApplication>
#include <QObject>

#include <exception>
#include <string>
#include <vector>

namespace {

/// The high-score, documentation and About dialogs over the main window (so they centre on it),
/// kept among the application's forms: they go before the main window does, the high scores first,
/// so that those are saved before the settings. Should the main window's widget go first, it takes
/// them along. The high scores are made at the start (a game needs them); the documentation and
/// About windows when they are first opened, so that the start does not wait for them.
class Dialogs : public TComponent {
public:
    explicit Dialogs(TComponent* owner) : TComponent(owner) {
        FHighScore = new TFHighScore(FormMain->Widget(), TFHighScore::Controls::WhenNeeded);
        Forget(FHighScore);
    }
    ~Dialogs() override {
        delete FHighScore;
        delete Form2;
        delete FormAbout;
    }

    /// The dialog `reference` names, made now if it is not there yet.
    template <typename T> static T& Made(T*& reference) {
        if (!reference)
            Make(reference);
        return *reference;
    }

private:
    // The global name forgets the dialog when it goes, whoever deletes it.
    template <typename T> static void Make(T*& reference) {
        reference = new T(FormMain->Widget());
        Forget(reference);
    }
    template <typename T> static void Forget(T*& reference) {
        QObject::connect(reference, &QObject::destroyed, [&reference] { reference = nullptr; });
    }
};

void StartApplication() {
    Application->Initialize();
    // The texts of the Qt-free layers reach the translators through this one hook.
    texts::SetTranslator([](const char* context, const char* source) {
        return gui::FromQString(QCoreApplication::translate(context, source));
    });
    Application->SetTitle(gui::FromQString(QCoreApplication::translate("Startup", "Tree")));
}

// Tells the player once, before the first game, which of this run's settings and scores cannot
// be kept, and has their stores leave those files as they are at quit instead of failing there,
// after a name was typed.
void WarnOfFilesNotKept() {
    std::vector<std::string> reasons;
    auto cannotWrite = [&reasons](const char* file) {
        const std::string error = FileWriteError(file);
        if (!error.empty())
            reasons.push_back(EFCreateError::ForFile(file, error).Message());
        return !error.empty();
    };
    const bool settingsLost = cannotWrite(SettingsFileName);
    if (settingsLost)
        AppOptions->KeepFileAsItIs();

    HighScoreStore& scores = FHighScore->Store();
    if (!scores.loadError.empty())
        reasons.push_back(scores.loadError);
    else if (cannotWrite(ScoreFileName))
        scores.KeepFileAsItIs();
    if (cannotWrite(CurrentScoreFileName))
        scores.KeepCurrentScoreFileAsItIs();

    if (reasons.empty())
        return;
    std::string joined;
    for (size_t i = 0; i < reasons.size(); ++i)
        joined += (i ? "; " : "") + reasons[i];
    const QString message =
        settingsLost ? QCoreApplication::translate(
                           "Startup", "The settings and scores of this game will not be kept: %1")
                     : QCoreApplication::translate("Startup", "The scores of this game will not be kept: %1");
    Application->ShowException(Exception(gui::FromQString(message.arg(gui::ToQString(joined)))));
}

} // namespace

void CreateWindows() {
    // Taken before the game's threads start; shown once the window is there.
    const std::string notice = TakeLauncherNotice();
    StartApplication();
    Application->CreateForm(FormMain);
    FormAbout = nullptr;
    Form2 = nullptr;
    FHighScore = nullptr;
    // A help file that cannot be read ends the start here, although its window is made later.
    ReadHelpText();
    new Dialogs(Application);
    WarnOfFilesNotKept();
    // Sound begins once the window is on screen: loading the audio library and opening the
    // device can take longer than building the windows. The first sound waits until then.
    // The record of answers opens then too: checking a large record takes a moment.
    Application->AfterFirstFrame([notice] {
        // Ready before the first game asks for them.
        if (FHighScore)
            FHighScore->EnsureControls();
        StartSoundThread();
        if (FormMain)
            FormMain->OpenRecord();
        if (!notice.empty())
            Application->ShowException(Exception(notice));
    });
}

TForm2& DocumentationWindow() {
    return Dialogs::Made(Form2);
}

TFormAbout& AboutWindow() {
    return Dialogs::Made(FormAbout);
}

int RunGame() {
    // The settings are written while the window closes; a failure there is shown like any error.
    OptionsSaveErrorReporter = [](const Exception& error) { Application->ShowException(error); };
    StartApplication();
    // Messages name files by their real place, even once the working folder has been deleted.
    RealPathOf(".");

    // Two copies on one folder would each write back the scores they loaded, and the one that
    // quits last would drop what the other saved.
    const FolderLock lock;
    if (lock.Result() == FolderLock::Outcome::HeldElsewhere) {
        Application->ShowException(Exception(
            gui::FromQString(QCoreApplication::translate("Startup", "Morvenia is already running with this "
                                                                    "folder (%1).")
                                 .arg(gui::ToQString(RealPathOf("."))))));
        return 1;
    }
    // Only now is no other copy in the middle of a save whose temporary file this would take.
    if (lock.Result() == FolderLock::Outcome::Held) {
        for (const char* file : {SettingsFileName, ScoreFileName, CurrentScoreFileName})
            RemoveSaveLeftovers(file);
    }

    int status = 0;
    try {
        CreateWindows();
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
        status = 1;
    } catch (const std::exception& error) {
        Application->ShowException(Exception(error.what()));
        status = 1;
    }
    Application->DestroyForms();
    return status;
}
