#pragma once
// Controls: the classic TControl with its Qt widget, the graphic controls that only paint,
// and the windowed controls that can hold focus or other controls.

#include "platform/Graphics.h"
#include "platform/TComponent.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QKeyEvent;

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

/// Size limits applied on every change of size; 0 means no limit.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
};

/// Window borders: none, fixed single, sizeable, or a fixed dialog frame. Controls with a
/// border use the first two.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
using TBorderStyle = TFormBorderStyle;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateValue { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle };
using TShiftState = TSet<TShiftStateValue>;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

/// Virtual key codes of the keys the game handles.
using WORD = unsigned short;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_BACK = 0x08;

/// A key went down; a handler that uses the key sets it to 0, otherwise the key goes on to the
/// window.
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
/// A character was typed (Windows-1252); a handler that uses it sets it to 0.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

class TWinControl;

/// A visible element of a form. Positions are relative to the parent's client area. Anchored
/// edges keep their distance to the same edges of the parent when the parent is resized (left
/// and right anchors stretch, a right anchor alone moves); constraints limit every size.
class TControl : public TComponent {
public:
    ~TControl() override;

    /// The Qt widget behind the control (tests drive it with QTest).
    QWidget* Widget() const { return widget_; }

    int Left() const { return Bounds().left(); }
    int Top() const { return Bounds().top(); }
    int Width() const { return Bounds().width(); }
    int Height() const { return Bounds().height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    /// Places the control (size limited by the constraints); this becomes its anchored place.
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    void SetAnchors(TAnchors anchors);
    void SetConstraints(const TSizeConstraints& constraints);

    TWinControl* Parent() const { return parent_; }
    /// Puts the control on `parent` (a form), above the controls of its kind placed before it.
    void SetParent(TWinControl* parent);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    /// Schedules a repaint of the widget.
    void Invalidate();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;

    /// Whether the control is windowed (lies above graphic controls, can take focus).
    virtual bool IsWindowed() const = 0;

protected:
    /// Takes ownership of `widget` (unparented). Subclasses construct their widget first.
    TControl(TComponent* owner, QWidget* widget);

    /// The bounds as the program sees them (forms report their own).
    virtual QRect Bounds() const;
    virtual void ColorChanged() {}
    virtual void FontChanged() {}
    /// Runs after every change of size.
    virtual void Resized() {}
    bool ParentColor() const { return parentColor_; }

private:
    friend class TWinControl;

    /// Gives the widget `bounds` within the constraints, and runs Resized when the size changed.
    void MoveWidget(const QRect& bounds);
    void RememberAnchoredPlace();
    void FollowParent(const QSize& clientSize);

    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    TAnchors anchors_{akLeft, akTop};
    TSizeConstraints constraints_;
    TColor color_ = clBtnFace;
    TFont font_;
    bool parentFont_ = true;
    bool parentColor_ = true;
    QRect anchoredPlace_;
    QSize anchoredParentSize_;
};

/// A control that only paints (image, paint box, label, bevel). One that is a tab stop also
/// takes the keyboard focus (by Tab or a click) and hears the keys typed while it has it.
class TGraphicControl : public TControl {
public:
    bool IsWindowed() const override { return false; }

    void SetTabStop(bool tabStop);
    bool TabStop() const;
    void SetFocus();
    bool Focused() const;

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    /// The control took, or lost, the keyboard focus.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    TGraphicControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}
};

/// A control that can take focus, and (forms) hold other controls.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    bool IsWindowed() const override { return true; }

    /// Gives the control the keyboard focus; on a hidden form it becomes the form's active
    /// control, focused when the form is shown.
    virtual void SetFocus();
    bool Focused() const;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;

    /// The widget that holds the child controls (nullptr for controls that hold none).
    virtual QWidget* ClientWidget() const { return nullptr; }
    QSize ClientSize() const;

protected:
    TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}
    /// Hears which control took or asked for the focus (forms focus it again when shown).
    virtual void RememberFocus(TWinControl*) {}
    /// Moves and sizes the anchored children after the client area changed to `size`.
    void ClientResized(const QSize& size);
    /// Hands this control's font and colour to the children that follow their parent's.
    void PassFontAndColourOn();
    /// For controls whose widget shows text: gives the widget the control's font, and the
    /// control's own colour (not one that follows the parent) as the background of its text.
    void ShowFontOnWidget();
    void ShowColourBehindText();

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void Restack();

    std::vector<TControl*> controls_;
};

namespace gui {

/// The virtual key code of a Qt key, or 0 for keys the game has no code for.
WORD VirtualKeyOf(int key);
/// The classic shift state of a Qt mouse or key event's buttons and modifiers.
TShiftState ShiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
/// The classic button of a Qt mouse event's button (left for any other).
TMouseButton ButtonOf(Qt::MouseButton button);
/// Hands a key press to `down` (keys with a virtual code) and then to `press` (a typed
/// Windows-1252 character), as a classic control's OnKeyDown and OnKeyPress hear it, with
/// `sender` as their sender. Keys with Ctrl or Alt are the menu's shortcuts and reach neither.
/// Returns whether a handler used the key (set it to 0); otherwise the key belongs to the window.
bool HandKeyOn(const QKeyEvent& event, TObject* sender, const TKeyEvent& down, const TKeyPressEvent& press);

/// Whether a HideFocusFrames is in force: focus frames are then left out.
bool FocusFramesHidden();

/// While set, focus frames are not drawn: forms render their background without them.
class HideFocusFrames {
public:
    HideFocusFrames();
    ~HideFocusFrames();
    HideFocusFrames(const HideFocusFrames&) = delete;
    HideFocusFrames& operator=(const HideFocusFrames&) = delete;
};

/// The widget of graphic controls: forwards painting and the mouse to its control. Mouse
/// tracking is on, so moves arrive without a button; while a button is held Qt keeps sending
/// moves to this widget, also outside it.
class GraphicWidget : public QWidget {
public:
    using PaintFunction = std::function<void(QPainter&, const QRect& area)>;
    explicit GraphicWidget(PaintFunction paint);
    void Detach() { control_ = nullptr; }
    void SetControl(TControl* control) { control_ = control; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TGraphicControl* Graphic() const;

    const PaintFunction paint_;
    TControl* control_ = nullptr;
    bool pressedInside_ = false;
};

} // namespace gui
