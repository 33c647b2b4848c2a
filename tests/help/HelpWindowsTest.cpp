// The documentation window and the About box: their layout, the help text and how they close.

#include "help/About.h"
#include "help/Help.h"

#include "platform/PictureFiles.h"
#include "platform/QtBridge.h"
#include "support/TempFolder.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::MakeJpeg;
using testing_support::TempFolder;
using testing_support::WriteBytes;

/// The component `owner` owns under `name`, or nullptr.
TComponent* Named(const TComponent& owner, const std::string& name) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        if (owner.Components(i)->Name() == name)
            return owner.Components(i);
    }
    return nullptr;
}

/// Collects what the error reporter is given.
class RecordedErrors {
public:
    RecordedErrors()
        : scope_([this](const std::string&, const std::string& message) { messages.push_back(message); }) {}
    std::vector<std::string> messages;

private:
    ScopedErrorReporter scope_;
};

/// The windows created as at start-up: after a main form, in a fresh working folder.
class HelpWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { Application->CreateForm(mainForm); }
    void TearDown() override {
        Application->DestroyForms();
        Form2 = nullptr;
        FormAbout = nullptr;
    }

    QPlainTextEdit* Editor() { return static_cast<QPlainTextEdit*>(Form2->RichEdit1->Widget()); }

    TempFolder folder;
    RecordedErrors errors;
    TForm* mainForm = nullptr;
};

struct Place {
    const char* name;
    int left, top, width, height;
};

void ExpectPlaces(TForm& form, const std::vector<Place>& places) {
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        auto* control = dynamic_cast<TControl*>(Named(form, p.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Left(), p.left);
        EXPECT_EQ(control->Top(), p.top);
        EXPECT_EQ(control->Width(), p.width);
        EXPECT_EQ(control->Height(), p.height);
    }
}

TEST_F(HelpWindowsTest, DocumentationShowsTheHelpFileReadOnly) {
    const std::string help = "MORVENIA\r\n\r\nCaf\xE9 \x96 the paths\r\nlast line\r\n";
    WriteBytes("daten/help.txt", help);
    WriteBytes("Bauteile/Documentation.jpg",
               MakeJpeg(200, 429, [](int, int y) { return y < 200 ? clNavy : clTeal; }));
    Application->CreateForm(Form2);
    ASSERT_NE(Form2, nullptr);

    EXPECT_EQ(Form2->Name(), "Form2");
    EXPECT_EQ(Form2->Caption(), "Documentation");
    EXPECT_EQ(Form2->ClientWidth(), 666);
    EXPECT_EQ(Form2->ClientHeight(), 430);
    EXPECT_EQ(Form2->Left(), 60);
    EXPECT_EQ(Form2->Top(), 102);
    EXPECT_EQ(Form2->Position(), poDesigned);
    ExpectPlaces(
        *Form2, {{"Image1", 0, 0, 200, 429}, {"RichEdit1", 200, 8, 465, 385}, {"Button1", 272, 400, 75, 25}});
    EXPECT_EQ(Form2->Image1->Picture()->Width(), 200);
    EXPECT_EQ(Form2->Button1->Caption(), "OK");
    EXPECT_EQ(Form2->RichEdit1->BorderStyle(), bsNone);
    EXPECT_EQ(Form2->RichEdit1->ScrollBars(), ssVertical);

    EXPECT_EQ(Form2->RichEdit1->Lines()->Text(), help);
    EXPECT_EQ(Editor()->toPlainText(), QString::fromUtf8("MORVENIA\n\nCafé – the paths\nlast line"));

    Form2->Show();
    QApplication::processEvents();
    Form2->RichEdit1->SetFocus();
    QTest::keyClicks(Editor(), "typed");
    QTest::keyClick(Editor(), Qt::Key_Delete);
    QTest::keyClick(Editor(), Qt::Key_Backspace);
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(Form2->RichEdit1->Lines()->Text(), help) << "the player cannot type into the help";
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(HelpWindowsTest, HelpTextOfAnyLengthKeepsItsScrollBar) {
    struct Case {
        const char* what;
        std::string text;
        int lines;
        bool scrolls;
    };
    std::string longText;
    for (int i = 1; i <= 200; ++i)
        longText += "Line " + std::to_string(i) + "\r\n";
    const Case cases[] = {
        {"empty", "", 0, false},
        {"short", "One line\r\n", 1, false},
        {"long", longText, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("daten/help.txt", c.text);
        Application->CreateForm(Form2);
        Form2->Show();
        QApplication::processEvents();
        EXPECT_EQ(Form2->RichEdit1->Lines()->Count(), c.lines);
        EXPECT_TRUE(Form2->RichEdit1->ReadOnly());
        const QScrollBar* bar =
            static_cast<QAbstractScrollArea*>(Form2->RichEdit1->Widget())->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible()) << "the scroll bar stays visible";
        EXPECT_EQ(bar->maximum() > 0, c.scrolls);
        delete Form2;
        Form2 = nullptr;
    }
}

TEST_F(HelpWindowsTest, MissingHelpFileFailsTheConstructionNamingTheFile) {
    const int before = Application->ComponentCount();
    try {
        Application->CreateForm(Form2);
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message().rfind("Cannot open file \"Daten\\help.txt\".", 0), 0u) << error.Message();
    }
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(Application->ComponentCount(), before);
}

