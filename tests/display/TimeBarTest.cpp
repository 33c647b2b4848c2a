// The bars beside the tree: where the fill lies, and the position kept inside the range.

#include "display/TimeBar.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(TimeBarTest, FillsFromTheBottomWithinItsRange) {
    QWidget window;
    auto* bar = new TimeBar(&window);
    bar->setGeometry(250, 20, 10, 102);
    // Half of the full height of 102 would be 51. The expected 50 is half of 100, so two pixels of
    // the height do not count for the fill.
    bar->SetMax(100);
    bar->SetPosition(50);
    EXPECT_EQ(bar->FilledLength(), 50);
    window.show();
    QApplication::processEvents();
    const QImage image = bar->grab().toImage();
    const QColor fill = bar->palette().color(QPalette::Highlight);
    // y grows downwards: pixel row 95 lies in the filled lower half, pixel row 10 in the empty
    // upper half.
    EXPECT_EQ(image.pixelColor(5, 95), fill);
    EXPECT_NE(image.pixelColor(5, 10), fill);

    bar->SetPosition(150);
    EXPECT_EQ(bar->value(), 100);
    bar->SetMax(0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->FilledLength(), 0) << "an empty range shows empty";
}

TEST(TimeBarTest, AShrinkingRangeKeepsTheNearestPositionAndScreenReadersReadIt) {
    TimeBar bar(nullptr);
    bar.resize(9, 413);
    bar.SetMax(44);
    bar.SetPosition(44);
    bar.SetMax(13);
    EXPECT_EQ(bar.value(), 13) << "not emptied as a plain progress bar would be";
    bar.SetPosition(-5);
    EXPECT_EQ(bar.value(), 0);

    // The interface belongs to Qt's accessibility cache, so it is not deleted here. The value
    // read, 0, is the position that -5 was limited to.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::ProgressBar);
    ASSERT_NE(reader->valueInterface(), nullptr);
    EXPECT_EQ(reader->valueInterface()->currentValue().toInt(), 0);
}

} // namespace
