// Forms, modal dialogs, the application object, timers and the error path of handlers.

#include "FormFixture.h"

#include <gmock/gmock.h>

#include <QEventLoop>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::ProcessEvents;

struct Report {
    std::string title;
    std::string message;
};

/// Records what the error reporter is given.
class RecordedErrors {
public:
    RecordedErrors()
        : scope_([this](const std::string& title, const std::string& message) {
              reports.push_back({title, message});
          }) {}
    std::vector<Report> reports;

private:
    ScopedErrorReporter scope_;
};

/// The order in which forms are built and destroyed, for the application tests.
std::vector<std::string> lifeEvents;

class NamedForm : public TForm {
public:
    explicit NamedForm(TComponent* owner, const char* name = "form") : TForm(owner) {
        SetName(name);
        OnDestroy = [this](TObject*) { lifeEvents.push_back("destroy " + Name()); };
    }
};

class SecondForm : public NamedForm {
public:
    explicit SecondForm(TComponent* owner) : NamedForm(owner, "second") {}
};

class FailingForm : public TForm {
public:
    explicit FailingForm(TComponent* owner) : TForm(owner) {
        throw EFOpenError("Cannot open file \"daten\\vesh.db2\"");
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        lifeEvents.clear();
        Application->SetTitle("Tree");
    }
    void TearDown() override { Application->DestroyForms(); }
};

TEST_F(ApplicationTest, CreateFormAssignsBeforeOnCreateAndTheFirstFormIsTheMainForm) {
    RecordedErrors errors;
    NamedForm* main = nullptr;
    Application->CreateForm(main);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Application->MainForm(), main);

    // A handler set by a constructor runs after it, when the reference is already assigned.
    struct WithOnCreate : TForm {
        explicit WithOnCreate(TComponent* owner) : TForm(owner) {
            OnCreate = [](TObject*) {
                lifeEvents.push_back("created");
                throw Exception("Cannot open file \"Bauteile\\falke5.bmp\"");
            };
        }
    };
    WithOnCreate* second = nullptr;
    Application->CreateForm(second);
    ASSERT_NE(second, nullptr) << "an error in OnCreate is shown and creation carries on";
    EXPECT_EQ(lifeEvents, std::vector<std::string>{"created"});
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].title, "Tree");
    EXPECT_EQ(errors.reports[0].message, "Cannot open file \"Bauteile\\falke5.bmp\"");
    EXPECT_EQ(Application->MainForm(), main);

    const int before = Application->ComponentCount();
    FailingForm* failing = nullptr;
    EXPECT_THROW(Application->CreateForm(failing), EFOpenError) << "a constructor's error propagates";
    EXPECT_EQ(failing, nullptr);
    EXPECT_EQ(Application->ComponentCount(), before);
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormClosesAndDestroysTheFormsLastFirst) {
    NamedForm* main = nullptr;
    SecondForm* second = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(second);
    int activations = 0;
    main->OnActivate = [&](TObject*) {
        ++activations;
        QTimer::singleShot(0, [] { Application->MainForm()->Close(); });
    };
    Application->Run();
    EXPECT_EQ(activations, 1) << "Run shows the main form";
    EXPECT_EQ(lifeEvents, (std::vector<std::string>{"destroy second", "destroy form"}));
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST_F(ApplicationTest, WorkForAfterTheFirstFrameRunsOnceTheMainFormHasPaintedAndOnlyOnce) {
    for (TWindowState state : {wsNormal, wsMinimized}) {
        SCOPED_TRACE(state == wsNormal ? "normal" : "minimised: no frame may come");
        NamedForm* main = nullptr;
        Application->CreateForm(main);
        main->SetWindowState(state);
        int paints = 0;
        main->OnPaint = [&](TObject*) { ++paints; };
        std::vector<int> paintsSeen;
        Application->AfterFirstFrame([&] {
            paintsSeen.push_back(paints);
            QTimer::singleShot(0, [] { Application->MainForm()->Close(); });
        });
        Application->Run();
        Application->DestroyForms();
        ASSERT_EQ(paintsSeen.size(), 1u);
        if (state == wsNormal) {
            EXPECT_GE(paintsSeen[0], 1);
        }

        // Run uses the work up: the next run has none.
        Application->CreateForm(main);
        main->OnActivate = [](TObject*) { QTimer::singleShot(0, [] { Application->MainForm()->Close(); }); };
        Application->Run();
        Application->DestroyForms();
        EXPECT_EQ(paintsSeen.size(), 1u);
    }

    // Work left when the forms go (a start that failed) goes with them.
    bool ran = false;
    Application->AfterFirstFrame([&] { ran = true; });
    Application->DestroyForms();
    NamedForm* main = nullptr;
    Application->CreateForm(main);
    main->OnActivate = [](TObject*) { QTimer::singleShot(50, [] { Application->MainForm()->Close(); }); };
    Application->Run();
    EXPECT_FALSE(ran);
}

// A message at start-up is a modal box: its own event loop runs inside the work, past the second
// after which the work would run without a frame, while more exposures arrive. The work still
// runs once, and nothing of the watch that started it is touched after it is gone.
TEST_F(ApplicationTest, WorkThatOpensAModalLoopOverTheFallbackSecondRunsOnceAndEndsCleanly) {
    NamedForm* main = nullptr;
    Application->CreateForm(main);
    int runs = 0;
    bool loopEnded = false;
    Application->AfterFirstFrame([&] {
        ++runs;
        QEventLoop modal;
        // What a window manager does while a box is open: the main window is covered and shown again.
        QTimer::singleShot(200, [&] {
            main->Widget()->hide();
            main->Widget()->show();
        });
        QTimer::singleShot(1500, &modal, &QEventLoop::quit);
        modal.exec();
        loopEnded = true;
        QTimer::singleShot(300, [] { Application->MainForm()->Close(); });
    });
    Application->Run();
    Application->DestroyForms();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(loopEnded);
}

// Qt ends the process (exit(1)) from inside the loop when it loses its display: the static
// destructors then run against a half-dismantled Qt, where destroying a form with a menu bar
// crashed. The forms are left to the system, as the program's own form pointers keep them.
TEST(ApplicationDeathTest, AnEndInsideRunsLoopLeavesTheFormsAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static TForm* form = nullptr;
            Application->CreateForm(form);
            form->OnDestroy = [](TObject*) { std::cerr << "form destroyed\n"; };
            auto* bar = new QMenuBar();
            bar->addMenu("Game");
            form->SetMenuBar(bar);
            QTimer::singleShot(0, [] { std::exit(1); });
            Application->Run();
            std::exit(0);
        },
        testing::ExitedWithCode(1), testing::Not(testing::HasSubstr("destroyed")));
}

