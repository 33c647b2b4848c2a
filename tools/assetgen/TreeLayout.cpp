/*
 * Fixed tables for the tree's geometry: sphere centres as offsets from sphere 1, and the sphere
 * pairs that the paths join.
 */
#include "tools/assetgen/TreeLayout.h"

namespace assetgen {

QPoint SphereOffset(int sphere) {
    static const QPoint offsets[10] = {{0, 0},   {95, 55},  {-95, 55},  {95, 165}, {-95, 165},
                                       {0, 220}, {95, 275}, {-95, 275}, {0, 330},  {0, 440}};
    return offsets[sphere - 1];
}

// Path p is entry p - 11: path 13, entry 2, joins spheres 1 and 6.
const std::vector<std::pair<int, int>>& PathEnds() {
    static const std::vector<std::pair<int, int>> ends = {
        {1, 2}, {1, 3}, {1, 6}, {2, 3}, {2, 6}, {2, 4}, {3, 6}, {3, 5},  {4, 5}, {4, 6},  {4, 7},
        {5, 6}, {5, 8}, {6, 7}, {6, 9}, {6, 8}, {7, 8}, {7, 9}, {7, 10}, {8, 9}, {8, 10}, {9, 10},
    };
    return ends;
}

} // namespace assetgen
