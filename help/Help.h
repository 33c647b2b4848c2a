#pragma once
// The documentation window: the help text of "Daten\help.txt" beside a picture banner.

#include <QDialog>
#include <QString>

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

/// The modal "Documentation" window. The help text is read once, when the window is created,
/// and shown as plain text that scrolls and cannot be changed. Its widgets carry the names of
/// the original design (Image1, RichEdit1, Button1). It opens at its designed size and place
/// (on its parent's screen) and can be resized; the text follows the window's size.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    /// Builds the window and loads "Daten\help.txt"; raises EFOpenError naming that file when it
    /// cannot be read (start-up shows it and ends). A missing picture leaves the plain colour.
    explicit TForm2(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// Closes the window ("OK").
    void Button1Click();
    /// Places the text and the button for the window's size.
    void LayOut();

    QPlainTextEdit* text_ = nullptr;
    QPushButton* ok_ = nullptr;
};

/// The help text of "Daten\help.txt" (Windows-1252, any line ends) as one text with "\n" between
/// its lines; raises EFOpenError naming the file when it cannot be read.
QString ReadHelpText();

extern TForm2* Form2;
