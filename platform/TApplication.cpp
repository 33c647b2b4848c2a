#include "platform/TApplication.h"

#include "platform/EventGuard.h"
#include "platform/QtBridge.h"
#include "platform/Texts.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <thread>
#include <utility>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

TApplication theApplication;

void ReportToUser(const std::string& title, const std::string& message) {
    std::cerr << message << std::endl;
    // Headless platforms have no one to close a box: it would block forever.
    const QString platform = QGuiApplication::platformName();
    if (!qApp || platform == "offscreen" || platform == "minimal")
        return;
    QMessageBox::critical(nullptr, gui::ToQString(title), gui::ToQString(message));
}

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
        QTimer::singleShot(0, window_, [action = std::move(action_)] {
            try {
                action();
            } catch (...) {
                gui::ReportCurrentException();
            }
        });
        deleteLater();
    }

    QWindow* window_;
    QTimer fallback_;
    std::function<void()> action_;
    bool fired_ = false;
};

} // namespace

TApplication* Application = &theApplication;

TErrorReporter& ErrorReporter() {
    static TErrorReporter reporter = ReportToUser;
    return reporter;
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    // At process end Qt's own globals may already be gone: what is left is left to the system
    // rather than destroyed against a half-dismantled Qt. Run() normally cleared everything;
    // forms are left when the process ends inside Run's loop (Qt ends it so when it loses its
    // display).
    AbandonComponents();
    (void)ownApplication_.release();
}

void TApplication::Initialize() {
    if (QApplication::instance())
        return;
    PrepareHeap();
    static int argc = 1;
    static char name[] = "morvenia";
    static char* argv[] = {name, nullptr};
    ownApplication_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::FormCreated(TForm* form) {
    gui::Fire(form->OnCreate, form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::Run() {
    if (mainForm_ && !terminated_) {
        mainForm_->Show();
        QWindow* window = mainForm_->Widget()->windowHandle();
        if (afterFirstFrame_ && window)
            new FirstFrameWatch(window, std::exchange(afterFirstFrame_, nullptr));
        if (!terminated_)
            QApplication::exec();
    }
    afterFirstFrame_ = nullptr;
    DestroyComponents();
    mainForm_ = nullptr;
    ownApplication_.reset();
}

void TApplication::ProcessMessages() {
    QApplication::processEvents();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const Exception& error) {
    if (ErrorReporter())
        ErrorReporter()(title_, error.Message());
}

void TApplication::DestroyForms() {
    DestroyComponents();
    mainForm_ = nullptr;
    terminated_ = false;
    afterFirstFrame_ = nullptr;
}

namespace gui {

void ReportCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const Exception& e) {
            Application->ShowException(e);
        } catch (const std::exception& e) {
            Application->ShowException(Exception(e.what()));
        } catch (...) {
            Application->ShowException(Exception(texts::Tr("Exceptions", "Unknown error")));
        }
    } catch (...) {
        // The reporter itself failed; there is nowhere left to report to.
    }
}

} // namespace gui
