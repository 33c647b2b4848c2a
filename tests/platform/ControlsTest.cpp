// Paint boxes, images, labels and the windowed controls on a real (offscreen) form.

#include "FormFixture.h"

#include "platform/Exceptions.h"
#include "support/TempFolder.h"

#include <QScreen>
#include <QTest>

#include <string>
#include <vector>

namespace {

using testing_support::ColourAt;
using testing_support::FormTest;
using testing_support::GrabClient;
using testing_support::ProcessEvents;

/// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter watches from outside as a Qt event filter, so the widget needs no subclass. Qt
    // drops the filter when the counter is destroyed, which lets a counter live on the stack of
    // one test.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on to the widget. True would swallow it, and the paint being
        // counted would never happen.
        return false;
    }
};

class PaintBoxTest : public FormTest {
protected:
    // The base SetUp has to run first, because the box takes the form as owner and parent. The box
    // covers client x 50 to 149 and y 20 to 79, so box point (x, y) is client point (x + 50, y +
    // 20) in the probes below.
    void SetUp() override {
        FormTest::SetUp();
        box = new TPaintBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(50, 20, 100, 60);
    }
    // Draws directly on the canvas, outside any paint handler. The square fills client x 50 to 59
    // and y 20 to 29, so client (55, 25), which is box (5, 5), lies inside it.
    void DrawYellowSquare() {
        box->Canvas()->Brush.Color = clYellow;
        box->Canvas()->FillRect(Rect(0, 0, 10, 10));
    }
    TPaintBox* box = nullptr;
};

TEST_F(PaintBoxTest, TransparentWhereNothingWasDrawnAndLeftOutOfPaintTo) {
    ShowForm();
    DrawYellowSquare();
    ProcessEvents();
    const QImage screen = GrabClient(*form);
    EXPECT_EQ(ColourAt(screen, 55, 25), clYellow);
    // Client (70, 40) and (120, 40) are both inside the box but beside the square, so they must
    // show the picture beneath. (250, 150) lies outside the box altogether.
    EXPECT_EQ(ColourAt(screen, 70, 40), clRed) << "the background shows through the paint box";
    EXPECT_EQ(ColourAt(screen, 120, 40), clGreen);
    EXPECT_EQ(ColourAt(screen, 250, 150), clNavy);

    // The bitmap is given no size here: PaintTo has to make it as large as the client area, 300 x
    // 200.
    TBitmap background;
    form->PaintTo(&background);
    EXPECT_EQ(background.Width(), 300);
    EXPECT_EQ(background.Height(), 200);
    EXPECT_EQ(background.Canvas()->Pixels(55, 25), clRed) << "PaintTo leaves the paint box out";
    EXPECT_EQ(background.Canvas()->Pixels(120, 40), clGreen);
    EXPECT_EQ(background.Canvas()->Pixels(250, 150), clNavy);
    EXPECT_EQ(ColourAt(GrabClient(*form), 55, 25), clYellow) << "and the screen keeps it";
}

TEST_F(PaintBoxTest, KeepsItsDrawingAcrossWindowRepaintsAndItsTopLeftAcrossResizes) {
    ShowForm();
    DrawYellowSquare();
    // Box (90, 50) is chosen to fall outside the 50 x 30 size used below, while the square at the
    // top left stays inside it.
    box->Canvas()->SetPixel(90, 50, clBlue);
    form->Widget()->repaint();
    ProcessEvents();
    EXPECT_EQ(ColourAt(GrabClient(*form), 55, 25), clYellow);

    // Shrinking must cut the stored drawing at once. Growing back to 100 x 60 then adds empty,
    // transparent area and does not bring the blue pixel back.
    box->SetBounds(50, 20, 50, 30);
    box->SetBounds(50, 20, 100, 60);
    EXPECT_EQ(box->Canvas()->Pixels(5, 5), clYellow);
    EXPECT_EQ(box->Canvas()->Pixels(90, 50), clNone) << "what lay outside the smaller box is gone";
    // Client (140, 70) is box (90, 50), where the blue pixel was: the background is visible there
    // again.
    EXPECT_EQ(ColourAt(GrabClient(*form), 140, 70), clGreen);
}

