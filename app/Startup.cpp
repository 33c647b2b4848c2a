#include "app/Startup.h"

#include "app/FormMain.h"
#include "app/LauncherNotice.h"
#include "data/Options.h"
#include "platform/Texts.h"
#include "help/About.h"
#include "help/Help.h"
#include "gui/ErrorBox.h"
#include "gui/EventGuard.h"
#include "platform/FolderAccess.h"
#include "gui/Pictures.h"
#include "gui/QtText.h"
#include "platform/SoundPlayer.h"
#include "platform/TextFile.h"
#include "scores/HighScore.h"
#include "scores/HighScoreStore.h"

#include <QApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Building the windows takes some 9.5 MB of heap (pictures, surfaces, widgets); pictures and
// surfaces of up to two megabytes come and go meanwhile. Mapping fresh memory costs far more than
// filling it (on a virtual machine each page's first touch is a trip to the host), so the heap is
// made big enough for the start at once, asked for in 2 MB pages where the system offers them (a
// handful of mappings instead of some three thousand), its pages are mapped by a helper thread
// while the windows are built, and freed memory stays with the program for the next use. What
// comes after the first frame (the intro's pictures, some 10 MB) maps its own memory as it goes,
// so that the start costs no more memory than it uses.
void PrepareHeap() {
    constexpr size_t kStartupHeap = 10 << 20;
    mallopt(M_MMAP_THRESHOLD, 2 * kStartupHeap);
    mallopt(M_TRIM_THRESHOLD, 4 * kStartupHeap);
    // One heap for every thread: what a helper thread reads at the start (the backdrop) comes from
    // the heap mapped here, not from an arena of its own that would stay mapped beside it.
    mallopt(M_ARENA_MAX, 1);
#ifdef MADV_POPULATE_WRITE
    // Freed at once, the block joins the free top of the heap, where the allocations that follow
    // are carved. Mapping changes no byte, so the allocator's records there and whatever the
    // program has meanwhile written stay as they are; a page already in use is left alone.
    void* block = std::malloc(kStartupHeap);
    if (!block)
        return;
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    // The first and the end address of the whole pages of `pageSize` bytes inside the block.
    const auto wholePages = [address](std::uintptr_t pageSize) {
        return std::pair{(address + pageSize - 1) & ~(pageSize - 1),
                         (address + kStartupHeap) & ~(pageSize - 1)};
    };
    const auto [first, end] = wholePages(static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)));
#ifdef MADV_HUGEPAGE
    // Only whole 2 MB pages inside the block; where large pages are switched off the call is
    // refused and nothing changes.
    const auto [firstLarge, endLarge] = wholePages(2 << 20);
    if (endLarge > firstLarge)
        madvise(reinterpret_cast<void*>(firstLarge), endLarge - firstLarge, MADV_HUGEPAGE);
