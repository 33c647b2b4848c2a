// The documentation window and the About box: their layout, the help text, the licence's notices
// and how they close.

#include "help/About.h"
#include "help/Help.h"

#include "platform/Exceptions.h"
#include "gui/ModalDialog.h"
#include "gui/PictureFiles.h"
#include "gui/PictureView.h"
#include "gui/QtText.h"
#include "gui/ErrorBox.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::MakeJpeg;
using testing_support::TempFolder;
using testing_support::WriteBytes;

/// Collects what the error reporter is given.
class RecordedErrors {
public:
    // The callback holds this object's address, so the object must stay where it was built for as
    // long as the reporter is in place.
    RecordedErrors()
        : scope_([this](const std::string&, const std::string& message) { messages.push_back(message); }) {}
    std::vector<std::string> messages;

private:
    // Declared after the vector on purpose of order: members are destroyed in reverse, so the
    // reporter goes before the messages its callback writes to.
    ScopedErrorReporter scope_;
};

/// The colour of a grabbed pixel as red, green and blue.
struct Rgb {
    int r, g, b;
};
// Takes the image's own pixel coordinates and drops the alpha value, which the colour checks do
// not need.
Rgb PixelOf(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

/// The windows created as at start-up: over a main window, in a fresh working folder.
class HelpWindowsTest : public ::testing::Test {
protected:
    // The fixed geometry gives the About test a known window to be centred over. The events are
    // run so that the window is really shown before a dialog is built on it.
    void SetUp() override {
        mainWindow.setGeometry(100, 80, 900, 700);
        mainWindow.show();
        QApplication::processEvents();
    }

    // Searches the whole tree below the dialog by object name and type. The result is null when no
    // child matches both, so a renamed widget shows up as a null pointer in the tests that use it
    // unchecked.
    template <typename T> static T* Find(QWidget& dialog, const char* name) {
        return dialog.findChild<T*>(QString::fromLatin1(name));
    }
    static QPlainTextEdit* Editor(TForm2& help) { return Find<QPlainTextEdit>(help, "RichEdit1"); }

    // The order of these members matters: the main window is destroyed first, then the error
    // recorder, and the folder last, after the windows that read their files from it.
    TempFolder folder;
    RecordedErrors errors;
    QWidget mainWindow;
};

// A widget's expected geometry, counted from the top left of its parent and not of the screen.
struct Place {
    const char* name;
    int left, top, width, height;
};

// The ASSERT leaves only this function: a missing widget skips the places after it in the list,
// but the calling test goes on.
void ExpectPlaces(QWidget& dialog, const std::vector<Place>& places) {
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(p.left, p.top, p.width, p.height));
    }
}

// The help file's text as the window shows it: decoded from Windows-1252, lines joined by "\n".
QString DecodedLines(const std::string& file) {
    QString text = gui::ToQString(file);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The file's last line break ends a line and does not begin another, so "Help\r\n" must
    // compare as "Help". Just one break is dropped; an empty line before it would stay.
    if (text.endsWith(QChar('\n')))
        text.chop(1);
    return text;
}

