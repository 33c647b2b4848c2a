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

#include <cmath>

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
        painter.scale(layerScale_, layerScale_);
        if (element == NoElement)
            tree.PaintElements(painter);
        else
            tree.PaintElement(painter, element);
    };
    tree.changed = [this](const QRect& area) { update(ToWidget(area)); };
    tree.marksChanged = [this, &tree](const QRect& area) {
        FitLayers();
        // The marks are laid afresh on the pictures' pixels the area covers, and only there.
        const QRect pixels = QRectF(area.x() * layerScale_, area.y() * layerScale_,
                                    area.width() * layerScale_, area.height() * layerScale_)
                                 .toAlignedRect()
                                 .intersected(marks_.rect());
        if (pixels.isEmpty())
            return;
        {
            // The marks are laid on a layer of their own: no clip touches the elements.
            QPainter painter(&marks_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(pixels, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setClipRect(pixels);
            painter.scale(layerScale_, layerScale_);
            const QRect reached = QRectF(pixels.x() / layerScale_, pixels.y() / layerScale_,
                                         pixels.width() / layerScale_, pixels.height() / layerScale_)
                                      .toAlignedRect();
            tree.PaintMarks(painter, reached);
        }
        update(ToWidget(area));
    };
    FitLayers();
}

void TreeView::SetDesignSize(QSize design) {
    design_ = design;
    FitLayers();
}

double TreeView::LayerScale() const {
    if (design_.isEmpty() || width() <= 0)
        return 1.0;
    return width() * devicePixelRatioF() / design_.width();
}

QSize TreeView::LayerSize() const {
    if (design_.isEmpty())
        return size();
    const qreal ratio = devicePixelRatioF();
    return QSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
}

QRect TreeView::ToWidget(const QRect& place) const {
    const double scale = LayerScale() / devicePixelRatioF();
    if (design_.isEmpty() || scale == 1.0)
        return place;
    return QRectF(place.x() * scale, place.y() * scale, place.width() * scale, place.height() * scale)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

QPoint TreeView::ToTree(QPointF point) const {
    if (design_.isEmpty() || width() <= 0)
        return point.toPoint();
    if (height() <= 0)
        return point.toPoint();
    return QPoint(static_cast<int>(std::floor(point.x() * design_.width() / width())),
                  static_cast<int>(std::floor(point.y() * design_.height() / height())));
}

QImage TreeView::Picture() const {
    QImage picture = elements_.copy();
    QPainter painter(&picture);
    painter.drawImage(0, 0, marks_);
    return picture;
}

void TreeView::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another scale, it draws the tree afresh for it.
    FitLayers();
    const QRect area = event->rect();
    QPainter painter(this);
    if (design_.isEmpty()) {
        painter.drawImage(area.topLeft(), elements_, area);
        painter.drawImage(area.topLeft(), marks_, area);
        return;
    }
    // The pictures are in the screen's pixels: drawn at the widget's size, pixel for pixel.
    const qreal ratio = devicePixelRatioF();
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
    painter.drawImage(QRectF(area), elements_, source);
    painter.drawImage(QRectF(area), marks_, source);
}

void TreeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitLayers();
}

void TreeView::FitLayers() {
    const QSize size = LayerSize();
    const double scale = LayerScale();
    if (elements_.size() == size && scale == layerScale_)
        return;
    if (design_.isEmpty()) {
        // What was drawn keeps its place from the top-left corner.
        for (QImage* layer : {&elements_, &marks_}) {
            QImage resized = gui::MakeSurface(size.width(), size.height(), 0);
            gui::CopyTopLeft(*layer, resized);
            layer->swap(resized);
        }
        return;
    }
    // At another size or scale the tree is drawn afresh, as it looks now.
    layerScale_ = scale;
    elements_ = gui::MakeSurface(size.width(), size.height(), 0);
    marks_ = gui::MakeSurface(size.width(), size.height(), 0);
    if (!tree_ || size.isEmpty())
        return;
    QPainter elements(&elements_);
    elements.scale(scale, scale);
    tree_->PaintElements(elements);
    QPainter marks(&marks_);
    marks.scale(scale, scale);
    tree_->PaintMarks(marks, tree_->Bounds().united(QRect(QPoint(0, 0), design_)));
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = ToTree(event->position());
    gui::Fire(mouseDown, p.x(), p.y());
}

void TreeView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = ToTree(event->position());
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
