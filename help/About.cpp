#include "help/About.h"

#include "platform/Exceptions.h"
#include "gui/ModalDialog.h"
#include "gui/PictureView.h"
#include "gui/QtText.h"
#include "gui/WindowFit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TFormAbout* FormAbout = nullptr;

namespace {

// The window's own colour, seen only where the picture is missing, and behind the notices.
const QColor kNightBlue(12, 18, 46);
// The design's client area; the notices extend it downwards.
constexpr int kDesignWidth = 325;
constexpr int kDesignHeight = 195;
constexpr int kNoticeMargin = 8;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::yellow);
    label->setPalette(palette);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(tr("Info"));
    const int dpi = logicalDpiY();
    setFont(gui::ClassicFont("MS Sans Serif", 11, dpi));

    auto* image = new PictureView(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(-8, -8, 333, 222);
    try {
        image->LoadFromFile("Bauteile\\About.jpg");
        image->resize(image->PictureSize());
    } catch (const Exception&) {
        // The name and version read on the plain colour as well.
    }

    QFont title = gui::ClassicFont("MS Sans Serif", 16, dpi);
    title.setBold(true);
    title.setUnderline(true);
    const QFont small = gui::ClassicFont("MS Sans Serif", 11, dpi);
    MakeLabel(this, "Label1", tr("Morvenia V 2.5"), title)->setGeometry(64, 8, 176, 20);
    MakeLabel(this, "Label4", QString(), small)->setGeometry(64, 128, 171, 13);
    // The substitute for the design font is wider; the text must not be cut off.
    QLabel* version = MakeLabel(this, "Label3", tr("(unchanged)"), small);
    const QFontMetrics metrics(small);
    version->setGeometry(120, 144, metrics.horizontalAdvance(version->text()), metrics.height());

    auto* ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setAutoDefault(false);
    ok->setDefault(true);
    ok->setGeometry(112, 168, 81, 23);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The notices lie on the plain colour below the picture's design area, which stays as it was.
    QLabel* notice = MakeLabel(this, "LegalNotice",
                               tr("Copyright \u00A9 2026 The Morvenia developers\n"
                                  "This program comes with ABSOLUTELY NO WARRANTY. It is free "
                                  "software: you can redistribute it and/or modify it under the "
                                  "terms of the GNU General Public License, version 3 or (at your "
                                  "option) any later version.\n"
                                  "Read the licence in /usr/share/common-licenses/GPL-3 or at "
                                  "https://www.gnu.org/licenses/."),
                               small);
    notice->setWordWrap(true);
    QPalette plain = notice->palette();
    plain.setColor(QPalette::Window, kNightBlue);
    notice->setPalette(plain);
    notice->setAutoFillBackground(true);
    notice->setContentsMargins(kNoticeMargin, kNoticeMargin / 2, kNoticeMargin, kNoticeMargin);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int noticeHeight = notice->heightForWidth(kDesignWidth);
    notice->setGeometry(0, kDesignHeight, kDesignWidth, noticeHeight);
    setFixedSize(kDesignWidth, kDesignHeight + noticeHeight);
}

void TFormAbout::keyPressEvent(QKeyEvent* event) {
    if (!gui::ClickFocusedButton(*this, *event))
        QDialog::keyPressEvent(event);
}

void TFormAbout::showEvent(QShowEvent* event) {
    // The box grows downwards only: its design part stands where it always stood.
    gui::CentreOver(*this, parentWidget(), QSize(kDesignWidth, kDesignHeight));
    QDialog::showEvent(event);
}

void TFormAbout::paintEvent(QPaintEvent* event) {
    // Painted, not set in the palette: the buttons and scroll bars draw their outlines from the
    // palette's window colour, and keep the light one they always had.
    QPainter(this).fillRect(event->rect(), kNightBlue);
}