TEST_F(HelpWindowsTest, DocumentationShowsTheHelpFileReadOnly) {
    // The bytes E9 and 96 are "é" and an en dash in Windows-1252. Neither is valid UTF-8 where it
    // stands, so a wrong decoding cannot pass unnoticed. The empty line checks that blank lines
    // survive.
    const std::string help = "MORVENIA\r\n\r\nCaf\xE9 \x96 the paths\r\nlast line\r\n";
    WriteBytes("daten/help.txt", help);
    WriteBytes("Bauteile/Documentation.jpg", MakeJpeg(200, 429, [](int, int y) {
                   return y < 200 ? QColor(Qt::darkBlue) : QColor(Qt::darkCyan);
               }));
    TForm2 form(&mainWindow);

    EXPECT_EQ(form.objectName(), "Form2");
    EXPECT_EQ(form.windowTitle(), "Documentation");
    EXPECT_EQ(form.size(), QSize(666, 430));
    // The design size has to lie strictly between the minimum and the maximum, which tells a
    // resizable window from one merely opened at that size.
    EXPECT_LT(form.minimumSize().width(), 666) << "it can be resized";
    EXPECT_LT(form.minimumSize().height(), 430);
    EXPECT_GT(form.maximumSize().height(), 430);
    EXPECT_EQ(form.pos(), QPoint(60, 102));
    ExpectPlaces(
        form, {{"Image1", 0, 0, 200, 429}, {"RichEdit1", 200, 8, 465, 385}, {"Button1", 272, 400, 75, 25}});
    EXPECT_EQ(Find<PictureView>(form, "Image1")->PictureSize().width(), 200);
    EXPECT_EQ(Find<QPushButton>(form, "Button1")->text(), "OK");
    QPlainTextEdit* editor = Editor(form);
    EXPECT_EQ(editor->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    EXPECT_EQ(editor->toPlainText(), DecodedLines(help));
    // Compares with text spelled out here as well, because DecodedLines itself relies on
    // gui::ToQString and would repeat an error made there.
    EXPECT_EQ(editor->toPlainText(), QString::fromUtf8("MORVENIA\n\nCafé – the paths\nlast line"));

    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.pos(), QPoint(60, 102)) << "shown at its design place, not centred";
    // The keys go to the editor directly. Typing, both ways of deleting and Return are tried,
    // since each could change the text by a different path, and Return could also press a button
    // of the dialog.
    editor->setFocus();
    QTest::keyClicks(editor, "typed");
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->toPlainText(), DecodedLines(help)) << "the player cannot type into the help";
    EXPECT_TRUE(form.isVisible()) << "Enter in the text does not close the window";
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(HelpWindowsTest, TheDocumentationsTextFollowsTheWindowsSizeAndTheWindowStaysOnTheScreen) {
    std::string longText;
    // Sixty paragraphs, each ended by a line break, give the later checks a known block count and
    // enough text to overflow the box.
    for (int i = 1; i <= 60; ++i)
        longText +=
            "Line " + std::to_string(i) + " of the help, long enough to wrap where the box is narrow.\r\n";
    WriteBytes("daten/help.txt", longText);
    TForm2 form(&mainWindow);
    form.show();
    QApplication::processEvents();
    QPlainTextEdit* editor = Editor(form);
    // lineCount counts the lines after wrapping, while blockCount counts paragraphs. The first
    // must grow when the box gets narrower, the second must not change.
    const int linesAtDesign = editor->document()->lineCount();

    // Larger: the text takes the room, the button stays below it, the picture where it was.
    form.resize(1000, 800);
    QApplication::processEvents();
    // The window grew by 334 x 370 from 666 x 430. The text takes both: 465 + 334 = 799 wide and
    // 385 + 370 = 755 high. The button moves down only, 400 + 370 = 770, and the picture keeps its
    // place.
    ExpectPlaces(
        form, {{"Image1", 0, 0, 200, 429}, {"RichEdit1", 200, 8, 799, 755}, {"Button1", 272, 770, 75, 25}});
    EXPECT_TRUE(form.rect().contains(Find<QPushButton>(form, "Button1")->geometry()));
    // Smaller, down to its minimum: the button still inside, the text narrower and wrapped more.
    form.resize(form.minimumSize());
    QApplication::processEvents();
    EXPECT_TRUE(form.rect().contains(Find<QPushButton>(form, "Button1")->geometry()));
    EXPECT_TRUE(form.rect().contains(editor->geometry()));
    // A maximum above 0 means that part of the text lies outside the view and can be scrolled to.
    EXPECT_GT(editor->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(editor->document()->lineCount(), linesAtDesign) << "wrapped at the narrower width";
    // It would be 61 if the file's last line break were kept, since an empty paragraph would
    // follow it.
    EXPECT_EQ(editor->document()->blockCount(), 60) << "the same text";
    // The window must be hidden here, so that the show below is a fresh opening and places it
    // again.
    form.hide();

    // Opened again over a main window at the screen's bottom right corner: at its designed place
    // on that screen, wholly inside it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    mainWindow.move(screen.right() - 300, screen.bottom() - 200);
    // Brings back the design size, as the window was left at its minimum by the steps above.
    form.resize(666, 430);
    form.show();
    QApplication::processEvents();
    // The offset counts from the screen's available area and not from the main window, which now
    // stands in the corner.
    EXPECT_EQ(form.pos(), screen.topLeft() + QPoint(60, 102));
    EXPECT_TRUE(screen.contains(form.frameGeometry()));
}

TEST_F(HelpWindowsTest, HelpTextOfAnyLengthKeepsItsScrollBar) {
    struct Case {
        const char* what;
        std::string text;
        // The number of lines shown, with the file's last line break not counted as a further
        // line.
        int lines;
        // Whether there is anything to scroll. The bar itself must be visible in each case, even
        // for an empty file.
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
        // A new window for each text, because the help file is read while the window is being
        // constructed.
        TForm2 form(&mainWindow);
        form.show();
        QApplication::processEvents();
        const QString shown = Editor(form)->toPlainText();
        // Splitting an empty string gives a list with one empty entry, so the empty text needs its
        // own branch to count as 0 lines.
        EXPECT_EQ(shown.isEmpty() ? 0 : shown.split(QChar('\n')).size(), c.lines);
        EXPECT_TRUE(Editor(form)->isReadOnly());
        const QScrollBar* bar = Editor(form)->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible()) << "the scroll bar stays visible";
        EXPECT_EQ(bar->maximum() > 0, c.scrolls);
    }
}

