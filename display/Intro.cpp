#include "display/Intro.h"

#include "data/Strlistlib.h"
#include "display/ItemTable.h"
#include "display/PanelDisplay.h"
#include "engine/Game.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "gui/PictureView.h"
#include "gui/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <system_error>

namespace {

constexpr int FrameTotal = 39;
// The first showing of a run lasts this many turns (plus one tick); the turn count is never
// reset, so every later showing plays one turn.
constexpr int TurnLimit = 93;
// Where the falcon turns in the table area; the invitation is written below it.
constexpr QRect kFalconPlace(80, 100, 170, 190);

} // namespace

Intro::Intro(QWidget& area, ItemTable& items, QTimer& timer, PanelDisplay& panels, Game& game)
    : area_(area), items_(items), timer_(timer), panels_(panels), game_(game) {}

void Intro::Tick() {
    if (framesNeeded_ && introRunning) {
        LoadFrames(FrameTotal);
        framesNeeded_ = false;
        frameIndex_ = 0;
        if (game_.GetGameType() == GameType::SelectItem) {
            items_.Hide();
            Clear();
        }
        game_.SetRunning(0);
        invitation_ = true;
        area_.update();
    }

    if (introRunning) {
        if (frameIndex_ >= FrameTotal) {
            frameIndex_ = 0;
            ++turnCount_;
            if (turnCount_ > TurnLimit)
                introRunning = false;
        }
        falcon_ = QImage();
        if (frameIndex_ < static_cast<int>(introFrames.size())) {
            if (const QImage* frame = Frame(frameIndex_))
                falcon_ = *frame;
        }
        area_.update(kFalconPlace);
        ++frameIndex_;
        if (++tickCount_ == 5)
            panels_.ShowWanted(PanelDisplay::KeepMarker, PanelDisplay::KeepMarker, PanelDisplay::KeepMarker);
        return;
    }

    timer_.stop();
    if (game_.GetGameType() != GameType::SelectItem) {
        items_.Hide();
        Clear();
    }
    LoadFrames(Disabled);
    framesNeeded_ = true;
}

void Intro::Paint(QPainter& painter) const {
    if (!falcon_.isNull())
        painter.drawImage(kFalconPlace.topLeft(), falcon_);
    if (!invitation_)
        return;
    painter.setFont(gui::ClassicFont("MS Sans Serif", 12 * 96.0 / 72.0, painter.device()->logicalDpiY()));
    painter.setPen(QColor(255, 255, 0));
    const QFontMetrics metrics(painter.font(), painter.device());
    painter.drawText(QPoint(30, 300 + metrics.ascent()), tr("Please click Falcon to start"));
    painter.drawText(QPoint(30, 315 + metrics.ascent()), tr("         (upper left side)"));
}

void Intro::Clear() {
    if (!invitation_ && falcon_.isNull())
        return;
    invitation_ = false;
    falcon_ = QImage();
    area_.update();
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
