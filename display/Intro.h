#pragma once
// The intro: a falcon turning in the item table area, frame by frame on the intro timer, with
// the invitation to click the falcon. The first showing of a run lasts 93 turns; every later
// showing (menu "Show Intro") plays one turn, as the turn count is never reset.
// What the intro shows stays in the table area until the area is cleared or the table drawn.

#include <QCoreApplication>
#include <QImage>

#include <string>
#include <vector>

class Game;
class ItemTable;
class PanelDisplay;
class QPainter;
class QTimer;
class QWidget;

class Intro {
    Q_DECLARE_TR_FUNCTIONS(Intro)

public:
    /// Frames show at the falcon's place of the table area `area`, over the item table `items`;
    /// `timer` is the intro timer, which the intro stops when it ends.
    Intro(QWidget& area, ItemTable& items, QTimer& timer, PanelDisplay& panels, Game& game);

    /// One tick of the intro timer: the next frame, or the end of the showing.
    void Tick();
    /// Paints what the intro shows in the table area: the falcon and the invitation.
    void Paint(QPainter& painter) const;
    /// The table area no longer shows what the intro left there.
    void Clear();
    /// Looks for the `count` frame files (the pictures are read when first shown); a missing file
    /// turns the intro off. `Disabled` frees the frames read so far.
    void LoadFrames(int count);
    /// Frame `number` of the showing, read from its file when first needed; nullptr when the
    /// file cannot be read, which turns the intro off.
    const QImage* Frame(int number);
    static std::string FrameName(int number);

    static constexpr int Disabled = -9999;

    /// The intro plays.
    bool introRunning = false;
    /// The frame pictures, one place per frame of the showing, null until the frame is first
    /// shown.
    std::vector<QImage> introFrames;

private:
    /// A missing or unreadable frame turns the intro off for the rest of the run, without a message.
    void Disable();
    void FreeFrames();

    QWidget& area_;
    ItemTable& items_;
    QTimer& timer_;
    PanelDisplay& panels_;
    Game& game_;
    bool framesNeeded_ = true;
    int frameIndex_ = 0;
    int turnCount_ = 0;
    int tickCount_ = 0;
    int frameCount_ = 0;
    /// What the table area shows of the intro: the invitation, and the frame shown last.
    bool invitation_ = false;
    QImage falcon_;
};
