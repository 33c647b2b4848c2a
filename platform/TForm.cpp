/*
 * Builds a form from two nested Qt widgets: an outer window that receives the system's events and
 * an inner client area that holds the controls. Size changes from the program or the window system
 * end in Layout, which places menu bar and client and, if the client size differs from the last
 * one, fires OnResize and, on a visible window, asks for a paint. Paint requests are gathered into
 * one pending timer, so OnPaint runs from the event loop and not inside the call that caused it.
 */
#include "platform/TForm.h"

#include "platform/EventGuard.h"
#include "platform/Exceptions.h"
#include "platform/QtBridge.h"
#include "platform/TApplication.h"
#include "platform/TBitmap.h"
#include "platform/TPaintBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

namespace gui {

/// The top-level window of a form: hands window events to the form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form) : form_(form) {}
    void Detach() { form_ = nullptr; }

protected:
    bool event(QEvent* event) override {
        if (form_ && event->type() == QEvent::WindowActivate)
            Fire(form_->OnActivate, form_);
        return QWidget::event(event);
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (form_ && event->type() == QEvent::WindowStateChange) {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            // Needs both the old and the new state: leaving the minimised state repaints, while
            // maximising a normal window does not count as a restore.
            if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
                form_->RequestPaint(true);
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        // A size asked for from outside beyond the screen (20000 x 20000) would make every
        // stretched picture and surface of the form that large: back to the bound first, and
        // the layout follows that resize alone.
        if (form_) {
            // Each dimension is bounded on its own: with a 1920 x 1080 limit, 3000 x 500 becomes
            // 1920 x 500.
            const QSize bounded = event->size().boundedTo(form_->LargestSize());
            if (bounded != event->size()) {
                resize(bounded);
                return;
            }
        }
        QWidget::resizeEvent(event);
        if (form_)
            form_->Layout();
    }
    void closeEvent(QCloseEvent* event) override {
        // The window manager's close box is Close(): the form decides what happens.
        event->ignore();
        if (form_)
            form_->Close();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Qt passes a key up to the window when the focused child leaves it unhandled, so a
        // control that accepts Escape keeps it.
        if (form_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            form_->EscapePressed();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    TForm* form_;
};

namespace {

/// The client area: painted in the form's colour.
class FormClient : public QWidget {
public:
    explicit FormClient(const TForm* form) : form_(form) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), ToQColor(form_->Color()));
    }

private:
    const TForm* form_;
};

} // namespace

} // namespace gui

TForm::TForm(TComponent* owner) : TWinControl(owner, new gui::FormWindow(this)) {
    window_ = static_cast<gui::FormWindow*>(Widget());
    client_ = new gui::FormClient(this);
    client_->setParent(window_);
    client_->setFocusPolicy(Qt::ClickFocus);
    // The form's own override would return at once here, since the new window is not visible yet;
    // the base version has to be named.
    TWinControl::SetVisible(false);
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    // Must follow the creation of client_, because the resize ends in Layout, which places it.
    ResizeWindow(320, 240);
}

TForm::~TForm() {
    // The controls go first, while the window their widgets live in still exists.
    DestroyComponents();
    // The window's handlers test form_, so events that arrive during the rest of the teardown no
    // longer reach the form.
    window_->Detach();
    if (Application)
        Application->FormDestroyed(this);
}

void TForm::BeforeDestruction() {
    gui::Fire(OnDestroy, this);
}

QWidget* TForm::ClientWidget() const {
    return client_;
}

QRect TForm::Bounds() const {
    return QRect(window_->pos(), window_->size());
}

std::string TForm::Caption() const {
    return gui::FromQString(window_->windowTitle());
}

void TForm::SetCaption(const std::string& caption) {
    window_->setWindowTitle(gui::ToQString(caption));
}

void TForm::ColorChanged() {
    client_->update();
    PassFontAndColourOn();
}

void TForm::FontChanged() {
    PassFontAndColourOn();
}

void TForm::SetMenuBar(QMenuBar* bar) {
    // Taken before the bar changes, so that the window and not the client absorbs the difference:
    // a 320 x 240 client with a bar 22 high needs a 320 x 262 window.
    const QSize client = client_->size();
    if (menuBar_)
        menuBar_->hide();
    menuBar_ = bar;
    if (menuBar_) {
        // The bar must stay inside the window, not in a system-wide menu, because Layout reserves
        // room for it there.
        menuBar_->setNativeMenuBar(false);
        menuBar_->setParent(window_);
        // Qt hides a widget when it gets a new parent, so it has to be shown again.
        menuBar_->show();
    }
    ResizeWindow(client.width(), client.height() + MenuHeight());
}

int TForm::MenuHeight() const {
    return menuBar_ ? menuBar_->sizeHint().height() : 0;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    window_->setWindowFlags(style == bsDialog ? Qt::Dialog : Qt::Window);
    // The size stays the same; the call applies the size limits that go with the new style.
    ResizeWindow(window_->width(), window_->height());
}

void TForm::ResizeWindow(int width, int height) {
    // Set before the resize, because the resize event is bounded by LargestSize, which reads it:
    // otherwise a form designed larger than the screen would be cut down.
    designedSize_ = QSize(width, height);
    if (borderStyle_ == bsSizeable || borderStyle_ == bsNone) {
        // An earlier fixed size leaves equal minimum and maximum sizes behind, which would hold
        // the window at that size.
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(width, height);
    } else {
        window_->setFixedSize(width, height);
    }
    // A hidden window hears of its new size only when shown; the layout must follow now.
    Layout();
}

