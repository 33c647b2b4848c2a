/*
 * Ties the classic controls to Qt widgets. A control owns its widget, while a parent only lists
 * its children: SetParent moves the widget into the parent's client widget, enters the control in
 * that list, and hands down font and colour. SetBounds records the place and the parent's size at
 * that moment, and ClientResized later works out anchored places from that record. In the other
 * direction, GraphicWidget turns Qt's mouse, key and focus events into the control's own events,
 * through a plain pointer that the control's destructor clears.
 */
#include "platform/TControl.h"

#include "platform/EventGuard.h"
#include "platform/QtBridge.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// Moves or stretches a control along one side of its parent that grew by `growth`: anchored to
// both edges it stretches, to the far edge alone it moves along, to neither it keeps its centre.
void Follow(int& start, int& length, int growth, bool nearEdge, bool farEdge) {
    // With start 10, length 50 and growth 20, both edges give 10 and 70, the far edge alone 30 and
    // 50, the near edge alone leaves 10 and 50, and neither gives 20 and 50.
    if (farEdge) {
        if (nearEdge)
            length += growth;
        else
            start += growth;
    } else if (!nearEdge) {
        start += growth / 2;
    }
}

} // namespace

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    // Only a GraphicWidget needs to know its control; other widgets are left as they come.
    if (auto* graphic = dynamic_cast<gui::GraphicWidget*>(widget))
        graphic->SetControl(this);
}

TControl::~TControl() {
    // Detaching comes first, because deleting the widget can still send it events, such as a loss
    // of focus, and these must not reach a control that is half destroyed.
    if (auto* graphic = dynamic_cast<gui::GraphicWidget*>(widget_.data()))
        graphic->Detach();
    if (parent_)
        parent_->RemoveControl(this);
    // The QPointer is null when Qt has already destroyed the widget along with its parent widget,
    // so it is not deleted twice.
    delete widget_.data();
}

QRect TControl::Bounds() const {
    return widget_ ? widget_->geometry() : QRect();
}

// Needs a widget; both callers check for it. The minimum is applied last and wins over the
// maximum: with a maximum of 80 and a minimum of 100, a width of 90 becomes 80 and then 100.
// Negative sizes become 0.
void TControl::MoveWidget(const QRect& bounds) {
    int w = bounds.width();
    int h = bounds.height();
    if (constraints_.MaxWidth > 0)
        w = std::min(w, constraints_.MaxWidth);
    if (constraints_.MaxHeight > 0)
        h = std::min(h, constraints_.MaxHeight);
    w = std::max({w, constraints_.MinWidth, 0});
    h = std::max({h, constraints_.MinHeight, 0});
    // Read from the widget and not from Bounds, which subclasses may override. Resized runs for a
    // new size only, not for a mere move.
    const QSize old = widget_->geometry().size();
    widget_->setGeometry(QRect(bounds.topLeft(), QSize(w, h)));
    if (old != QSize(w, h))
        Resized();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (!widget_)
        return;
    MoveWidget(QRect(left, top, width, height));
    // Must follow the move, since it reads back the place as the constraints left it.
    RememberAnchoredPlace();
}

void TControl::RememberAnchoredPlace() {
    anchoredPlace_ = Bounds();
    // Without a parent the size is invalid, which tells FollowParent that there is nothing to
    // follow.
    anchoredParentSize_ = parent_ ? parent_->ClientSize() : QSize();
}

