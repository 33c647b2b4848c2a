#include "app/LauncherNotice.h"

#include "gui/QtText.h"

#include <QtGlobal>

namespace {

constexpr const char* kNoticeVariable = "MORVENIA_NOTICE";

} // namespace

std::string TakeLauncherNotice() {
    // The launcher writes the system's text (paths in UTF-8); the game shows 8-bit text.
    const QString text = qEnvironmentVariable(kNoticeVariable);
    qunsetenv(kNoticeVariable);
    return gui::FromQString(text);
}
