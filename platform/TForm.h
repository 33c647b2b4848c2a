#pragma once
// Forms: the windows of the program, with their client area, menu bar and events.

#include "platform/TControl.h"

#include <QPointer>

#include <functional>
#include <string>

class QMenuBar;
class TBitmap;
class TForm;

enum TPosition { poDesigned, poMainFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

namespace gui {
class FormWindow;
}

/// A top-level window. Its client area (below the menu bar) holds the controls and is painted
/// in Color; ClientWidth/ClientHeight are its size. Create controls after setting the client
/// size, as a designed form is read: their anchored places are taken from the size then.
///
/// Events: OnCreate once after construction (Application->CreateForm), OnActivate whenever the
/// window becomes the active one, OnResize after every change of the client size, OnPaint when
/// the client area must be redrawn for a reason outside the program (shown, restored,
/// resized; once per reason), OnClose from Close() or the window's close box, OnDestroy when
/// the owner destroys the form. Errors escaping a handler go to Application->ShowException.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    /// Shows `bar` above the client area (the window takes it as its child); the client size
    /// stays as it was.
    void SetMenuBar(QMenuBar* bar);
    /// bsSizeable lets the player resize; bsDialog and bsSingle fix the size.
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    /// Where the form appears when shown: at Left/Top, or centred over the main form (on the
    /// screen while the main form is hidden).
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    /// Readable at any time; settable before and after the form is shown.
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    /// The control with the focus, or the one to focus when the form is shown.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);

    void SetVisible(bool visible) override;
    void SetBounds(int left, int top, int width, int height) override;
    /// Also the window's close box. Runs OnClose; unless it answers caNone: the main form ends the
    /// application, any other form hides.
    void Close();
    /// Renders the client area into `bitmap` (resized to the client size): colour, background
    /// picture and controls, but not what paint boxes hold.
    void PaintTo(TBitmap* bitmap);

    QWidget* ClientWidget() const override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnResize;
    TNotifyEvent OnPaint;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;

protected:
    QRect Bounds() const override;
    void ColorChanged() override;
    void FontChanged() override;
    void BeforeDestruction() override;
    void RememberFocus(TWinControl* control) override { activeControl_ = control; }

private:
    friend class TApplication;
    friend class gui::FormWindow;

    void Layout();
    void ResizeWindow(int width, int height);
    /// The largest size the window takes: its screen's, or the size the program gave it when
    /// that is larger.
    QSize LargestSize() const;
    int MenuHeight() const;
    void Place();
    /// Shows the window in the state set; in the normal state `restore` also undoes a minimised
    /// or maximised state the window system gave it.
    void ShowWindow(bool restore);
    void RequestPaint(bool withPaintBoxes);
    /// Escape: closes the form, unless it is the application's main window.
    void EscapePressed();
    void FocusActiveControl();

    gui::FormWindow* window_;
    QWidget* client_;
    QPointer<QMenuBar> menuBar_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TWindowState state_ = wsNormal;
    TWinControl* activeControl_ = nullptr;
    bool paintRequested_ = false;
    QSize clientSize_;
    QSize designedSize_;
};
