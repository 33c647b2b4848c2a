#include "gui/ErrorBox.h"

#include "gui/EventGuard.h"
#include "gui/QtText.h"
#include "platform/Texts.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

namespace {

std::string& Title() {
    static std::string title;
    return title;
}

void ReportToUser(const std::string& title, const std::string& message) {
    std::cerr << message << std::endl;
    // Headless platforms have no one to close a box: it would block forever.
    const QString platform = QGuiApplication::platformName();
    if (!qApp || platform == "offscreen" || platform == "minimal")
        return;
    QMessageBox::critical(nullptr, gui::ToQString(title), gui::ToQString(message));
}

} // namespace

namespace gui {

ErrorReporterFunction& ErrorReporter() {
    static ErrorReporterFunction reporter = ReportToUser;
    return reporter;
}

void SetErrorTitle(const std::string& title) {
    Title() = title;
}

void ShowError(const std::string& message) {
    if (ErrorReporter())
        ErrorReporter()(Title(), message);
}

void ReportCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const Exception& e) {
            ShowError(e);
        } catch (const std::exception& e) {
            ShowError(e.what());
        } catch (...) {
            ShowError(texts::Tr("Exceptions", "Unknown error"));
        }
    } catch (...) {
        // The reporter itself failed; there is nowhere left to report to.
    }
}

} // namespace gui
