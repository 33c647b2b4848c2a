#include "platform/TControl.h"

#include "platform/EventGuard.h"
#include "platform/QtBridge.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    if (auto* graphic = dynamic_cast<gui::GraphicWidget*>(widget))
        graphic->SetControl(this);
}

TControl::~TControl() {
    if (auto* graphic = dynamic_cast<gui::GraphicWidget*>(widget_.data()))
        graphic->Detach();
    if (parent_)
        parent_->RemoveControl(this);
    delete widget_.data();
}

QRect TControl::Bounds() const {
    return widget_ ? widget_->geometry() : QRect();
}

QRect TControl::Constrained(QRect r) const {
    int w = r.width();
    int h = r.height();
    if (constraints_.MaxWidth > 0)
        w = std::min(w, constraints_.MaxWidth);
    if (constraints_.MaxHeight > 0)
        h = std::min(h, constraints_.MaxHeight);
    w = std::max({w, constraints_.MinWidth, 0});
    h = std::max({h, constraints_.MinHeight, 0});
    r.setSize(QSize(w, h));
    return r;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (!widget_)
        return;
    const QRect old = widget_->geometry();
    const QRect place = Constrained(QRect(left, top, width, height));
    widget_->setGeometry(place);
    RememberAnchoredPlace();
    if (old.size() != place.size())
        Resized();
}

void TControl::RememberAnchoredPlace() {
    anchoredPlace_ = Bounds();
    anchoredParentSize_ = parent_ ? parent_->ClientSize() : QSize();
}

void TControl::FollowParent(const QSize& clientSize) {
    if (!widget_ || !anchoredParentSize_.isValid())
        return;
    const int dw = clientSize.width() - anchoredParentSize_.width();
    const int dh = clientSize.height() - anchoredParentSize_.height();
    QRect r = anchoredPlace_;
    if (anchors_.Contains(akRight)) {
        if (anchors_.Contains(akLeft))
            r.setWidth(r.width() + dw);
        else
            r.moveLeft(r.left() + dw);
    } else if (!anchors_.Contains(akLeft)) {
        r.moveLeft(r.left() + dw / 2);
    }
    if (anchors_.Contains(akBottom)) {
        if (anchors_.Contains(akTop))
            r.setHeight(r.height() + dh);
        else
            r.moveTop(r.top() + dh);
    } else if (!anchors_.Contains(akTop)) {
        r.moveTop(r.top() + dh / 2);
    }
    const QRect old = widget_->geometry();
    const QRect place = Constrained(r);
    widget_->setGeometry(place);
    if (old.size() != place.size())
        Resized();
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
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
    RememberAnchoredPlace();
}

void TControl::SetConstraints(const TSizeConstraints& constraints) {
    constraints_ = constraints;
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
    const QRect place = widget_->geometry();
    if (parent_ && parent_->ClientWidget()) {
        widget_->setParent(parent_->ClientWidget());
        widget_->setGeometry(place);
        parent_->InsertControl(this);
        if (parentFont_)
            font_ = parent_->Font();
        if (parentColor_)
            color_ = parent_->Color();
        ParentChanged();
        FontChanged();
        ColorChanged();
        widget_->setVisible(visible_);
    } else {
        widget_->setParent(nullptr);
        widget_->hide();
    }
    RememberAnchoredPlace();
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    if (widget_)
        widget_->setToolTip(gui::ToQString(hint));
}

void TControl::SetColor(TColor color) {
    color_ = color;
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
    controls_.push_back(control);
    Restack();
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::Restack() {
    // Graphic controls lie below windowed ones; within each kind the later lies above.
    for (bool windowed : {false, true}) {
        for (TControl* child : controls_) {
            if (child->IsWindowed() == windowed && child->Widget())
                child->Widget()->raise();
        }
    }
}

void TWinControl::ClientResized(const QSize& size) {
    for (TControl* child : controls_)
        child->FollowParent(size);
}

void TWinControl::PassFontAndColourOn() {
    for (TControl* child : controls_) {
        if (child->parentFont_) {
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

namespace gui {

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

namespace {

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

} // namespace

GraphicWidget::GraphicWidget() {
    setMouseTracking(true);
}

void GraphicWidget::paintEvent(QPaintEvent* event) {
    if (!paint)
        return;
    QPainter painter(this);
    paint(painter, event->rect());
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

} // namespace gui
