#include "tree/TreeView.h"

#include "gui/EventGuard.h"
#include "gui/PlayerInput.h"
#include "gui/Pictures.h"
#include "gui/QtText.h"
#include "tree/SimpleTree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TreeView::TreeView(QWidget* parent)
    : QWidget(parent), elements_(gui::MakeSurface(0, 0, 0)), marks_(gui::MakeSurface(0, 0, 0)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TreeView::ShowTree(SimpleTree& tree) {
    tree_ = &tree;
    tree.drawnOnTop = [this, &tree](int element) {
        // A hidden widget hears of its size only when shown; the tree may draw before that.
        FitLayers();
        if (elements_.isNull())
            return;
        // Whole, without a clip: a clip moves the edges of the wide lines it cuts.
        QPainter painter(&elements_);
        if (element == NoElement)
            tree.PaintElements(painter);
        else
            tree.PaintElement(painter, element);
    };
    tree.changed = [this](const QRect& area) { update(area); };
    tree.marksChanged = [this, &tree](const QRect& area) {
        FitLayers();
        const QRect clipped = area.intersected(marks_.rect());
        if (clipped.isEmpty())
            return;
        {
            // The marks are laid on a layer of their own: no clip touches the elements.
            QPainter painter(&marks_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(clipped, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            tree.PaintMarks(painter, clipped);
        }
        update(clipped);
    };
}

QImage TreeView::Picture() const {
    QImage picture = elements_.copy();
    QPainter painter(&picture);
    painter.drawImage(0, 0, marks_);
    return picture;
}

void TreeView::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    QPainter painter(this);
    painter.drawImage(area.topLeft(), elements_, area);
    painter.drawImage(area.topLeft(), marks_, area);
}

void TreeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitLayers();
}

void TreeView::FitLayers() {
    if (elements_.size() == size())
        return;
    // What was drawn keeps its place from the top-left corner.
    for (QImage* layer : {&elements_, &marks_}) {
        QImage resized = gui::MakeSurface(width(), height(), 0);
        gui::CopyTopLeft(*layer, resized);
        layer->swap(resized);
    }
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    gui::Fire(mouseDown, p.x(), p.y());
}

void TreeView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    gui::Fire(mouseMove, p.x(), p.y());
}

void TreeView::keyPressEvent(QKeyEvent* event) {
    if (!gui::HandKey(*event, keyDown, keyPress))
        event->ignore();
}

void TreeView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    gui::Fire(focusChanged);
}

void TreeView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    gui::Fire(focusChanged);
}