TEST_F(PaintBoxTest, OnPaintRunsOncePerOutsideReasonAndNeverForTheProgramsDrawing) {
    int formPaints = 0;
    int boxPaints = 0;
    // Both counters run on through the whole test, so each step below expects exactly one more
    // than the step before. A second paint for the same reason would show up as a wrong total.
    form->OnPaint = [&](TObject* sender) {
        EXPECT_EQ(sender, form.get());
        ++formPaints;
        // Drawing from the handler, as the game does, must not ask for another paint.
        DrawYellowSquare();
    };
    box->OnPaint = [&](TObject*) { ++boxPaints; };
    // With left and right both anchored the box changes width with the form, so one resize of the
    // form is a reason to paint for both. At a client width of 350 the box grows from 100 to 150.
    box->SetAnchors(TAnchors{akLeft, akTop, akRight});
    ShowForm();
    EXPECT_EQ(formPaints, 1);
    EXPECT_EQ(boxPaints, 1);

    DrawYellowSquare();
    form->Widget()->repaint();
    ProcessEvents();
    EXPECT_EQ(formPaints, 1) << "drawing is not a reason";
    EXPECT_EQ(boxPaints, 1);

    form->SetClientWidth(350);
    ProcessEvents();
    EXPECT_EQ(box->Width(), 150);
    EXPECT_EQ(formPaints, 2) << "resized";
    EXPECT_EQ(boxPaints, 2);

    // Events are processed after minimising and again after restoring, yet the pair together may
    // add only one paint.
    form->SetWindowState(wsMinimized);
    ProcessEvents();
    form->SetWindowState(wsNormal);
    ProcessEvents();
    EXPECT_EQ(formPaints, 3) << "restored";
    EXPECT_EQ(boxPaints, 3);

    form->Hide();
    form->Show();
    ProcessEvents();
    EXPECT_EQ(formPaints, 4) << "shown again";
    EXPECT_EQ(boxPaints, 4);
}

TEST_F(PaintBoxTest, SleepPushesPendingDrawingToTheScreenThenWaits) {
    ShowForm();
    // Created after ShowForm, so the paints of the first showing are not counted and the count
    // starts at 0.
    PaintCounter counter(box->Widget());
    std::vector<int> waits;
    // Stays at -1 if the sleeper is never called, which no real count can equal.
    int paintsWhenWaiting = -1;
    // Stands in for the real wait: it notes the requested time and how many paints had arrived by
    // then. That proves the order, paint first and wait second, without the test spending the
    // time.
    ScopedSleeper sleeper([&](int ms) {
        waits.push_back(ms);
        paintsWhenWaiting = counter.count;
    });
    DrawYellowSquare();
    // No events are processed between drawing and Sleep, so a paint seen later can only come from
    // Sleep itself.
    EXPECT_EQ(counter.count, 0) << "drawing only schedules";
    Sleep(60);
    EXPECT_EQ(waits, std::vector<int>{60});
    EXPECT_EQ(paintsWhenWaiting, 1) << "the square was on screen before the wait";
    Sleep(5);
    EXPECT_EQ(paintsWhenWaiting, 1) << "nothing pending, nothing repainted";
}

TEST_F(PaintBoxTest, MouseEventsCarryButtonShiftAndPositionAlsoOutsideWhileHeld) {
    // A common record for the three handlers, so that one list keeps their order. A click carries
    // no shift state or position and is stored with an empty set and zeros.
    struct Event {
        std::string kind;
        TObject* sender;
        TShiftState shift;
        int x, y;
    };
    std::vector<Event> events;
    box->OnMouseDown = [&](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
        EXPECT_EQ(button, mbLeft);
        events.push_back({"down", s, shift, x, y});
    };
    box->OnMouseMove = [&](TObject* s, TShiftState shift, int x, int y) {
        events.push_back({"move", s, shift, x, y});
    };
    box->OnClick = [&](TObject* s) { events.push_back({"click", s, {}, 0, 0}); };
    ShowForm();
    QWidget* w = box->Widget();
    QTest::mouseMove(w, QPoint(7, 8));
    QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    // (150, -20) is right of and above the 100 x 60 box. The move arrives only because the press
    // before it happened inside and the button is still held.
    QTest::mouseMove(w, QPoint(150, -20));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(150, -20));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));

    // The expected events are move, down, move, then down and click from the final mouseClick.
    // ASSERT stops the test here if there are fewer, before the indexing below reads past the end.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[0].kind, "move") << "moves arrive without a button";
    EXPECT_FALSE(events[0].shift.Contains(ssLeft));
    EXPECT_EQ(events[1].kind, "down");
    EXPECT_EQ(events[1].x, 5);
    EXPECT_EQ(events[1].y, 6);
    EXPECT_TRUE(events[1].shift.Contains(ssShift));
    EXPECT_EQ(events[2].kind, "move");
    EXPECT_EQ(events[2].x, 150) << "a held button keeps the moves coming outside the box";
    EXPECT_EQ(events[2].y, -20);
    EXPECT_TRUE(events[2].shift.Contains(ssLeft));
    std::vector<std::string> rest;
    for (size_t i = 3; i < events.size(); ++i)
        rest.push_back(events[i].kind);
    EXPECT_EQ(rest, (std::vector<std::string>{"down", "click"})) << "a release outside is no click";
    for (const auto& e : events)
        EXPECT_EQ(e.sender, box);
}