// Starts from the remembered place and not the present one, so rounding and constraints do not add
// up over many resizes: once the parent is back at its remembered size, the control is back at its
// remembered place.
void TControl::FollowParent(const QSize& clientSize) {
    if (!widget_ || !anchoredParentSize_.isValid())
        return;
    int left = anchoredPlace_.left();
    int top = anchoredPlace_.top();
    int width = anchoredPlace_.width();
    int height = anchoredPlace_.height();
    Follow(left, width, clientSize.width() - anchoredParentSize_.width(), anchors_.Contains(akLeft),
           anchors_.Contains(akRight));
    Follow(top, height, clientSize.height() - anchoredParentSize_.height(), anchors_.Contains(akTop),
           anchors_.Contains(akBottom));
    // SetBounds would make this place the new reference and lose the original one.
    MoveWidget(QRect(left, top, width, height));
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    // Showing a widget without a parent would open it as a window of its own. The wish is kept in
    // visible_ and SetParent carries it out; hiding takes effect at once.
    if (widget_ && (parent_ || !visible))
        widget_->setVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

void TControl::SetAnchors(TAnchors anchors) {
    anchors_ = anchors;
    // The present place becomes the reference, so growth that happened under the old anchors is
    // not counted again under the new ones.
    RememberAnchoredPlace();
}

void TControl::SetConstraints(const TSizeConstraints& constraints) {
    constraints_ = constraints;
    // Setting the same bounds again runs them through the new limits. Looser limits do not bring
    // back a size that was cut earlier.
    const QRect r = Bounds();
    SetBounds(r.left(), r.top(), r.width(), r.height());
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    if (!widget_)
        return;
    // QWidget::setParent moves the widget to (0, 0) and hides it, so the place is saved here and
    // put back, and visible_ is applied again at the end.
    const QRect place = widget_->geometry();
    if (parent_ && parent_->ClientWidget()) {
        widget_->setParent(parent_->ClientWidget());
        widget_->setGeometry(place);
        // Restack goes through the client widget's children, so the widget must already be one of
        // them.
        parent_->InsertControl(this);
        if (parentFont_)
            font_ = parent_->Font();
        if (parentColor_)
            color_ = parent_->Color();
        // Runs even when font and colour are the control's own, so that the subclass can show them
        // under the new parent.
        FontChanged();
        ColorChanged();
        widget_->setVisible(visible_);
    } else {
        // Also taken for a parent that has no client widget. visible_ keeps its value for the next
        // parent.
        widget_->setParent(nullptr);
        widget_->hide();
    }
    RememberAnchoredPlace();
}

void TControl::SetColor(TColor color) {
    color_ = color;
    // From now on PassFontAndColourOn leaves this control's colour alone; SetFont does the same
    // for the font.
    parentColor_ = false;
    ColorChanged();
    Invalidate();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    parentFont_ = false;
    FontChanged();
    Invalidate();
}

void TControl::Invalidate() {
    if (widget_)
        widget_->update();
}

// Children are unlinked, not deleted. Those this control still owns are destroyed later, in
// ~TComponent, and would otherwise call RemoveControl on a parent whose list is gone.
TWinControl::~TWinControl() {
    for (TControl* child : controls_)
        child->parent_ = nullptr;
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        return nullptr;
    return controls_[static_cast<size_t>(index)];
}

QSize TWinControl::ClientSize() const {
    QWidget* client = ClientWidget();
    return client ? client->size() : QSize();
}

void TWinControl::SetFocus() {
    if (!Widget())
        return;
    if (Widget()->isVisible())
        Widget()->setFocus(Qt::OtherFocusReason);
    // The topmost parent is told even if the widget is hidden and could not take the focus now, so
    // that a form can focus it when shown.
    TWinControl* top = this;
    while (top->Parent())
        top = top->Parent();
    if (top != this)
        top->RememberFocus(this);
}

bool TWinControl::Focused() const {
    return Widget() && Widget()->hasFocus();
}

void TWinControl::InsertControl(TControl* control) {
    // The order of this list decides the stacking within each kind, so a new control goes to the
    // end.
    controls_.push_back(control);
    Restack();
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::Restack() {
    // A plain Qt widget among the controls (one that is no control's) keeps its place: it stays
    // right above the widget that lay beneath it. The client's children list is in stacking
    // order, the lowest first.
    QWidget* client = ClientWidget();
    std::vector<std::pair<QWidget*, QWidget*>> plain; // the widget, the one beneath it
    if (client) {
        QWidget* beneath = nullptr;
        for (QObject* object : client->children()) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (!widget || widget->isWindow())
                continue;
            const bool ofControl = std::any_of(controls_.begin(), controls_.end(),
                                               [widget](TControl* c) { return c->Widget() == widget; });
            if (!ofControl)
                plain.emplace_back(widget, beneath);
            // Plain widgets count here too, so two of them lying on each other keep their order.
            beneath = widget;
        }
    }
    // Graphic controls lie below windowed ones; within each kind the later lies above.
    for (bool windowed : {false, true}) {
        // Each raise puts a widget on top of all before it: graphic A, windowed B and graphic C
        // end up as A, C, B from the bottom.
        for (TControl* child : controls_) {
            if (child->IsWindowed() == windowed && child->Widget())
                child->Widget()->raise();
        }
    }
    // The plain widgets come lowest first, so one that lay on another plain widget finds that one
    // already in its place.
    for (const auto& [widget, beneath] : plain) {
        if (!beneath)
            continue; // the lowest, which the controls rising left where it was
        // stackUnder needs the widget that is to lie above, so the children, reordered by the
        // raising, are searched for the sibling right after beneath. If there is none, beneath is
        // topmost and raising the widget is enough.
        QWidget* above = nullptr;
        bool passed = false;
        for (QObject* object : client->children()) {
            auto* sibling = qobject_cast<QWidget*>(object);
            if (!sibling || sibling == widget || sibling->isWindow())
                continue;
            if (passed) {
                above = sibling;
                break;
            }
            passed = sibling == beneath;
        }
        if (above)
            widget->stackUnder(above);
        else
            widget->raise();
    }
}

void TWinControl::ClientResized(const QSize& size) {
    for (TControl* child : controls_)
        child->FollowParent(size);
}

void TWinControl::PassFontAndColourOn() {
    for (TControl* child : controls_) {
        if (child->parentFont_) {
            // The field is written directly, because SetFont would end the child's following of
            // its parent.
            child->font_ = Font();
            child->FontChanged();
        }
        if (child->parentColor_) {
            child->color_ = Color();
            child->ColorChanged();
        }
        child->Invalidate();
    }
}

void TWinControl::ShowFontOnWidget() {
    if (QWidget* widget = Widget())
        widget->setFont(gui::ToQFont(Font(), widget->logicalDpiY()));
}

void TWinControl::ShowColourBehindText() {
    QWidget* widget = Widget();
    // A colour taken from the parent leaves the widget's palette as it is.
    if (!widget || ParentColor())
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    widget->setPalette(palette);
}

void TGraphicControl::SetTabStop(bool tabStop) {
    // The widget's focus policy is the only record of the tab stop. StrongFocus accepts both Tab
    // and a click.
    if (Widget())
        Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

bool TGraphicControl::TabStop() const {
    return Widget() && (Widget()->focusPolicy() & Qt::TabFocus);
}

void TGraphicControl::SetFocus() {
    if (Widget() && TabStop())
        Widget()->setFocus(Qt::OtherFocusReason);
}

bool TGraphicControl::Focused() const {
    return Widget() && Widget()->hasFocus();
}

namespace gui {

namespace {

// A count rather than a flag, so that HideFocusFrames objects can nest: with two alive, the end of
// the inner one leaves 1 and the frames stay hidden.
int hidingFocusFrames = 0;

} // namespace

WORD VirtualKeyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Backspace:
        return VK_BACK;
    default:
        return 0;
    }
}

TShiftState ShiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift << ssShift;
    if (modifiers & Qt::AltModifier)
        shift << ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift << ssCtrl;
    if (buttons & Qt::LeftButton)
        shift << ssLeft;
    if (buttons & Qt::RightButton)
        shift << ssRight;
    if (buttons & Qt::MiddleButton)
        shift << ssMiddle;
    return shift;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

bool HandKeyOn(const QKeyEvent& event, TObject* sender, const TKeyEvent& down, const TKeyPressEvent& press) {
    const bool command = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Zero stands both for a key without a code and, after the handler ran, for a key that was
    // used.
    WORD key = command ? 0 : VirtualKeyOf(event.key());
    if (key != 0) {
        Fire(down, sender, key, ShiftStateOf({}, event.modifiers()));
        if (key == 0)
            return true;
    }
    const std::string typed = command ? std::string() : FromQString(event.text());
    // Control characters are left out: Enter reaches down as VK_RETURN, but its text is below 0x20
    // and never reaches press. Space reaches both. The cast matters where char is signed, since
    // 0xE4 would be -28 there and fail the comparison.
    if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 && typed[0] != 0x7F) {
        char character = typed[0];
        Fire(press, sender, character);
        if (character == 0)
            return true;
    }
    return false;
}

