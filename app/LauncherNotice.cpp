#include "app/LauncherNotice.h"

#include "platform/QtBridge.h"
#include "platform/TApplication.h"

#include <QtGlobal>

namespace {

constexpr const char* kNoticeVariable = "MORVENIA_NOTICE";

} // namespace

void ShowLauncherNotice() {
    // The launcher writes the system's text (paths in UTF-8); the error box shows the game's
    // 8-bit text.
    const QString text = qEnvironmentVariable(kNoticeVariable);
    qunsetenv(kNoticeVariable);
    if (!text.isEmpty())
        Application->ShowException(Exception(gui::FromQString(text)));
}
