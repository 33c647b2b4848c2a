/*
 * Scores anchors to find the neighbour an arrow leads to, and joins digits typed in quick
 * succession into an element number.
 */
#include "tree/TreeKeys.h"

#include "tree/SimpleTree.h"

#include <cstdlib>

int ElementInDirection(const SimpleTree& tree, int from, int dx, int dy) {
    if (!SimpleTree::Valid(from))
        return from;
    const QPoint start = tree.Anchor(from);
    int best = from;
    long bestScore = 0;
    for (int n = 1; n <= SimpleTree::ElementCount; ++n) {
        if (n == from)
            continue;
        const QPoint c = tree.Anchor(n);
        const long along =
            static_cast<long>(c.x() - start.x()) * dx + static_cast<long>(c.y() - start.y()) * dy;
        const long across =
            std::labs(static_cast<long>(c.x() - start.x()) * dy - static_cast<long>(c.y() - start.y()) * dx);
        // Only what lies within about 60 degrees of the arrow counts as lying that way.
        if (along <= 0 || across > 2 * along)
            continue;
        // For arrow (1, 0), an anchor offset by (30, 10) scores 30 + 20 = 50 and beats one
        // straight ahead at 60.
        const long score = along + 2 * across;
        // While best is still from, no candidate was found; on a tie the lower number stays.
        if (best == from || score < bestScore) {
            best = n;
            bestScore = score;
        }
    }
    return best;
}

int ElementNumberEntry::Type(char digit, long long milliseconds) {
    if (digit < '0' || digit > '9')
        return 0;
    if (milliseconds - last_ > Pause)
        number_ = 0;
    last_ = milliseconds;
    const int value = digit - '0';
    // After 3, a 5 would make 35, so number_ restarts at 5; a lone 0 gives 0.
    if (number_ * 10 + value >= 1 && number_ * 10 + value <= SimpleTree::ElementCount)
        number_ = number_ * 10 + value;
    else
        number_ = value;
    return number_;
}
