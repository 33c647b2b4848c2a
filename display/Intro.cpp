#include "app/FormMain.h"

#include "engine/Game.h"
#include "platform/Paths.h"
#include "tree/TranspDraw.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int FrameTotal = 39;
// The first showing of a run lasts this many turns (plus one tick); the turn count is never
// reset, so every later showing plays one turn.
constexpr int TurnLimit = 93;
constexpr int Disabled = -9999;

bool framesNeeded = true;
int frameIndex = 0;
int turnCount = 0;
int tickCount = 0;
int frameCount = 0;

} // namespace

void TFormMain::TimerIntroTimer(TObject*) {
    if (rebuilding || !game)
        return;

    if (framesNeeded && introRunning) {
        LoadIntroFrames(FrameTotal);
        framesNeeded = false;
        frameIndex = 0;
        if (game->GetGameType() == 1)
            panels->PutSlotBack(slotTable);
        game->SetRunning(0);
        TCanvas* canvas = PBWantedT1->Canvas();
        canvas->Font.Name = Font().Name;
        canvas->Font.Color = clYellow;
        canvas->Font.SetSize(12);
        canvas->Brush.Style = bsClear;
        canvas->TextOut(30, 300, "Please click Falcon to start");
        canvas->TextOut(30, 315, "         (upper left side)");
    }

    if (introRunning) {
        if (slotFalcon == NoSlot) {
            slotFalcon = panels->SavePaintBox(PBWantedT1, 80, 100, 170, 190);
            if (slotFalcon == NoSlot) {
                RebuildPanelBackgrounds();
                return;
            }
        }
        if (frameIndex >= FrameTotal) {
            frameIndex = 0;
            ++turnCount;
            if (turnCount > TurnLimit)
                introRunning = false;
        }
        if (panels->LoadSlot(slotFalcon) != 0) {
            slotFalcon = NoSlot;
            return;
        }
        if (frameIndex < static_cast<int>(introFrames.size())) {
            if (TImage* frame = IntroFrame(frameIndex))
                panels->WorkCanvas()->Draw(0, 0, frame->Picture()->Graphic());
        }
        panels->FlushWorkIf(slotFalcon);
        ++frameIndex;
        if (++tickCount == 5)
            ShowWanted("SSNILSS", "SSNILSS", "SSNILSS");
        return;
    }

    TimerIntro->SetEnabled(false);
    if (game->GetGameType() != 1) {
        panels->LoadSlot(slotTable);
        panels->FlushWork();
    }
    panels->ReleaseSlot(slotFalcon);
    slotFalcon = NoSlot;
    LoadIntroFrames(Disabled);
    framesNeeded = true;
}

void TFormMain::LoadIntroFrames(int count) {
    if (frameCount == Disabled) {
        // The frames failed earlier in the run: a showing asked for again ends at once.
        if (count != Disabled)
            introRunning = false;
        return;
    }
    if (count == Disabled) {
        for (TImage* frame : introFrames)
            delete frame;
        introFrames.clear();
        return;
    }
    frameCount = count;
    // Every file is looked for now, so that a missing one turns the intro off before it shows;
    // each picture is read on the tick that first shows it, which keeps every tick short.
    for (int number = 0; number < count; ++number) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(ResolvePath(IntroFrameName(number)), error)) {
            DisableIntro();
            return;
        }
    }
    introFrames.assign(static_cast<size_t>(count), nullptr);
}

TImage* TFormMain::IntroFrame(int number) {
    TImage*& frame = introFrames.at(static_cast<size_t>(number));
    if (frame)
        return frame;
    auto* loaded = new TImage(this);
    loaded->SetVisible(false);
    loaded->SetAutoSize(true);
    try {
        loaded->Picture()->LoadFromFile(IntroFrameName(number));
    } catch (const Exception&) {
        delete loaded;
        DisableIntro();
        return nullptr;
    }
    loaded->SetTransparent(true);
    loaded->SetParent(this);
    frame = loaded;
    return frame;
}

std::string TFormMain::IntroFrameName(int number) {
    return "Intro\\rotFalke000" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".bmp";
}

void TFormMain::DisableIntro() {
    // A missing or unreadable frame turns the intro off for the rest of the run, without a message.
    for (TImage* loaded : introFrames)
        delete loaded;
    introFrames.clear();
    introRunning = false;
    frameCount = Disabled;
}
