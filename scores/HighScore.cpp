#include "scores/HighScore.h"

#include "data/Options.h"
#include "gui/ErrorBox.h"
#include "gui/ModalDialog.h"
#include "gui/WindowFit.h"
#include "gui/PictureView.h"
#include "gui/QtText.h"
#include "scores/HighScoreStore.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <exception>

TFHighScore* FHighScore = nullptr;

namespace {

// The window's own colour, seen wherever the background picture is missing: dark enough for
// the yellow and white labels to read on it.
const QColor kNightBlue(12, 18, 46);
constexpr int kPlaces = 9;

// Where the three columns (time modes 0, 1, 2) stand.
constexpr int kNameLeft[3] = {232, 416, 600};
constexpr int kPointsLeft[3] = {360, 552, 736};
constexpr int kPlaceNumberLeft = 184;
constexpr int kFirstRowTop = 216;
constexpr int kRowStep = 16;
// Names are cut off short of the points column rather than running into it.
constexpr int kNameGap = 8;

// The place numbers' labels of the design, place 1 to 9.
constexpr const char* kPlaceNumberNames[kPlaces] = {"Label38", "Label39", "Label40", "Label5", "Label6",
                                                    "Label7",  "Label21", "Label22", "Label23"};

/// Refuses text with a character outside Windows-1252, so the name in the file stays exact.
class Win1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar c : input) {
            if (!gui::IsWin1252(c))
                return Invalid;
        }
        return Acceptable;
    }
};

// A label as large as its text, its top-left corner kept.
void FitToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
}

void ShowText(QLabel* label, const QString& text) {
    label->setText(text);
    FitToText(label);
}

// Right-aligned and sized to the text: the number grows to the left of a fixed edge.
void ShowPoints(QLabel* label, int right, const QString& text) {
    ShowText(label, text);
    label->move(right - label->width(), label->y());
}

// A transparent label that sizes itself to its text, with its top-left corner at (left, top).
QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, const QString& text,
                  const QFont& font, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(left, top);
    ShowText(label, text);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter is taken as the game always took it (see keyPressEvent), with one default button.
    button->setAutoDefault(false);
    button->setGeometry(left, top, width, height);
    return button;
}

} // namespace

TFHighScore::TFHighScore(QWidget* parent, Controls controls)
    : QDialog(parent), store_(std::make_unique<HighScoreStore>(ScoreFileName)) {
    setObjectName(QStringLiteral("FHighScore"));
    setWindowTitle(tr("HighScores"));
    setFont(gui::ClassicFont("MS Sans Serif", 11, logicalDpiY()));
    setFixedSize(792, 493);
    if (controls == Controls::Now)
        EnsureControls();
}

void TFHighScore::EnsureControls() {
    if (built_)
        return;
    built_ = true;
    BuildControls();
    for (int t = 0; t < 3; ++t)
        ShowTimeColumn(t);
}

void TFHighScore::setVisible(bool visible) {
    if (visible)
        EnsureControls();
    QDialog::setVisible(visible);
}

TFHighScore::~TFHighScore() {
    FormDestroy();
}