TEST_F(ApplicationTest, HandlerErrorsAreReportedAndTheProgramCarriesOn) {
    RecordedErrors errors;
    NamedForm* form = nullptr;
    Application->CreateForm(form);
    auto* box = new TPaintBox(form);
    box->SetParent(form);

    box->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
        throw std::runtime_error("mouse");
    };
    box->OnPaint = [](TObject*) { throw Exception("paint"); };
    // Something thrown that is no exception at all.
    auto* other = new TPaintBox(form);
    other->SetParent(form);
    other->SetBounds(40, 0, 10, 10);
    other->OnPaint = [](TObject*) { throw 42; };
    form->OnActivate = [](TObject*) { throw Exception("activate"); };
    form->Show();
    ProcessEvents();
    QTest::mousePress(box->Widget(), Qt::LeftButton);
    QTest::qWait(20);

    std::vector<std::string> messages;
    for (const auto& r : errors.reports) {
        messages.push_back(r.message);
        EXPECT_EQ(r.title, "Tree");
    }
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"Unknown error", "activate", "mouse", "paint"}));
}

TEST_F(ApplicationTest, DefaultErrorReportWritesTheLineToStandardError) {
    testing::internal::CaptureStderr();
    Application->ShowException(
        Exception("Cannot open file \"daten\\options.cfg\". No such file or directory"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot open file \"daten\\options.cfg\". No such file or directory\n");
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = std::make_unique<TForm>(nullptr);
        main->Show();
        ProcessEvents();
        dialog = std::make_unique<TForm>(nullptr);
        dialog->SetBorderStyle(bsDialog);
        dialog->SetPosition(poMainFormCenter);
    }

    std::unique_ptr<TForm> main;
    std::unique_ptr<TForm> dialog;
};

TEST_F(DialogTest, ClientSizeWindowStateAndDialogBorders) {
    auto* bar = new QMenuBar();
    bar->addMenu("File");
    main->SetClientWidth(400);
    main->SetClientHeight(300);
    main->SetMenuBar(bar);
    EXPECT_EQ(main->ClientWidth(), 400);
    EXPECT_EQ(main->ClientHeight(), 300) << "a menu leaves the client size as it was";
    EXPECT_GT(main->Height(), 300);
    EXPECT_EQ(main->ClientWidget()->mapTo(main->Widget(), QPoint(0, 0)).y(), main->Height() - 300);

    dialog->SetClientWidth(325);
    dialog->SetClientHeight(195);
    EXPECT_EQ(dialog->Widget()->minimumSize(), dialog->Widget()->maximumSize())
        << "a dialog has a fixed size";
    EXPECT_EQ(dialog->ClientHeight(), 195);

    TForm other(nullptr);
    other.SetWindowState(wsMaximized);
    EXPECT_EQ(other.WindowState(), wsMaximized) << "readable before it is shown";
    other.Show();
    ProcessEvents();
    EXPECT_EQ(other.WindowState(), wsMaximized);
    other.SetWindowState(wsMinimized);
    EXPECT_EQ(other.WindowState(), wsMinimized);
    other.SetWindowState(wsNormal);
    EXPECT_EQ(other.WindowState(), wsNormal);
}

} // namespace
