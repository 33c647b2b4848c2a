#include "display/Intro.h"

#include "data/Strlistlib.h"
#include "display/PanelDisplay.h"
#include "engine/Game.h"
#include "platform/Paths.h"
#include "platform/PictureView.h"
#include "platform/QtBridge.h"
#include "tree/TranspDraw.h"

#include <QTimer>

#include <filesystem>
#include <system_error>

namespace {

constexpr int FrameTotal = 39;
// The first showing of a run lasts this many turns (plus one tick); the turn count is never
// reset, so every later showing plays one turn.
constexpr int TurnLimit = 93;

} // namespace

Intro::Intro(TForm& window, TPaintBox& table, QTimer& timer, TranspDraw& compositor, PanelDisplay& panels,
             Game& game)
    : window_(window), table_(table), timer_(timer), compositor_(compositor), panels_(panels), game_(game) {}

void Intro::Tick() {
    int& slotFalcon = panels_.slotFalcon;
    if (framesNeeded_ && introRunning) {
        LoadFrames(FrameTotal);
        framesNeeded_ = false;
        frameIndex_ = 0;
        if (game_.GetGameType() == GameType::SelectItem)
            compositor_.PutSlotBack(panels_.slotTable);
        game_.SetRunning(0);
        TCanvas* canvas = table_.Canvas();
        canvas->Font.Name = window_.Font().Name;
        canvas->Font.Color = clYellow;
        canvas->Font.SetSize(12);
        canvas->Brush.Style = bsClear;
        canvas->TextOut(30, 300, gui::FromQString(tr("Please click Falcon to start")));
        canvas->TextOut(30, 315, gui::FromQString(tr("         (upper left side)")));
    }

    if (introRunning) {
        if (slotFalcon == NoSlot) {
            slotFalcon = compositor_.SavePaintBox(&table_, 80, 100, 170, 190);
            if (slotFalcon == NoSlot) {
                panels_.RebuildBackgrounds();
                return;
            }
        }
        if (frameIndex_ >= FrameTotal) {
            frameIndex_ = 0;
            ++turnCount_;
            if (turnCount_ > TurnLimit)
                introRunning = false;
        }
        if (compositor_.LoadSlot(slotFalcon) != 0) {
            slotFalcon = NoSlot;
            return;
        }
        if (frameIndex_ < static_cast<int>(introFrames.size())) {
            if (const QImage* frame = Frame(frameIndex_))
                compositor_.WorkCanvas()->DrawImage(0, 0, *frame);
        }
        compositor_.FlushWorkIf(slotFalcon);
        ++frameIndex_;
        if (++tickCount_ == 5)
            panels_.ShowWanted(PanelDisplay::KeepMarker, PanelDisplay::KeepMarker, PanelDisplay::KeepMarker);
        return;
    }

    timer_.stop();
    if (game_.GetGameType() != GameType::SelectItem) {
        compositor_.LoadSlot(panels_.slotTable);
        compositor_.FlushWork();
    }
    compositor_.ReleaseSlot(slotFalcon);
    slotFalcon = NoSlot;
    LoadFrames(Disabled);
    framesNeeded_ = true;
}

void Intro::LoadFrames(int count) {
    if (frameCount_ == Disabled) {
        // The frames failed earlier in the run: a showing asked for again ends at once.
        if (count != Disabled)
            introRunning = false;
        return;
    }
    if (count == Disabled) {
        FreeFrames();
        return;
    }
    frameCount_ = count;
    // Every file is looked for now, so that a missing one turns the intro off before it shows;
    // each picture is read on the tick that first shows it, which keeps every tick short.
    for (int number = 0; number < count; ++number) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(ResolvePath(FrameName(number)), error)) {
            Disable();
            return;
        }
    }
    introFrames.assign(static_cast<size_t>(count), QImage());
}

const QImage* Intro::Frame(int number) {
    QImage& frame = introFrames.at(static_cast<size_t>(number));
    if (!frame.isNull())
        return &frame;
    try {
        frame = ReadPicture(FrameName(number), true);
    } catch (const Exception&) {
        Disable();
        return nullptr;
    }
    return &frame;
}

std::string Intro::FrameName(int number) {
    return "Intro\\rotFalke" + PadNumber("00000", number) + ".bmp";
}

void Intro::FreeFrames() {
    introFrames.clear();
}

void Intro::Disable() {
    FreeFrames();
    introRunning = false;
    frameCount_ = Disabled;
}