QSize TForm::LargestSize() const {
    const QScreen* screen = window_->screen();
    // Width and height are raised separately: a 1920 x 1080 screen and a designed size of 800 x
    // 1200 allow 1920 x 1200.
    return screen ? screen->geometry().size().expandedTo(designedSize_)
                  : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm::Layout() {
    const int width = window_->width();
    const int menu = MenuHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width, menu);
    client_->setGeometry(0, menu, width, std::max(0, window_->height() - menu));
    const QSize size = client_->size();
    // One resize can come here twice, from the resize event and from ResizeWindow; the second pass
    // stops here, so OnResize fires once.
    if (size == clientSize_)
        return;
    // Stored before the handlers run, so a handler that leads back into Layout is compared with
    // the new size.
    clientSize_ = size;
    ClientResized(size);
    gui::Fire(OnResize, this);
    if (window_->isVisible())
        RequestPaint(false);
}

int TForm::ClientWidth() const {
    return client_->width();
}

int TForm::ClientHeight() const {
    return client_->height();
}

void TForm::SetClientWidth(int width) {
    ResizeWindow(width, window_->height());
}

void TForm::SetClientHeight(int height) {
    // The height given is the client's, so the menu bar is added; the width needs no such
    // correction. SetBounds, in contrast, takes the window's size with the bar included.
    ResizeWindow(window_->width(), height + MenuHeight());
}

void TForm::SetBounds(int left, int top, int width, int height) {
    window_->move(left, top);
    ResizeWindow(width, height);
}

TWindowState TForm::WindowState() const {
    if (!window_->isVisible())
        return state_;
    // A visible window is asked directly, since the player may have changed its state; state_
    // keeps what the program last set. Minimised is tested first because a window minimised from
    // maximised carries both flags.
    const Qt::WindowStates states = window_->windowState();
    if (states & Qt::WindowMinimized)
        return wsMinimized;
    if (states & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    state_ = state;
    if (window_->isVisible())
        ShowWindow(true);
}

void TForm::ShowWindow(bool restore) {
    switch (state_) {
    case wsMinimized:
        window_->showMinimized();
        break;
    case wsMaximized:
        window_->showMaximized();
        break;
    case wsNormal:
        if (restore)
            window_->showNormal();
        else
            window_->show();
        break;
    }
}

void TForm::Place() {
    if (position_ == poDesigned)
        return;
    QRect area;
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (main && main != this && main->window_->isVisible())
        area = main->window_->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no area the window stays where it is. An area of 1000 x 700 at 0, 0 has its centre at
    // 499, 349, so a 300 x 200 window goes to 349, 249.
    if (area.isValid())
        window_->move(area.center() - QPoint(window_->width() / 2, window_->height() / 2));
}

void TForm::SetVisible(bool visible) {
    if (visible == window_->isVisible())
        return;
    TControl::SetVisible(visible);
    if (!visible)
        return;
    Layout();
    Place();
    // The form paints before its paint boxes, which ask on their own show events.
    RequestPaint(false);
    ShowWindow(false);
    window_->activateWindow();
    // Has to come after ShowWindow, as it does nothing while the window is hidden.
    FocusActiveControl();
}

void TForm::RequestPaint(bool withPaintBoxes) {
    if (withPaintBoxes) {
        for (int i = 0; i < ControlCount(); ++i) {
            if (auto* box = dynamic_cast<TPaintBox*>(Controls(i)))
                box->RequestPaint();
        }
    }
    // The paint boxes are asked before this test, so they get their request even when the form's
    // own is already pending.
    if (paintRequested_)
        return;
    paintRequested_ = true;
    QTimer::singleShot(0, window_, [this] {
        // Cleared before the handler runs, so a request made inside OnPaint starts a new timer
        // instead of being lost.
        paintRequested_ = false;
        gui::Fire(OnPaint, this);
    });
}

TWinControl* TForm::ActiveControl() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window_) {
        for (int i = 0; i < ControlCount(); ++i) {
            auto* control = dynamic_cast<TWinControl*>(Controls(i));
            // The focus may sit on a widget inside the control, so ancestors count too. If no
            // control matches, the remembered one is returned.
            if (control && control->Widget() &&
                (control->Widget() == focus || control->Widget()->isAncestorOf(focus)))
                return control;
        }
    }
    return activeControl_;
}

void TForm::SetActiveControl(TWinControl* control) {
    activeControl_ = control;
    FocusActiveControl();
}

void TForm::FocusActiveControl() {
    if (activeControl_ && activeControl_->Widget() && window_->isVisible())
        activeControl_->Widget()->setFocus(Qt::OtherFocusReason);
}

void TForm::EscapePressed() {
    // Escape closes a dialog as its close box does; the main window stays (Quit ends the game).
    if (Application && Application->MainForm() == this)
        return;
    Close();
}

void TForm::Close() {
    TCloseAction action = caHide;
    if (OnClose) {
        try {
            OnClose(this, action);
        } catch (...) {
            // A handler that throws counts as a refusal: the error is reported and the form stays
            // open.
            gui::ReportCurrentException();
            return;
        }
    }
    if (action == caNone)
        return;
    SetVisible(false);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::PaintTo(TBitmap* bitmap) {
    if (!bitmap)
        return;
    QImage image = gui::MakeSurface(ClientWidth(), ClientHeight(), ToQColor(Color()).rgba());
    {
        gui::HidePaintBoxes hide;
        gui::HideFocusFrames hideFrames;
        // Rendering starts at the client widget, so the menu bar, a sibling of it, is not in the
        // picture.
        client_->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    bitmap->AssignImage(image);
}
