// Where the main window opens: centred at its designed size on a first start, scaled down to fit a
// smaller screen (laptops with a taskbar included), or where the player left it, brought inside.

#include "app/WindowPlace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const WindowShape kShape{QSize(763, 580), 19, QSize(381, 309)};

struct PlaceCase {
    const char* name;
    QRect kept;
    bool keptHere;
    QRect room;
    QSize size; ///< the size expected; empty: the client's shape kept at the largest that fits
    bool centred;
    QPoint topLeft; ///< expected where not centred
};

TEST(WindowPlace, OpensWhollyOnTheScreenCentredOrWhereItWasKept) {
    const PlaceCase cases[] = {
        {"first start, large screen", QRect(), false, QRect(0, 0, 1920, 1040), QSize(763, 599), true, {}},
        {"first start, 1366 x 768 with a taskbar",
         QRect(),
         false,
         QRect(0, 0, 1366, 728),
         QSize(763, 599),
         true,
         {}},
        {"first start, 1280 x 720 with a taskbar",
         QRect(),
         false,
         QRect(0, 0, 1280, 680),
         QSize(763, 599),
         true,
         {}},
        {"first start, second screen", QRect(), false, QRect(1920, 0, 1280, 1000), QSize(763, 599), true, {}},
        {"first start, small screen", QRect(), false, QRect(0, 0, 1024, 560), QSize(), true, {}},
        {"kept on its screen", QRect(100, 50, 900, 700), true, QRect(0, 0, 1920, 1040), QSize(900, 700),
         false, QPoint(100, 50)},
        {"kept partly past the edge", QRect(1500, 500, 900, 700), true, QRect(0, 0, 1920, 1040),
         QSize(900, 700), false, QPoint(1020, 340)},
        {"kept larger than the screen now", QRect(0, 0, 2000, 1500), true, QRect(0, 0, 1366, 728), QSize(),
         false, QPoint(0, 0)},
        {"kept on a screen that is gone",
         QRect(3000, 100, 900, 700),
         false,
         QRect(0, 0, 1366, 728),
         QSize(900, 700),
         true,
         {}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect place = WindowPlace(c.kept, c.keptHere, c.room, kShape);
        EXPECT_TRUE(c.room.contains(place)) << "wholly on the screen";
        if (c.size.isValid()) {
            EXPECT_EQ(place.size(), c.size);
        } else {
            // As large as fits, the client area's shape kept to a pixel.
            const int clientHeight = place.height() - kShape.menu;
            EXPECT_TRUE(place.width() == c.room.width() || place.height() == c.room.height())
                << "as large as fits";
            EXPECT_LE(std::abs(place.width() * 580 - clientHeight * 763), 763 + 580) << "the shape kept";
        }
        if (c.centred) {
            EXPECT_LE(std::abs((place.left() - c.room.left()) - (c.room.right() - place.right())), 1);
            EXPECT_LE(std::abs((place.top() - c.room.top()) - (c.room.bottom() - place.bottom())), 1);
        } else {
            EXPECT_EQ(place.topLeft(), c.topLeft);
        }
    }
}

TEST(WindowPlace, NeverSmallerThanItsMinimumWhereTheScreenHasRoom) {
    const QRect place = WindowPlace(QRect(10, 10, 100, 80), true, QRect(0, 0, 1920, 1040), kShape);
    EXPECT_EQ(place.size(), kShape.minimum);
    const QRect tiny = WindowPlace(QRect(), false, QRect(0, 0, 320, 240), kShape);
    EXPECT_EQ(tiny, QRect(0, 0, 320, 240)) << "a screen smaller still: the whole screen";
}

} // namespace