TEST_F(FormTest, LaterControlsLieAboveEarlierOnes) {
    auto* cover = new TPaintBox(form.get());
    cover->SetParent(form.get());
    cover->SetBounds(0, 0, 50, 50);
    cover->Canvas()->Brush.Color = clFuchsia;
    cover->Canvas()->FillRect(Rect(0, 0, 50, 50));
    auto* second = new TPaintBox(form.get());
    second->SetParent(form.get());
    second->SetBounds(10, 10, 20, 20);
    second->Canvas()->Brush.Color = clLime;
    second->Canvas()->FillRect(Rect(0, 0, 20, 20));
    // Both boxes were drawn on before the form was shown, so the drawing must survive until the
    // first paint.
    ShowForm();
    const QImage screen = GrabClient(*form);
    // (60, 60) is outside both boxes, (5, 5) is in the cover alone, and (15, 15) is in both, where
    // the later box must win.
    EXPECT_EQ(ColourAt(screen, 60, 60), clRed) << "the background picture lies at the bottom";
    EXPECT_EQ(ColourAt(screen, 5, 5), clFuchsia) << "a control lies above the picture beneath it";
    EXPECT_EQ(ColourAt(screen, 15, 15), clLime) << "a later control lies above an earlier one";
}

TEST_F(FormTest, APlainWidgetAmongTheControlsKeepsItsPlaceWhenLaterControlsArrive) {
    // A plain Qt widget on the client, right above the background picture.
    auto* plain = new QWidget(form->ClientWidget());
    // A plain child widget does not fill its background by itself. Without this the yellow would
    // not be painted and the probes would see the picture beneath.
    plain->setAutoFillBackground(true);
    QPalette palette = plain->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    plain->setPalette(palette);
    plain->setGeometry(20, 20, 40, 40);
    auto fuchsiaImage = [this](int left, int top) {
        auto* image = new TPaintBox(form.get());
        image->SetParent(form.get());
        image->SetBounds(left, top, 50, 50);
        image->Canvas()->Brush.Color = clFuchsia;
        image->Canvas()->FillRect(Rect(0, 0, 50, 50));
        return image;
    };
    fuchsiaImage(40, 40);
    ShowForm();
    QImage screen = GrabClient(*form);
    // The widget spans 20 to 59 and the first box 40 to 89 in both directions: (30, 30) is in the
    // widget alone, (50, 50) in both.
    EXPECT_EQ(ColourAt(screen, 30, 30), clYellow) << "the plain widget stays above the picture beneath it";
    EXPECT_EQ(ColourAt(screen, 50, 50), clFuchsia) << "a control placed after it lies above it";

    // A control added while the form is shown restacks the controls; the widget keeps its place.
    fuchsiaImage(150, 150)->SetVisible(true);
    ProcessEvents();
    screen = GrabClient(*form);
    EXPECT_EQ(ColourAt(screen, 30, 30), clYellow);
    EXPECT_EQ(ColourAt(screen, 50, 50), clFuchsia);
    EXPECT_EQ(ColourAt(screen, 155, 155), clFuchsia);
    EXPECT_EQ(ColourAt(screen, 95, 95), clRed) << "the picture beneath";
}

