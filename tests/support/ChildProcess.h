#pragma once
// Waiting for a child process of a test with a time limit.

#include <chrono>
#include <csignal>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>

namespace testing_support {

/// Waits for child `pid` until `deadline`; kills it (SIGKILL) when it is still running then.
/// Returns its exit status, 128 + the signal that ended it, or -1 when it had to be killed.
inline int WaitForChild(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

/// WaitForChild with a limit from now.
inline int WaitForChild(pid_t pid, std::chrono::milliseconds limit) {
    return WaitForChild(pid, std::chrono::steady_clock::now() + limit);
}

/// What a child writes to `fd` until it closes its end or `deadline` passes, whichever comes
/// first: a child that hangs never holds the test up.
inline std::string ReadUntil(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

} // namespace testing_support
