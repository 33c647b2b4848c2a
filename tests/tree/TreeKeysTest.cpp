// Moving over the tree by arrows and typed numbers.

#include "tree/TreeKeys.h"

#include "tree/SimpleTree.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct Arrow {
    int dx;
    int dy;
    const char* name;
};
constexpr Arrow kLeft{-1, 0, "left"};
constexpr Arrow kRight{1, 0, "right"};
constexpr Arrow kUp{0, -1, "up"};
constexpr Arrow kDown{0, 1, "down"};

TEST(TreeKeys, AnArrowLeadsToTheNearestElementThatWay) {
    const SimpleTree tree(nullptr, 140, 25);
    struct Case {
        int from;
        Arrow arrow;
        int to;
    };
    const Case cases[] = {
        {1, kDown, 14},  // the nearest place below the crown: path 14, beside the middle pillar
        {1, kRight, 11}, // the path towards Chokmah before Chokmah itself
        {1, kLeft, 12},
        {1, kUp, 1}, // nothing above the crown: the ring stays
        {14, kDown, 13},
        {13, kUp, 14},
        {14, kRight, 2},
        {2, kDown, 16},
        {16, kDown, 4},
        {6, kDown, 25},
        {25, kLeft, 27}, // paths 25 and 27 cross at their midpoints: each
                         // has its own place
        {27, kRight, 25},
        {9, kUp, 25},
        {9, kDown, 32},
        {32, kDown, 10},
        {10, kDown, 10},
        {10, kUp, 32},
        {3, kLeft, 3}, // the left pillar is the edge
        {7, kRight, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementInDirection(tree, c.from, c.arrow.dx, c.arrow.dy), c.to)
            << "from " << c.from << " " << c.arrow.name;
}

TEST(TreeKeys, EveryElementCanBeReachedByArrowsFromTheCrown) {
    const SimpleTree tree(nullptr, 140, 25);
    std::set<int> reached{1};
    std::vector<int> open{1};
    while (!open.empty()) {
        const int from = open.back();
        open.pop_back();
        for (const Arrow& arrow : {kLeft, kRight, kUp, kDown}) {
            const int to = ElementInDirection(tree, from, arrow.dx, arrow.dy);
            if (reached.insert(to).second)
                open.push_back(to);
        }
    }
    for (int n = 1; n <= SimpleTree::ElementCount; ++n)
        EXPECT_TRUE(reached.count(n)) << "element " << n << " cannot be reached";
}

TEST(TreeKeys, TypedDigitsNameAnElement) {
    struct Case {
        const char* typed;
        std::vector<int> named; // after each digit
    };
    const Case cases[] = {
        {"15", {1, 15}}, {"32", {3, 32}}, {"33", {3, 3}},      // 33 is no element: the second 3 starts anew
        {"10", {1, 10}}, {"0", {0}},                           // there is no element 0
        {"40", {4, 0}},  {"1", {1}},      {"115", {1, 11, 5}}, // 115 is too large: the 5 starts anew
    };
    for (const Case& c : cases) {
        ElementNumberEntry entry;
        std::vector<int> named;
        long long t = 10'000;
        for (const char* d = c.typed; *d; ++d)
            named.push_back(entry.Type(*d, t += 100));
        EXPECT_EQ(named, c.named) << c.typed;
    }

    ElementNumberEntry entry;
    EXPECT_EQ(entry.Type('1', 10'000), 1);
    EXPECT_EQ(entry.Type('5', 10'000 + ElementNumberEntry::Pause + 1), 5)
        << "after a pause a digit starts anew";
    entry.Reset();
    EXPECT_EQ(entry.Type('2', 10'000 + ElementNumberEntry::Pause + 2), 2) << "Reset forgets the digits";
}

} // namespace
