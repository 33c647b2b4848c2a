#include "platform/TApplication.h"

#include "platform/EventGuard.h"
#include "platform/QtBridge.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>
#include <malloc.h>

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

} // namespace

TApplication* Application = &theApplication;

TErrorReporter& ErrorReporter() {
    static TErrorReporter reporter = ReportToUser;
    return reporter;
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    // At process end Qt's own globals may already be gone: what is left is left to the system
    // rather than destroyed against a half-dismantled Qt. Run() normally cleared everything.
    (void)ownApplication_.release();
}

void TApplication::Initialize() {
    if (QApplication::instance())
        return;
    // Pictures and surfaces of up to two megabytes come and go while the windows are built. Freed
    // memory stays with the program for the next one: mapping fresh memory costs far more than
    // filling it, on a virtual machine a fault for every page.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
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
        if (!terminated_)
            QApplication::exec();
    }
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
            Application->ShowException(Exception("Unknown error"));
        }
    } catch (...) {
        // The reporter itself failed; there is nowhere left to report to.
    }
}

} // namespace gui