GraphicWidget::GraphicWidget(PaintFunction paint) : paint_(std::move(paint)) {
    setMouseTracking(true);
}

bool FocusFramesHidden() {
    return hidingFocusFrames > 0;
}

HideFocusFrames::HideFocusFrames() {
    ++hidingFocusFrames;
}

HideFocusFrames::~HideFocusFrames() {
    --hidingFocusFrames;
}

void GraphicWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paint_(painter, event->rect());
}

void GraphicWidget::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = true;
    if (!control_)
        return;
    const QPoint p = event->position().toPoint();
    Fire(control_->OnMouseDown, control_, ButtonOf(event->button()),
         ShiftStateOf(event->buttons(), event->modifiers()), p.x(), p.y());
}

void GraphicWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!control_)
        return;
    const QPoint p = event->position().toPoint();
    Fire(control_->OnMouseMove, control_, ShiftStateOf(event->buttons(), event->modifiers()), p.x(), p.y());
}

void GraphicWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!control_)
        return;
    const QPoint p = event->position().toPoint();
    // A click is a press and a release on the control, with the left button.
    if (control_ && pressedInside_ && event->button() == Qt::LeftButton && rect().contains(p))
        Fire(control_->OnClick, control_);
    pressedInside_ = false;
}

TGraphicControl* GraphicWidget::Graphic() const {
    // Gives nullptr after Detach and for a control that is not a TGraphicControl; the key and
    // focus handlers rely on this.
    return dynamic_cast<TGraphicControl*>(control_);
}

void GraphicWidget::keyPressEvent(QKeyEvent* event) {
    TGraphicControl* control = Graphic();
    if (!control) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!HandKeyOn(*event, control, control->OnKeyDown, control->OnKeyPress))
        event->ignore();
}

void GraphicWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Gaining or losing the focus changes how the control may look, so it is repainted even when
    // no handler is set.
    update();
    if (TGraphicControl* control = Graphic())
        Fire(control->OnEnter, control);
}

void GraphicWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
    if (TGraphicControl* control = Graphic())
        Fire(control->OnExit, control);
}

} // namespace gui