TEST_F(FormTest, AnchorsKeepTheirDistancesAndConstraintsLimitTheSize) {
    struct Case {
        const char* name;
        TAnchors anchors;
        TSizeConstraints constraints;
        QRect grown;  // after the client grows from 300 x 200 to 400 x 250
        QRect shrunk; // after it shrinks to 250 x 150
    };
    // The control starts at (10, 20), 100 x 50, in a 300 x 200 client, so it is 190 from the right
    // and 130 from the bottom. Anchored left and right, its width is 400 - 10 - 190 = 200, then
    // 250 - 10 - 190 = 50. Anchored right only, its left edge is 110, then -40. A zero constraint
    // sets no limit. The capped case must still shrink to 50: distances are those first set, not
    // those left by the cap at 150.
    const Case cases[] = {
        {"left top", {akLeft, akTop}, {}, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"left top right", {akLeft, akTop, akRight}, {}, {10, 20, 200, 50}, {10, 20, 50, 50}},
        {"right", {akTop, akRight}, {}, {110, 20, 100, 50}, {-40, 20, 100, 50}},
        {"left top bottom", {akLeft, akTop, akBottom}, {}, {10, 20, 100, 100}, {10, 20, 100, 0}},
        {"bottom", {akLeft, akBottom}, {}, {10, 70, 100, 50}, {10, -30, 100, 50}},
        {"stretch, at most 150",
         {akLeft, akTop, akRight},
         {0, 0, 150, 0},
         {10, 20, 150, 50},
         {10, 20, 50, 50}},
        {"all, at least 40 high",
         {akLeft, akTop, akRight, akBottom},
         {0, 40, 0, 0},
         {10, 20, 200, 100},
         {10, 20, 50, 40}},
    };
    for (const auto& c : cases) {
        // The client goes back to 300 x 200 before the control is placed, since the expected
        // rectangles rest on distances measured at that size.
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        auto* label = new TPaintBox(form.get());
        label->SetParent(form.get());
        label->SetConstraints(c.constraints);
        label->SetBounds(10, 20, 100, 50);
        label->SetAnchors(c.anchors);
        form->SetClientWidth(400);
        form->SetClientHeight(250);
        EXPECT_EQ(QRect(label->Left(), label->Top(), label->Width(), label->Height()), c.grown) << c.name;
        form->SetClientWidth(250);
        form->SetClientHeight(150);
        EXPECT_EQ(QRect(label->Left(), label->Top(), label->Width(), label->Height()), c.shrunk) << c.name;
        // The form is shared by all the cases, so each control is removed before the next one is
        // laid out.
        delete label;
    }
}

TEST_F(FormTest, ASizeAskedForFromOutsideStopsAtTheScreenOrTheDesignedSize) {
    form->Show();
    ProcessEvents();
    const QSize screen = form->Widget()->screen()->geometry().size();
    auto* stretched = new TPaintBox(form.get());
    stretched->SetParent(form.get());
    stretched->SetBounds(0, 0, 300, 200);
    stretched->SetAnchors({akLeft, akTop, akRight, akBottom});

    // As a window manager or a tool would resize it: straight on the window.
    form->Widget()->resize(20000, 20000);
    ProcessEvents();
    // The window ends at exactly the screen size, and the stretched box is checked to show that
    // the layout saw this bounded size and not 20000.
    EXPECT_EQ(form->Widget()->size(), screen);
    EXPECT_EQ(stretched->Width(), form->ClientWidth()) << "the layout follows the bounded size";
    EXPECT_LE(stretched->Height(), screen.height());

    // A size the program gives the window itself is kept, even beyond a small screen.
    form->SetClientWidth(screen.width() + 100);
    ProcessEvents();
    EXPECT_EQ(form->ClientWidth(), screen.width() + 100);
    // The width the program set, 100 beyond the screen, is now the upper bound: a request for 5000
    // beyond it stops there.
    form->Widget()->resize(screen.width() + 5000, 100);
    ProcessEvents();
    EXPECT_EQ(form->Widget()->width(), screen.width() + 100);
}

TEST_F(FormTest, TransparentPicturesShowWhatLiesBeneath) {
    testing_support::TempFolder folder;
    // A fuchsia picture with a white square at x 10 to 19, y 5 to 14. Its bottom-left pixel is
    // fuchsia, so that is the colour to be left out.
    QImage file(30, 20, QImage::Format_RGB32);
    file.fill(ToQColor(clFuchsia));
    for (int y = 5; y < 15; ++y) {
        for (int x = 10; x < 20; ++x)
            file.setPixelColor(x, y, ToQColor(clWhite));
    }
    ASSERT_TRUE(file.save("picture.bmp", "BMP"));
    auto* image = new PictureView(form->ClientWidget());
    image->SetImage(ReadPicture("picture.bmp", true));
    EXPECT_EQ(image->PictureSize(), QSize(30, 20));
    image->setGeometry(QRect(QPoint(20, 20), image->PictureSize()));

    ShowForm();
    const QImage screen = GrabClient(*form);
    // With the picture at (20, 20), client (22, 22) is picture (2, 2), fuchsia, and client (35,
    // 30) is picture (15, 10), inside the white square.
    EXPECT_EQ(ColourAt(screen, 22, 22), clRed) << "the bottom-left colour is left out";
    EXPECT_EQ(ColourAt(screen, 35, 30), clWhite);
}

} // namespace
