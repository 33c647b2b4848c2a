#pragma once
// The hover over the tree in "Select Path" games: the element under the mouse lights up (option
// "Highlight Path"), or with "Last Valid Path" the last element the mouse passed over stays lit
// until it reaches another. Its memory lasts as long as the window: games, column changes and
// option changes keep it.

class SimpleTree;

class TreeHover {
public:
    explicit TreeHover(SimpleTree& tree);

    /// What one mouse move found.
    struct Move {
        /// The element under the mouse, or 0.
        int under = 0;
        /// The mouse left the element (or the empty place) it was over before.
        bool changed = false;
        /// The element whose entry a tutorial shows: the lit one with "Last Valid Path", else
        /// the one under the mouse; 0 when the mouse is over no element.
        int shown = 0;
    };

    /// The mouse at (x, y) of the tree: lights elements up as the options ask and says what the
    /// mouse is over.
    Move MouseAt(int x, int y, bool highlightPath, bool lastValidPath);
    /// The same for a pointer that is over `element` (0 for none): the keyboard's focus ring.
    Move Over(int element, bool highlightPath, bool lastValidPath);

private:
    SimpleTree& tree_;
    int current_ = 0;
    int previous_ = 0;
    int lastHighlighted_ = 1;
};
