#pragma once
// The Tree of Life as a widget: the tree's elements and, above them, its marks (badges, rings,
// the hover's and the focus ring), painted from pictures kept of both; transparent where the
// tree draws nothing, so that what lies beneath shows through. The player's mouse and keys go to
// the window's handlers. Given the size it was designed for, it shows the tree scaled to its own
// size, its pictures kept in the screen's pixels, so that it stays sharp at any size and scale.

#include <QImage>
#include <QWidget>

#include <functional>

class SimpleTree;

class TreeView : public QWidget {
    Q_OBJECT

public:
    /// A keyboard control (Tab and a click give it the focus) that hears the mouse also without a
    /// button; empty until it shows a tree.
    explicit TreeView(QWidget* parent = nullptr);

    /// Shows `tree` from now on: sets its drawnOnTop, changed and marksChanged. Each element
    /// drawn is painted whole over the picture of the elements, as the tree asks; a change of the
    /// marks clears their area and lays them there again. The tree must not call them after this
    /// widget is gone.
    void ShowTree(SimpleTree& tree);
    /// The tree it shows, or nullptr.
    SimpleTree* Tree() const { return tree_; }
    /// From now on the tree, drawn for `design` (its coordinates), fills the widget: drawn at the
    /// widget's width over the design's, in the screen's pixels; the mouse is heard in the tree's
    /// coordinates. Without a design size the tree's pixels are the widget's.
    void SetDesignSize(QSize design);
    /// How many of the pictures' pixels one of the tree's pixels takes.
    double LayerScale() const;
    /// A place in the tree's coordinates as a place in the widget's.
    QRect ToWidget(const QRect& place) const;

    /// The elements as drawn so far, in the pictures' pixels, transparent where none lies.
    const QImage& Elements() const { return elements_; }
    /// The marks, transparent where none lies.
    const QImage& Marks() const { return marks_; }
    /// Both as the widget shows them, over transparency.
    QImage Picture() const;

    // The player's input (coordinates in the tree's pixels).
    std::function<void(int x, int y)> mouseDown;
    std::function<void(int x, int y)> mouseMove;
    /// One of the game's keys (gui::GameKey); returns whether it was used, otherwise it goes on to
    /// the window (and the character it types to keyPress).
    std::function<bool(int key)> keyDown;
    /// A typed character (Windows-1252); returns whether it was used.
    std::function<bool(char typed)> keyPress;
    /// The widget took or lost the keyboard focus.
    std::function<void()> focusChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Gives both pictures the size the widget shows them at: without a design size, the widget's,
    /// keeping their top-left; with one, the widget's in the screen's pixels, drawn afresh from the
    /// tree whenever that size or scale changes.
    void FitLayers();
    /// The size the pictures take now.
    QSize LayerSize() const;
    /// The tree's point at a point of the widget.
    QPoint ToTree(QPointF point) const;

    SimpleTree* tree_ = nullptr;
    QSize design_;
    /// The scale the pictures were last drawn at.
    double layerScale_ = 1.0;
    QImage elements_;
    QImage marks_;
};
