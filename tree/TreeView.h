#pragma once
// The Tree of Life as a widget: the tree's elements and, above them, its marks (badges, rings,
// the hover's and the focus ring), painted from pictures kept of both; transparent where the
// tree draws nothing, so that what lies beneath shows through. The player's mouse and keys go to
// the window's handlers.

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

    /// The elements as drawn so far, in the widget's pixels, transparent where none lies.
    const QImage& Elements() const { return elements_; }
    /// The marks, transparent where none lies.
    const QImage& Marks() const { return marks_; }
    /// Both as the widget shows them, over transparency.
    QImage Picture() const;

    // The player's input (coordinates in the widget's pixels).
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
    /// Gives both pictures the widget's size, keeping their top-left.
    void FitLayers();

    SimpleTree* tree_ = nullptr;
    QImage elements_;
    QImage marks_;
};