TEST_F(HelpWindowsTest, OkClosesTheDocumentationAndItOpensAgainUnchanged) {
    WriteBytes("daten/help.txt", "Help\r\n");
    Application->CreateForm(Form2);
    for (int round = 0; round < 2; ++round) {
        ScopedModalRunner runner([](TForm& f) {
            QTest::mouseClick(Form2->Button1->Widget(), Qt::LeftButton);
            EXPECT_NE(f.ModalResult(), mrNone) << "OK ends the modal loop";
            return f.ModalResult();
        });
        Form2->ShowModal();
        EXPECT_FALSE(Form2->Widget()->isVisible());
        EXPECT_EQ(Form2->RichEdit1->Lines()->Text(), "Help\r\n");
    }
}

TEST_F(HelpWindowsTest, AboutShowsNameAndVersionOverThePicture) {
    WriteBytes("Bauteile/About.jpg", MakeJpeg(333, 222, [](int, int) { return RGB(10, 20, 60); }));
    Application->CreateForm(FormAbout);
    TFormAbout& about = *FormAbout;
    EXPECT_EQ(about.Name(), "FormAbout");
    EXPECT_EQ(about.Caption(), "Info");
    EXPECT_EQ(about.BorderStyle(), bsDialog);
    EXPECT_EQ(about.Position(), poMainFormCenter);
    EXPECT_EQ(about.ClientWidth(), 325);
    EXPECT_EQ(about.ClientHeight(), 195);
    ExpectPlaces(about, {{"Image1", -8, -8, 333, 222},
                         {"Label1", 64, 8, 176, 20},
                         {"Label4", 64, 128, 171, 13},
                         {"BitBtn1", 112, 168, 81, 23}});
    EXPECT_EQ(about.Label3->Left(), 120);
    EXPECT_EQ(about.Label3->Top(), 144);

    struct Text {
        TLabel* label;
        const char* caption;
        int pixels;
        bool boldUnderlined;
    };
    for (const Text& t : {Text{about.Label1, "Morvenia V 2.5", 16, true}, Text{about.Label4, "", 11, false},
                          Text{about.Label3, "(unchanged)", 11, false}}) {
        SCOPED_TRACE(t.label->Name());
        EXPECT_EQ(t.label->Caption(), t.caption);
        EXPECT_EQ(t.label->Font().Height(), t.pixels);
        EXPECT_EQ(t.label->Font().Color, clYellow);
        EXPECT_EQ(t.label->Font().Bold, t.boldUnderlined);
        EXPECT_EQ(t.label->Font().Underline, t.boldUnderlined);
        EXPECT_TRUE(t.label->Transparent());
    }
    EXPECT_EQ(about.BitBtn1->Kind(), bkOK);

    // The yellow text lies on the picture, not on a box of its own.
    about.Show();
    QApplication::processEvents();
    const QImage shown = about.ClientWidget()->grab().toImage();
    int yellow = 0;
    for (int y = 8; y < 28; ++y) {
        for (int x = 64; x < 240; ++x) {
            const TColor c = FromQColor(shown.pixelColor(x, y));
            yellow += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 80;
        }
    }
    EXPECT_GT(yellow, 100);
    const TColor besideText = FromQColor(shown.pixelColor(236, 12));
    EXPECT_LT(GetRValue(besideText) + GetGValue(besideText) + GetBValue(besideText), 150) << "no label box";
    about.Hide();

    ScopedModalRunner runner([&](TForm& f) {
        QTest::mouseClick(about.BitBtn1->Widget(), Qt::LeftButton);
        return f.ModalResult();
    });
    EXPECT_EQ(about.ShowModal(), mrOk);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(HelpWindowsTest, MissingPicturesLeaveThePlainDarkColour) {
    WriteBytes("daten/help.txt", "Help\r\n");
    Application->CreateForm(FormAbout);
    Application->CreateForm(Form2);
    for (TForm* form : {static_cast<TForm*>(FormAbout), static_cast<TForm*>(Form2)}) {
        SCOPED_TRACE(form->Name());
        auto* image = dynamic_cast<TImage*>(Named(*form, "Image1"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Picture()->Graphic(), nullptr);
        const TColor colour = form->Color();
        EXPECT_NE(colour, clNone);
        EXPECT_LT(GetRValue(colour) + GetGValue(colour) + GetBValue(colour), 120);
    }
    EXPECT_TRUE(errors.messages.empty());
}

} // namespace
