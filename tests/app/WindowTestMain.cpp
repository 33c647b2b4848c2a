// The main() of the main-window test programs. The game keeps some memory for the whole run of
// the process (the one-time start-up and exit flags, the hover and intro memory), as the one main
// window of a run expects; so every test runs in a process of its own. CTest starts each test
// by name, which runs it here directly; a run of the whole program starts one child per test.

#include <QApplication>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* ChildMark = "MORVENIA_ONE_TEST";

std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

/// Runs this program with `extra` appended to its arguments; returns its exit status and, when
/// `output` is given, what it wrote to standard output.
int RunSelf(const std::vector<std::string>& arguments, const std::string& extra, std::string* output) {
    int pipeEnds[2] = {-1, -1};
    if (output && ::pipe(pipeEnds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (output) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
        }
        ::setenv(ChildMark, "1", 1);
        std::vector<std::string> all = {"/proc/self/exe"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        all.push_back(extra);
        std::vector<char*> raw;
        for (std::string& a : all)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv("/proc/self/exe", raw.data());
        ::_exit(127);
    }
    if (output) {
        ::close(pipeEnds[1]);
        std::array<char, 4096> buffer{};
        ssize_t n;
        while ((n = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0)
            output->append(buffer.data(), static_cast<size_t>(n));
        ::close(pipeEnds[0]);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The full names of the tests the arguments select, as the test program lists them.
std::vector<std::string> SelectedTests(const std::vector<std::string>& arguments) {
    std::string listing;
    if (RunSelf(arguments, "--gtest_list_tests", &listing) != 0)
        return {};
    std::vector<std::string> names;
    std::string suite;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        std::string line = listing.substr(start, end - start);
        start = end + 1;
        const size_t comment = line.find("  #");
        if (comment != std::string::npos)
            line.erase(comment);
        if (line.empty())
            continue;
        if (line[0] != ' ')
            suite = line;
        else
            names.push_back(suite + line.substr(line.find_first_not_of(' ')));
    }
    return names;
}

int RunEachInItsOwnProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& names) {
    std::vector<std::string> failed;
    for (const std::string& name : names) {
        if (RunSelf(arguments, "--gtest_filter=" + name, nullptr) != 0)
            failed.push_back(name);
    }
    std::cout << "\n[ processes ] " << names.size() << " tests, each in its own process; " << failed.size()
              << " failed\n";
    for (const std::string& name : failed)
        std::cout << "[  FAILED  ] " << name << "\n";
    return failed.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The build lists the tests by running this program, where no display may be set.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    const std::vector<std::string> arguments = Arguments(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv(ChildMark) && !GTEST_FLAG_GET(list_tests)) {
        const std::vector<std::string> names = SelectedTests(arguments);
        if (names.size() > 1)
            return RunEachInItsOwnProcess(arguments, names);
    }

    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