#endif
    try {
        // An older kernel refuses, and the pages come on first touch as before.
        std::thread([first = first, end = end] {
            madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the pages come on first touch.
    }
#endif
}

// Runs an action once its window has shown its first frame, or after a second without one. The
// first of the two signals wins and the watch is then gone: the action runs from an event of its
// own, so a modal box it opens (a nested event loop) finds nothing of the watch left to fire again.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWindow* window, std::function<void()> action)
        : QObject(window), window_(window), action_(std::move(action)) {
        window->installEventFilter(this);
        fallback_.setSingleShot(true);
        connect(&fallback_, &QTimer::timeout, this, [this] { Fire(); });
        fallback_.start(1000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!fired_ && event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // Posted: it runs once the window has painted the frame this exposure asks for.
            QMetaObject::invokeMethod(
                this, [this] { Fire(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Fire() {
        if (fired_)
            return;
        fired_ = true;
        fallback_.stop();
        window_->removeEventFilter(this);
        QTimer::singleShot(0, window_, [action = std::move(action_)] { gui::Fire(action); });
        deleteLater();
    }

    QWindow* window_;
    QTimer fallback_;
    std::function<void()> action_;
    bool fired_ = false;
};

// The program's QApplication, when it made one: RunWindows deletes it once the windows are gone.
// Should the process end inside the loop (Qt ends it so when it loses its display), it is left to
// the system, as Qt's own globals may already be gone by then.
QApplication* ownApplication = nullptr;
// Work for after the main window's first frame, and whether the game was ended before its loop ran.
std::function<void()> afterFirstFrame;
bool quitting = false;

/// The high-score, documentation and About dialogs over the main window (so they centre on it).
/// They go before the main window does, the high scores first, so that those are saved before
/// the settings. The high scores are made at the start (a game needs them); the documentation and
/// About windows when they are first opened, so that the start does not wait for them. Should the
/// main window go first, it takes them along; the global names forget a dialog when it goes.
template <typename T> void Forget(T*& reference) {
    QObject::connect(reference, &QObject::destroyed, [&reference] { reference = nullptr; });
}

/// The dialog `reference` names, made now if it is not there yet.
template <typename T> T& Made(T*& reference) {
    if (!reference) {
        reference = new T(FormMain);
        Forget(reference);
    }
    return *reference;
}

} // namespace

void StartApplication() {
    if (!QApplication::instance()) {
        PrepareHeap();
        static int argc = 1;
        static char name[] = "morvenia";
        static char* argv[] = {name, nullptr};
        ownApplication = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // The texts of the Qt-free layers reach the translators through this one hook.
    texts::SetTranslator([](const char* context, const char* source) {
        return gui::FromQString(QCoreApplication::translate(context, source));
    });
    gui::SetErrorTitle(gui::FromQString(QCoreApplication::translate("Startup", "Tree")));
    // On a screen of more than one pixel to the point the pictures are read from their twins
    // drawn at twice the size, and drawn down where the screen's scale is less than 2; at scale 1
    // the twins are never read.
    gui::SetPictureScale(qGuiApp->devicePixelRatio() > 1 ? 2 : 1);
}

namespace {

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
    gui::ShowError(gui::FromQString(message.arg(gui::ToQString(joined))));
}

} // namespace

void CreateWindows() {
    // Taken before the game's threads start; shown once the window is there.
    const std::string notice = TakeLauncherNotice();
    StartApplication();
    quitting = false;
    FormMain = new TFormMain();
    FormAbout = nullptr;
    Form2 = nullptr;
    FHighScore = nullptr;
    // A help file that cannot be read ends the start here, although its window is made later.
    ReadHelpText();
    FHighScore = new TFHighScore(FormMain, TFHighScore::Controls::WhenNeeded);
    Forget(FHighScore);
    WarnOfFilesNotKept();
    // Sound begins once the window is on screen: loading the audio library and opening the
    // device can take longer than building the windows. The first sound waits until then.
    // The record of answers opens then too: checking a large record takes a moment.
    afterFirstFrame = [notice] {
        // Ready before the first game asks for them.
        if (FHighScore)
            FHighScore->EnsureControls();
        StartSoundThread();
        if (FormMain)
            FormMain->OpenRecord();
        if (!notice.empty())
            gui::ShowError(notice);
    };
}

void ShowMainWindow() {
    if (!FormMain)
        return;
    const Qt::WindowStates state = FormMain->windowState();
    if (state & Qt::WindowMinimized)
        FormMain->showMinimized();
    else if (state & Qt::WindowMaximized)
        FormMain->showMaximized();
    else
        FormMain->show();
    FormMain->activateWindow();
}

void RunWindows() {
    if (FormMain && !quitting) {
        ShowMainWindow();
        QWindow* window = FormMain->windowHandle();
        if (afterFirstFrame && window)
            new FirstFrameWatch(window, std::exchange(afterFirstFrame, nullptr));
        if (!quitting)
            QApplication::exec();
    }
    DestroyWindows();
    delete ownApplication;
    ownApplication = nullptr;
}

void QuitGame() {
    quitting = true;
    QCoreApplication::exit(0);
}

void DestroyWindows() {
    afterFirstFrame = nullptr;
    quitting = false;
    delete FHighScore;
    delete Form2;
    delete FormAbout;
    delete FormMain;
    FormMain = nullptr;
}

TForm2& DocumentationWindow() {
    return Made(Form2);
}

TFormAbout& AboutWindow() {
    return Made(FormAbout);
}

int RunGame() {
    // The settings are written while the window closes; a failure there is shown like any error.
    OptionsSaveErrorReporter = [](const Exception& error) { gui::ShowError(error); };
    StartApplication();
    // Messages name files by their real place, even once the working folder has been deleted.
    RealPathOf(".");

    // Two copies on one folder would each write back the scores they loaded, and the one that
    // quits last would drop what the other saved.
    const FolderLock lock;
    if (lock.Result() == FolderLock::Outcome::HeldElsewhere) {
        gui::ShowError(
            gui::FromQString(QCoreApplication::translate("Startup", "Morvenia is already running with this "
                                                                    "folder (%1).")
                                 .arg(gui::ToQString(RealPathOf(".")))));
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
        RunWindows();
    } catch (const Exception& error) {
        gui::ShowError(error);
        status = 1;
    } catch (const std::exception& error) {
        gui::ShowError(error.what());
        status = 1;
    }
    DestroyWindows();
    return status;
}
