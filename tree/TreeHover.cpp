/*
 * Turns a point or a focused element into highlight and restore calls on the tree, by comparing it
 * with what earlier calls left behind.
 */
#include "tree/TreeHover.h"

#include "tree/SimpleTree.h"

TreeHover::TreeHover(SimpleTree& tree) : tree_(tree) {}

TreeHover::Move TreeHover::MouseAt(int x, int y, bool highlightPath, bool lastValidPath) {
    return Over(tree_.HitTest(x, y), highlightPath, lastValidPath);
}

TreeHover::Move TreeHover::Over(int element, bool highlightPath, bool lastValidPath) {
    // An ambiguous spot counts as empty canvas.
    current_ = SimpleTree::Valid(element) ? element : 0;

    if (highlightPath) {
        if (lastValidPath) {
            // Empty canvas restores nothing, so the last element stays lit: 5, then 0, then 5
            // again makes no further tree calls.
            if (SimpleTree::Valid(current_) && current_ != lastHighlighted_) {
                tree_.Restore(lastHighlighted_);
                tree_.Highlight(current_);
                lastHighlighted_ = current_;
            }
        } else if (current_ != previous_) {
            if (SimpleTree::Valid(previous_))
                tree_.Restore(previous_);
            if (SimpleTree::Valid(current_))
                tree_.Highlight(current_);
        }
    }

    Move move;
    move.under = SimpleTree::Valid(current_) ? current_ : 0;
    move.changed = current_ != previous_;
    if (SimpleTree::Valid(current_))
        move.shown = lastValidPath ? lastHighlighted_ : current_;
    // Stored last, since the restore and `changed` above compare with the old value.
    previous_ = current_;
    return move;
}
