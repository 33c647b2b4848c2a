// The intro's cost after start-up: the game starts as the entry point does it, then the intro
// timer's handler is timed, tick by tick. The first tick loads the 39 falcon frames; later ones
// draw one frame each. Prints both and ends. Run it in a copy of the run folder.

#include "app/FormMain.h"
#include "help/About.h"
#include "help/Help.h"
#include "scores/HighScore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kTicks = 40;

} // namespace

int main() {
    Application->Initialize();
    Application->SetTitle("Tree");
    Application->CreateForm(FormMain);
    Application->CreateForm(FormAbout);
    Application->CreateForm(Form2);
    Application->CreateForm(FHighScore);
    TNotifyEvent tick = FormMain->TimerIntro->OnTimer;
    FormMain->TimerIntro->OnTimer = [tick](TObject* sender) {
        static std::vector<double> milliseconds;
        const auto start = std::chrono::steady_clock::now();
        tick(sender);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (milliseconds.size() < kTicks)
            return;
        std::vector<double> later(milliseconds.begin() + 1, milliseconds.end());
        std::nth_element(later.begin(), later.begin() + later.size() / 2, later.end());
        std::printf("first intro tick: %.2f ms\nlater ticks: median %.3f ms of %zu\n", milliseconds.front(),
                    later[later.size() / 2], later.size());
        std::fflush(stdout);
        std::_Exit(0);
    };
    Application->Run();
    return 0;
}
