// Faults the soak run met, each made as small as the fault it shows.

#include "app/MainWindowFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::MainWindowTest;

/// Records Qt's warnings for its lifetime.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Messages().push_back(message.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

// A narrow window once left the item table no width: now the window keeps a size to play at, the
// table scales with it, and nothing warns.
TEST_F(MainWindowTest, ItemTableOfANarrowWindowWarnsNothingAndDrawsWhenWideAgain) {
    SetStoredOption("gametype", "1");
    Start();
    StartNewGame();
    QWidget* table = TableBox();

    QtWarnings warnings;
    SetClientSize(100, 580);
    EXPECT_GE(W().ClientWidth(), 763 / 2) << "the window keeps about half its designed width";
    EXPECT_GT(table->width(), 0);
    EXPECT_GT(DifferentPixels(SurfaceOf(table), Beneath(table)), 0) << "the table shows, smaller";
    SetClientSize(763, 580);

    EXPECT_EQ(QtWarnings::Messages(), std::vector<std::string>{});
    EXPECT_EQ(table->width(), 315);
    EXPECT_GT(DifferentPixels(SurfaceOf(table), Beneath(table)), 0) << "the table shows again";
}

} // namespace
