// The export run from the window: its outcome, its progress dialog, its cancel, and the window
// that stays responsive meanwhile but takes no input for anything else.

#include "review/AnswerExport.h"

#include "support/AnswerRecord.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing_support::MakeAnswerRecord;
using testing_support::ReadBytes;
using testing_support::RowWatch;
using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr const char* Record = "daten/progress.db";

// The names in the working folder, the record's folder left out.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        if (entry.path().filename() != "daten")
            names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AnswerExport, TellsWhetherTheFileWasWritten) {
    TempFolder folder;
    MakeAnswerRecord(3);
    QWidget window;
    window.show();

    const ExportOutcome written = RunAnswerExport(&window, Record, "answers.csv");
    EXPECT_EQ(written.result, ExportResult::Written);
    EXPECT_EQ(written.error, "");
    const std::string csv = ReadBytes("answers.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << "a header and a line per answer";

    const ExportOutcome failed = RunAnswerExport(&window, "daten/none.db", "other.csv");
    EXPECT_EQ(failed.result, ExportResult::Failed);
    EXPECT_NE(failed.error.find("daten/none.db"), std::string::npos) << failed.error;
    // The failed export must leave neither other.csv nor a partly written file under some other
    // name.
    EXPECT_EQ(Names(), std::vector<std::string>{"answers.csv"});
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr) << "no dialog is left behind";
}

// RunAnswerExport returns only when the export has ended, but it keeps handling events until then.
// The test relies on this: a timer tries the window and then cancels the dialog, while a row watch
// holds the export at a known row.
TEST(AnswerExport, TheDialogShowsTheRowsWrittenAndCancelsTheExport) {
    struct Case {
        const char* name;
        std::function<void(QProgressDialog&)> cancel;
    };
    const Case cases[] = {
        {"the Cancel button",
         [](QProgressDialog& dialog) {
             QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
         }},
        {"Escape", [](QProgressDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakeAnswerRecord(3000);
        WriteBytes("answers.csv", "the old export\r\n");

        // The export waits at its 1000th answer until the dialog has been cancelled.
        std::atomic<bool> released{false};
        RowWatch watch([&released](std::int64_t row) {
            // The time limit lets the export run on if the dialog never appears, so the test fails
            // instead of hanging.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (row == 1000 && !released && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });

        QWidget window;
        auto* button = new QPushButton("New Game", &window);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), &window);
        QObject::connect(shortcut, &QShortcut::activated, [&clicks] { ++clicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "its shortcuts would not work anyway";

        bool closed = false;
        bool tried = false;
        int shownMaximum = -1, shownValue = -1;
        QString shownLabel;
        bool shownModal = false;
        QTimer step;
        // Runs inside RunAnswerExport, every 10 ms. The first tick tries the window's button,
        // shortcut and closing; the ticks after it look for the dialog until it can be cancelled.
        QObject::connect(&step, &QTimer::timeout, [&] {
            if (!tried) {
                // The export is running: nothing else of the window may be used meanwhile.
                tried = true;
                QTest::mouseClick(button, Qt::LeftButton);
                QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
                closed = window.close();
            }
            auto* dialog = window.findChild<QProgressDialog*>();
            // The export is held at its 1000th answer before that one counts, so the value comes
            // to rest at 999. Earlier ticks give up here and the next one looks again.
            if (!dialog || !dialog->isVisible() || dialog->value() != 999)
                return;
            shownMaximum = dialog->maximum();
            shownValue = dialog->value();
            shownLabel = dialog->findChild<QLabel*>()->text();
            shownModal = dialog->isModal();
            // Stopped before cancelling, so that a tick handled during the cancel cannot start a
            // second one.
            step.stop();
            c.cancel(*dialog);
            // Set only after the cancel, so the export still has 2000 answers ahead of it when it
            // goes on and cannot finish first.
            released = true;
        });
        step.start(10);
        const ExportOutcome outcome = RunAnswerExport(&window, Record, "answers.csv");
        // Needed when the export ended without the dialog having been cancelled, since the timer
        // would otherwise still be running.
        step.stop();
        released = true;

        EXPECT_EQ(shownMaximum, 3000);
        EXPECT_EQ(shownValue, 999);
        EXPECT_EQ(shownLabel, "Exporting answers...");
        EXPECT_TRUE(shownModal);
        EXPECT_EQ(outcome.result, ExportResult::Cancelled) << outcome.error;
        // A cancelled export leaves the earlier file untouched, and the list of names shows that
        // nothing half written stays beside it.
        EXPECT_EQ(ReadBytes("answers.csv"), "the old export\r\n");
        EXPECT_EQ(Names(), std::vector<std::string>{"answers.csv"});
        EXPECT_TRUE(tried);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(closed);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);

        // Once the export has ended the window takes input again.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        // One from the button and one from the shortcut. A higher count would mean that the input
        // refused during the export had only been held back.
        EXPECT_EQ(clicks, 2);
    }
}

} // namespace
