#include "PlayerRun.h"

#include "app/FormMain.h"
#include "app/Startup.h"
#include "data/Options.h"
#include "gui/ErrorBox.h"
#include "gui/ModalDialog.h"
#include "gui/Pause.h"
#include "support/ChildProcess.h"
#include "support/MenuActions.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace faults {

namespace fs = std::filesystem;
using testing_support::WaitForChild;

namespace {

// The user the player runs as when the tests run as root: "nobody".
constexpr uid_t kPlayerId = 65534;
constexpr auto kRunLimit = std::chrono::seconds(60);

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// The sanitizer build reads its leak suppressions when the program ends, as the player, who may
// not reach the file in the source tree (a checkout in a private folder): a copy goes into the
// player's folder and the options name it there. Runs as root, before the player takes over.
void HandSuppressionsToPlayer(const fs::path& folder) {
    const char* options = std::getenv("LSAN_OPTIONS");
    if (!options)
        return;
    std::string text = options;
    const std::string key = "suppressions=";
    const size_t at = text.find(key);
    if (at == std::string::npos || (at > 0 && text[at - 1] != ':'))
        return;
    const size_t start = at + key.size();
    const size_t end = text.find(':', start);
    const fs::path source = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const fs::path copy = folder / ".lsan.supp";
    std::error_code error;
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error);
    if (error)
        return;
    fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, error);
    text.replace(start, source.string().size(), copy.string());
    ::setenv("LSAN_OPTIONS", text.c_str(), 1);
}

// In a child: gives up root for good, then sets up the environment of a headless player.
void BecomePlayer(const fs::path& folder) {
    HandSuppressionsToPlayer(folder);
    if (RunningAsRoot()) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kPlayerId) != 0 || ::setuid(kPlayerId) != 0 ||
            ::geteuid() == 0)
            ::_exit(120);
    }
    const fs::path runtime = folder / ".runtime";
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Links a tree of read-only files (pictures, sounds, the program) where the file system allows
// it, so a test does not copy the artwork each time; copies it otherwise.
void LinkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
    if (!error)
        return;
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// The report a child sends its parent: a started flag, then each message behind its length.
std::string EncodeRun(bool started, const std::vector<std::string>& messages) {
    std::string out(1, started ? '1' : '0');
    for (const std::string& message : messages)
        out += std::to_string(message.size()) + ":" + message;
    return out;
}

PlayerRun DecodeRun(const std::string& report) {
    PlayerRun run;
    if (report.empty())
        return run;
    run.started = report[0] == '1';
    size_t at = 1;
    while (at < report.size()) {
        const size_t colon = report.find(':', at);
        if (colon == std::string::npos)
            break;
        const size_t length = std::stoul(report.substr(at, colon - at));
        run.messages.push_back(report.substr(colon + 1, length));
        at = colon + 1 + length;
    }
    return run;
}

// The game as the entry point runs it, with the error box recording instead of showing.
std::string PlayInThisProcess(const std::function<void()>& beforeQuit) {
    std::vector<std::string> messages;
    ScopedErrorReporter errorBox(
        [&messages](const std::string&, const std::string& message) { messages.push_back(message); });
    ScopedSleeper noWaits([](int) {});
    ScopedDialogRunner noDialogs([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    OptionsSaveErrorReporter = [](const Exception& error) { gui::ShowError(error); };
    bool started = false;
    try {
        CreateWindows();
        ShowMainWindow();
        const QWidget& window = *FormMain;
        for (int i = 0; i < 400 && testing_support::ColumnActions(window).empty(); ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        started = !testing_support::ColumnActions(window).empty();
        if (beforeQuit)
            beforeQuit();
        testing_support::MenuAction(window, "MenueExit")->trigger();
    } catch (const Exception& error) {
        gui::ShowError(error);
    } catch (const std::exception& error) {
        gui::ShowError(error.what());
    }
    DestroyWindows();
    return EncodeRun(started, messages);
}

// The real program as the player starts it in the working folder, its standard error going to
// `errorFile`; returns its process id.
pid_t StartProgram(const fs::path& errorFile) {
    const fs::path folder = fs::current_path();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot start the program");
    if (pid == 0) {
        BecomePlayer(folder);
        const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0)
            ::_exit(121);
        ::execl("./morvenia", "morvenia", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

} // namespace

PlayerFolder::PlayerFolder() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "morvenia-faults-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
    for (const auto& entry : fs::directory_iterator(MORVENIA_GAME_DIR)) {
        const fs::path target = path_ / entry.path().filename();
        if (entry.path().filename() == "daten")
            fs::copy(entry.path(), target, fs::copy_options::recursive);
        else
            LinkOrCopy(entry.path(), target);
    }
    // The player owns the folders and the data; the linked files stay as they are (a change of
    // their owner would change the build's own files).
    GiveToPlayer(path_);
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
        if (entry.is_directory() || entry.path().parent_path().filename() == "daten")
            GiveToPlayer(entry.path());
    }
    fs::current_path(path_);
}

PlayerFolder::~PlayerFolder() {
    std::error_code error;
    fs::current_path(previous_, error);
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path_, error);
}

void PlayerFolder::GiveToPlayer(const fs::path& path) const {
    if (RunningAsRoot() && ::lchown(path.c_str(), kPlayerId, kPlayerId) != 0)
        throw std::runtime_error("cannot hand " + path.string() + " to the player");
}

PlayerRun RunProgram() {
    const fs::path errors = fs::current_path() / "program-stderr.txt";
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    const pid_t pid = StartProgram(errors);
    PlayerRun run;
    run.exitStatus = WaitForChild(pid, deadline);
    std::string line;
    std::ifstream in(errors);
    while (std::getline(in, line)) {
        if (!line.empty())
            run.messages.push_back(line);
    }
    fs::remove(errors);
    return run;
}

RunningProgram::RunningProgram(const fs::path& errorFile) : pid_(StartProgram(errorFile)) {}

RunningProgram::~RunningProgram() {
    Kill();
}

bool RunningProgram::Running() {
    if (status_ >= 0)
        return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

int RunningProgram::Kill() {
    if (Running()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
}

PlayerRun StartAndQuit(const std::function<void()>& beforeQuit) {
    const fs::path folder = fs::current_path();
    int ends[2];
    if (::pipe(ends) != 0)
        throw std::runtime_error("cannot open a pipe");
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot start the game");
    if (pid == 0) {
        ::close(ends[0]);
        BecomePlayer(folder);
        WriteAll(ends[1], PlayInThisProcess(beforeQuit));
        ::close(ends[1]);
        // Straight out: the child must not run the test program's own exit.
        ::_exit(0);
    }
    ::close(ends[1]);
    const std::string report = testing_support::ReadUntil(ends[0], deadline);
    ::close(ends[0]);
    PlayerRun run = DecodeRun(report);
    run.exitStatus = WaitForChild(pid, deadline);
    return run;
}

} // namespace faults
