#pragma once
// Moving over the tree by keyboard: an arrow leads to the nearest element that way, and typed
// digits name an element by its number (paths keep their numbers 11 .. 32).

class SimpleTree;

/// The element the arrow (dx, dy) (one of them -1 or 1, the other 0) leads to from `from`: of the
/// elements whose centre lies that way, the nearest, sideways distance counting double; `from`
/// when none lies that way. The elements' places are their anchors.
int ElementInDirection(const SimpleTree& tree, int from, int dx, int dy);

/// Digits typed one after another, read as an element number: "1" names sphere 1, "1" "5" path
/// 15. A digit that would make the number larger than 32 starts a new number.
class ElementNumberEntry {
public:
    /// The element the digits typed so far name after `digit` ('0' .. '9') at `milliseconds`
    /// (any steady clock), or 0 when they name none. A pause longer than Pause starts anew.
    int Type(char digit, long long milliseconds);
    void Reset() { number_ = 0; }

    static constexpr long long Pause = 1200;

private:
    int number_ = 0;
    long long last_ = 0;
};