TEST_F(HelpWindowsTest, MissingHelpFileFailsTheConstructionNamingTheFile) {
    // The windows counted before the attempt are the measure for the check that the failed
    // constructor left none behind.
    const qsizetype before = QApplication::topLevelWidgets().size();
    try {
        TForm2 form(&mainWindow);
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        // Searching backwards from position 0 can match only at the start, so this is a test of
        // the prefix. What follows the sentence, such as the system's reason, is left open.
        EXPECT_EQ(error.Message().rfind("Cannot open file \"Daten\\help.txt\".", 0), 0u) << error.Message();
    }
    // When a constructor throws, the object's own destructor does not run, only those of its bases
    // and finished members. A child or window that nobody owns yet would still be alive here.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before) << "no window left behind";
    EXPECT_TRUE(mainWindow.findChildren<QDialog*>().isEmpty());
}

TEST_F(HelpWindowsTest, OkClosesTheDocumentationAndItOpensAgainUnchanged) {
    WriteBytes("daten/help.txt", "Help\r\n");
    // One window serves both rounds and the Enter case, so anything that closing it spoiled would
    // show at the next opening.
    TForm2 form(&mainWindow);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The callback acts as the player while ShowModalDialog has the dialog open, and hands
        // back its result. The runner lives for one round, so each round installs its own.
        ScopedDialogRunner runner([&](QDialog& f) {
            EXPECT_TRUE(f.isVisible());
            QTest::mouseClick(Find<QPushButton>(form, "Button1"), Qt::LeftButton);
            EXPECT_FALSE(f.isVisible()) << "OK ends the modal window";
            return f.result();
        });
        EXPECT_EQ(ShowModalDialog(form), QDialog::Rejected) << "OK closes, as the close box does";
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Editor(form)->toPlainText(), "Help");
    }
    // Enter on the focused button is a click on it.
    ScopedDialogRunner runner([&](QDialog& f) {
        auto* ok = Find<QPushButton>(form, "Button1");
        // The focus is set explicitly, so that the key is tested on the button and not on the
        // text, where Return must do nothing.
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    ShowModalDialog(form);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(HelpWindowsTest, AboutShowsNameAndVersionOverThePicture) {
    // The picture's one colour adds up to 10 + 20 + 60 = 90, well below the limit of 150 used
    // further down to tell the picture from a label's own background.
    WriteBytes("Bauteile/About.jpg", MakeJpeg(333, 222, [](int, int) { return QColor(10, 20, 60); }));
    TFormAbout about(&mainWindow);
    EXPECT_EQ(about.objectName(), "FormAbout");
    EXPECT_EQ(about.windowTitle(), "Info");
    EXPECT_TRUE(about.windowFlags() & Qt::Dialog);
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "a fixed size";
    EXPECT_EQ(about.width(), 325);
    EXPECT_EQ(Find<QLabel>(about, "LegalNotice")->y(), 195) << "the design part is 195 high";
    // The picture starts 8 pixels outside the window at the left and top. With 333 - 8 = 325 it
    // ends exactly at the right edge, and it reaches down to 222 - 8 = 214, past the design part.
    ExpectPlaces(about, {{"Image1", -8, -8, 333, 222},
                         {"Label1", 64, 8, 176, 20},
                         {"Label4", 64, 128, 171, 13},
                         {"BitBtn1", 112, 168, 81, 23}});
    auto* label3 = Find<QLabel>(about, "Label3");
    EXPECT_EQ(label3->pos(), QPoint(120, 144));
    // Checked against the text's measured width instead of a fixed number, since that width
    // depends on the font in use.
    EXPECT_GE(label3->width(), label3->fontMetrics().horizontalAdvance(label3->text())) << "not cut off";

    struct Text {
        const char* name;
        const char* caption;
        int pixels;
        bool boldUnderlined;
    };
    for (const Text& t : {Text{"Label1", "Morvenia V 2.5", 16, true}, Text{"Label4", "", 11, false},
                          Text{"Label3", "(unchanged)", 11, false}}) {
        SCOPED_TRACE(t.name);
        auto* label = Find<QLabel>(about, t.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), t.caption);
        // QFontInfo tells the size of the font really used, where QFont would only repeat the size
        // that was asked for.
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), t.pixels);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        EXPECT_EQ(label->font().bold(), t.boldUnderlined);
        EXPECT_EQ(label->font().underline(), t.boldUnderlined);
        EXPECT_FALSE(label->autoFillBackground());
    }
    auto* ok = Find<QPushButton>(about, "BitBtn1");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_TRUE(ok->isDefault());

    // The yellow text lies on the picture, not on a box of its own.
    about.show();
    QApplication::processEvents();
    const QImage shown = about.grab().toImage();
    int yellow = 0;
    // The loops cover Label1's rectangle: x from 64 up to 64 + 176 = 240 and y from 8 up to 8 + 20
    // = 28.
    for (int y = 8; y < 28; ++y) {
        for (int x = 64; x < 240; ++x) {
            const Rgb c = PixelOf(shown, x, y);
            // The condition counts as 1 or 0. Pixels at the edges of the letters, mixed with the
            // dark picture, may miss the limits, so the check below asks for a number well under
            // the full area.
            yellow += c.r > 200 && c.g > 200 && c.b < 80;
        }
    }
    EXPECT_GT(yellow, 100);
    // A point still inside Label1, whose last column is 239, but near its right end, beside the
    // text. A label that painted its own background would show here.
    const Rgb besideText = PixelOf(shown, 236, 12);
    EXPECT_LT(besideText.r + besideText.g + besideText.b, 150) << "no label box";
    // Centred over the main window: its design part, which stands where it stood before it grew.
    EXPECT_EQ(about.pos() + QPoint(325 / 2, 195 / 2), mainWindow.frameGeometry().center());
    // Hidden so that ShowModalDialog opens it anew.
    about.hide();

    ScopedDialogRunner runner([&](QDialog& f) {
        QTest::mouseClick(ok, Qt::LeftButton);
        return f.result();
    });
    // The OK button here accepts the dialog, unlike the one in the documentation window, which
    // rejects it.
    EXPECT_EQ(ShowModalDialog(about), QDialog::Accepted);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(HelpWindowsTest, AboutGivesTheLicenceNoticesFullyVisible) {
    TFormAbout about(&mainWindow);
    auto* notice = Find<QLabel>(about, "LegalNotice");
    ASSERT_NE(notice, nullptr);
    // Each part has to appear unbroken in the label's text. The text wraps by the label's word
    // wrap, so a line break put into the middle of one of these phrases would fail the test.
    for (const char* part :
         {"Copyright \u00A9 2026 The Morvenia developers", "ABSOLUTELY NO WARRANTY", "free software",
          "GNU General Public License, version 3 or (at your option) any later version",
          "/usr/share/common-licenses/GPL-3", "https://www.gnu.org/licenses/"}) {
        EXPECT_TRUE(notice->text().contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_EQ(notice->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_LE(QFontInfo(notice->font()).pixelSize(), 11) << "small print";
    EXPECT_TRUE(notice->textInteractionFlags() & Qt::TextSelectableByMouse) << "the player can copy it";

    about.show();
    QApplication::processEvents();
    // Every line lies inside the label, and the label inside the box, below the design part.
    EXPECT_TRUE(notice->wordWrap());
    // heightForWidth gives the height the wrapped text needs at the label's present width; a lower
    // label would cut off the last lines.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    EXPECT_TRUE(about.rect().contains(notice->geometry())) << "the box grew to hold it";
    EXPECT_GE(notice->y(), 195);
    // The picture's place reaches down to y 214 and the notice begins at 195 or below, so the two
    // can overlap and the stacking order counts.
    EXPECT_EQ(notice->visibleRegion(), QRegion(notice->rect())) << "nothing lies over it";
    // Measures the text with the same wrapping inside the same rectangle. A word too long for the
    // width would stick out at the side, which the height check alone would not notice.
    const QRect longest = notice->fontMetrics().boundingRect(
        notice->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, notice->text());
    EXPECT_TRUE(notice->contentsRect().contains(longest)) << "no line is cut off";

    // Yellow text shows in the notice's part of the window.
    const QImage shown = about.grab().toImage();
    int yellow = 0;
    for (int y = 195; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const Rgb c = PixelOf(shown, x, y);
            // The limits are looser than those for the title. The plain background still cannot
            // pass, since its three colours together stay below 120 when no picture is there.
            yellow += c.r > 150 && c.g > 150 && c.b < 100;
        }
    }
    EXPECT_GT(yellow, 500);
}

TEST_F(HelpWindowsTest, MissingPicturesLeaveThePlainDarkColour) {
    WriteBytes("daten/help.txt", "Help\r\n");
    TFormAbout about(&mainWindow);
    TForm2 help(&mainWindow);
    struct Case {
        QDialog* dialog;
        // A point with no text or button on it: the corner of the About box, and the middle of the
        // help window's picture column, which is 200 pixels wide.
        QPoint plain;
    };
    for (const Case& c : {Case{&about, QPoint(2, 2)}, Case{&help, QPoint(100, 200)}}) {
        SCOPED_TRACE(c.dialog->objectName().toStdString());
        auto* image = Find<PictureView>(*c.dialog, "Image1");
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->PictureSize().isEmpty());
        c.dialog->show();
        QApplication::processEvents();
        const Rgb colour = PixelOf(c.dialog->grab().toImage(), c.plain.x(), c.plain.y());
        EXPECT_LT(colour.r + colour.g + colour.b, 120);
        c.dialog->hide();
    }
    // A missing picture must not be reported either, in contrast to a missing help file, which
    // ends the construction with an exception.
    EXPECT_TRUE(errors.messages.empty());
}

/// Marks every text it is asked for, so a test sees which texts went through translation.
class MarkingTranslator : public QTranslator {
public:
    // A QTranslator that has loaded no file calls itself empty. This one makes its texts itself,
    // so it has to deny that.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        // The context is the class a text belongs to. Both values go into one call of arg, so a
        // "%1" inside a source text would not be replaced in turn.
        return QStringLiteral("[%1] %2").arg(QString::fromLatin1(context), QString::fromUtf8(source));
    }
};