void TFHighScore::BuildControls() {
    auto* image = new PictureView(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(0, 0, 801, 561);
    image->SetStretch(true);
    try {
        image->LoadFromFile("Bauteile\\HighScores.jpg");
    } catch (const Exception&) {
        // The main window's picture loader reports missing artwork; the scores read on the
        // plain colour all the same.
    }

    const int dpi = logicalDpiY();
    auto font = [dpi](int pixels, bool bold = false) {
        QFont f = gui::ClassicFont("MS Sans Serif", pixels, dpi);
        f.setBold(bold);
        return f;
    };
    const QColor yellow(Qt::yellow);
    const QColor white(Qt::white);

    const QFont caption = font(19);
    LLevel = MakeLabel(this, QStringLiteral("LLevel"), 216, 141, tr("Level: Easy"), caption, yellow);
    Label52 = MakeLabel(this, QStringLiteral("Label52"), 360, 141, tr("Select Path"), caption, yellow);
    // Centred in a box as wide as the text's whole pixels: the fraction left over is shared out
    // on both sides, as the design has it.
    LLevel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label52->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LColum = MakeLabel(this, QStringLiteral("LColum"), 472, 141, tr("Spalte"), caption, yellow);
    LColum->setGeometry(472, 141, 297, 24);
    LColum->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    const QFont heading = font(13);
    MakeLabel(this, QStringLiteral("Label11"), 224, 180, tr("No time Limit"), heading, yellow);
    MakeLabel(this, QStringLiteral("Label12"), 360, 173, tr("medium Time Limit"), heading, yellow);
    MakeLabel(this, QStringLiteral("Label13"), 600, 172, tr("hard Time Limit"), heading, yellow);

    // The first row is red and bold by design, whoever holds it.
    const QFont firstRow = font(16, true);
    const QFont otherRows = font(16);
    for (int r = 0; r < kPlaces; ++r) {
        const QFont& rowFont = r == 0 ? firstRow : otherRows;
        const QColor rowColour = r == 0 ? QColor(Qt::red) : white;
        const int top = kFirstRowTop + kRowStep * r;
        MakeLabel(this, QString::fromLatin1(kPlaceNumberNames[r]), kPlaceNumberLeft, top,
                  tr("%1.").arg(r + 1), rowFont, rowColour);
        for (size_t t = 0; t < 3; ++t) {
            const QString suffix = QString::number(t + 1) + QString::number(r + 1);
            QLabel* name = MakeLabel(this, "HS" + suffix, kNameLeft[t], top, QStringLiteral("  ---    "),
                                     rowFont, rowColour);
            name->resize(kPointsLeft[t] - kNameLeft[t] - kNameGap, name->height());
            QLabel* points =
                MakeLabel(this, "P" + suffix, kPointsLeft[t], top, QStringLiteral("0"), rowFont, rowColour);
            points->setAlignment(Qt::AlignRight | Qt::AlignTop);
            const auto place = static_cast<size_t>(r);
            names_[t][place] = name;
            points_[t][place] = points;
            pointsRight_[t][place] = kPointsLeft[t] + (r == 0 ? 32 : 28);
        }
    }

    // Light on the dark background, as the place rows.
    const QFont text = font(16);
    MakeLabel(this, QStringLiteral("Label47"), 440, 400, tr("Points for correct Answers:"), text, white);
    CurScore = MakeLabel(this, QStringLiteral("CurScore"), 664, 400, QStringLiteral("0 "), text, white);
    MakeLabel(this, QStringLiteral("Label50"), 536, 424, tr("Time Bonus:"), text, white);
    TimeLeft = MakeLabel(this, QStringLiteral("TimeLeft"), 664, 424, QStringLiteral("0"), text, white);
    LGiveName =
        MakeLabel(this, QStringLiteral("LGiveName"), 216, 408, tr("Please type in your Name"), text, white);

    EGiveName = new QLineEdit(this);
    EGiveName->setObjectName(QStringLiteral("EGiveName"));
    EGiveName->setGeometry(216, 432, 121, 21);
    QPalette field = EGiveName->palette();
    field.setColor(QPalette::Base, field.color(QPalette::Button));
    EGiveName->setPalette(field);
    EGiveName->setMaxLength(20);
    EGiveName->setValidator(new Win1252Validator(EGiveName));
    connect(EGiveName, &QLineEdit::textChanged, this, &TFHighScore::EGiveNameChange);

    Button3 = MakeButton(this, "Button3", 352, 432, 75, 23, tr("OK"));
    Button3->setDefault(true);
    connect(Button3, &QPushButton::clicked, this, &TFHighScore::Button3Click);
    Button2 = MakeButton(this, "Button2", 720, 440, 59, 25, tr("Close"));
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

void TFHighScore::ShowTimeColumn(int timeMode) {
    const auto t = static_cast<size_t>(timeMode);
    for (int place = 1; place <= kPlaces; ++place) {
        const auto r = static_cast<size_t>(place - 1);
        names_.at(t)[r]->setText(gui::ToQString(store_->PlaceName(timeMode, place)));
        ShowPoints(points_.at(t)[r], pointsRight_.at(t)[r],
                   gui::ToQString(store_->PlacePoints(timeMode, place)));
    }
}

void TFHighScore::SetColumnCaption(const QString& caption) {
    EnsureControls();
    LColum->setText(caption);
}

void TFHighScore::PrepareTable(int gameType, int level, int timeMode, int column) {
    EnsureControls();
    const bool separateScores = AppOptions != nullptr && AppOptions->GetInt("diffScore") == 1;
    store_->PrepareTable(gameType, level, timeMode, column, separateScores);

    ShowText(Label52, gameType == 0 ? tr("Select Path") : tr("Select Item"));
    const QString levelCaptions[] = {tr("Level Easy"), tr("Level Medium"), tr("Level Hard")};
    ShowText(LLevel, levelCaptions[level]);
    if (level != 0 || !separateScores)
        LColum->clear();
    for (int t = 0; t < 3; ++t)
        ShowTimeColumn(t);
}

void TFHighScore::SubmitScore(int points, int timeBonus, int questionCount) {
    EnsureControls();
    ShowText(CurScore, QString::number(points));
    ShowText(TimeLeft, store_->timeMode == 0 ? QStringLiteral("0") : QString::number(timeBonus));

    bool entered = false;
    try {
        entered = store_->SubmitScore(points, timeBonus, questionCount);
    } catch (const Exception& error) {
        // Only the side copy "curScore" failed: the entry is in the group all the same, and the
        // player must still be able to name it.
        gui::ShowError(error);
        entered = !store_->scoreText.empty();
    }

    LGiveName->setVisible(entered);
    EGiveName->setEnabled(entered);
    EGiveName->setVisible(entered);
    Button3->setEnabled(entered);
    if (entered) {
        // Enter confirms the name also when the field still holds the last one and nobody types.
        MakeDefault(Button3);
        EGiveName->setFocus(Qt::OtherFocusReason);
        ShowTimeColumn(store_->timeMode);
    } else {
        Button2->setFocus(Qt::OtherFocusReason);
    }
}

void TFHighScore::MakeDefault(QPushButton* button) {
    Button3->setDefault(button == Button3);
    Button2->setDefault(button == Button2);
}

void TFHighScore::EGiveNameChange() {
    MakeDefault(Button3);
}

void TFHighScore::Button3Click() {
    if (store_->scoreText.empty())
        return;
    store_->ConfirmName(gui::FromQString(EGiveName->text()));
    ShowTimeColumn(store_->timeMode);
    Button3->setEnabled(false);
    MakeDefault(Button2);
    EGiveName->setEnabled(false);
    Button2->setFocus(Qt::OtherFocusReason);
}

void TFHighScore::FormDestroy() {
    if (saved_)
        return;
    saved_ = true;
    try {
        store_->Save();
    } catch (const Exception& error) {
        gui::ShowError(error);
    } catch (const std::exception& error) {
        gui::ShowError(
            gui::FromQString(tr("Cannot save \"daten\\hiScore.txt\". %1").arg(gui::ToQString(error.what()))));
    }
}

void TFHighScore::keyPressEvent(QKeyEvent* event) {
    if (!gui::ClickFocusedButton(*this, *event))
        QDialog::keyPressEvent(event);
}

void TFHighScore::showEvent(QShowEvent* event) {
    gui::CentreOver(*this, parentWidget(), size());
    QDialog::showEvent(event);
}

void TFHighScore::paintEvent(QPaintEvent* event) {
    // Painted, not set in the palette: the buttons and scroll bars draw their outlines from the
    // palette's window colour, and keep the light one they always had.
    QPainter(this).fillRect(event->rect(), kNightBlue);
}
