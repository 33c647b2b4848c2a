#include "help/Help.h"

#include "platform/Exceptions.h"
#include "gui/ModalDialog.h"
#include "gui/PictureView.h"
#include "gui/QtText.h"
#include "gui/WindowFit.h"
#include "platform/TStringList.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

TForm2* Form2 = nullptr;

namespace {

// The window's own colour, behind the picture and wherever the picture is missing.
const QColor kNightBlue(12, 18, 46);
// Where and how large the window opens.
constexpr QPoint kDesignPlace(60, 102);
constexpr QSize kDesignSize(666, 430);

} // namespace

QString ReadHelpText() {
    TStringList lines;
    lines.LoadFromFile("Daten\\help.txt");
    QString text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            text += QChar('\n');
        text += gui::ToQString(lines.Line(i));
    }
    return text;
}

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    // Read first: a window that cannot show the help is not built at all.
    const QString help = ReadHelpText();

    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Documentation"));
    setFont(gui::ClassicFont("MS Sans Serif", 11, logicalDpiY()));
    resize(kDesignSize);
    move(kDesignPlace);
    setMinimumSize(kDesignSize * 2 / 3);

    auto* image = new PictureView(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(0, 0, 200, 429);
    try {
        image->LoadFromFile("Bauteile\\Documentation.jpg");
        image->resize(image->PictureSize());
    } catch (const Exception&) {
        // The banner is decoration; the help text matters, and it reads without it.
    }

    auto* text = text_ = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("RichEdit1"));
    text->setFrameShape(QFrame::NoFrame);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the box's width, so no horizontal bar is needed.
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setPlainText(help);

    auto* ok = ok_ = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAutoDefault(false);
    LayOut();
    connect(ok, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::LayOut() {
    // At the designed size as designed; a larger window gives the text the room, the button
    // staying below it.
    const QSize grown = size() - kDesignSize;
    text_->setGeometry(200, 8, 465 + grown.width(), 385 + grown.height());
    ok_->setGeometry(272, 400 + grown.height(), 75, 25);
}

void TForm2::resizeEvent(QResizeEvent* event) {
    LayOut();
    QDialog::resizeEvent(event);
}

void TForm2::showEvent(QShowEvent* event) {
    // The designed place, on the screen of the window it belongs to, and wholly on that screen.
    gui::PlaceInside(*this, gui::FreeAreaNear(parentWidget()).topLeft() + kDesignPlace, parentWidget());
    QDialog::showEvent(event);
}

void TForm2::Button1Click() {
    close();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    if (!gui::ClickFocusedButton(*this, *event))
        QDialog::keyPressEvent(event);
}

void TForm2::paintEvent(QPaintEvent* event) {
    // Painted, not set in the palette: the buttons and scroll bars draw their outlines from the
    // palette's window colour, and keep the light one they always had.
    QPainter(this).fillRect(event->rect(), kNightBlue);
}