TEST_F(HelpWindowsTest, EveryTextGoesThroughTheTranslator) {
    WriteBytes("daten/help.txt", "Help\r\n");
    MarkingTranslator translator;
    // Installed only while the two windows are built: the texts are looked up then, and the checks
    // below read what the widgets have kept.
    QCoreApplication::installTranslator(&translator);
    TFormAbout about(&mainWindow);
    TForm2 help(&mainWindow);
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(about.windowTitle(), "[TFormAbout] Info");
    EXPECT_EQ(Find<QLabel>(about, "Label1")->text(), "[TFormAbout] Morvenia V 2.5");
    EXPECT_EQ(Find<QLabel>(about, "Label3")->text(), "[TFormAbout] (unchanged)");
    EXPECT_EQ(Find<QPushButton>(about, "BitBtn1")->text(), "[TFormAbout] OK");
    EXPECT_TRUE(Find<QLabel>(about, "LegalNotice")->text().startsWith("[TFormAbout] Copyright"));
    EXPECT_EQ(help.windowTitle(), "[TForm2] Documentation");
    EXPECT_EQ(Find<QPushButton>(help, "Button1")->text(), "[TForm2] OK");
    // Text from the player's file is data and must come out without the mark, even with the
    // translator installed.
    EXPECT_EQ(Editor(help)->toPlainText(), "Help") << "the help file is shown as it is";
}

} // namespace
