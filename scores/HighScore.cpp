#include "scores/HighScore.h"

#include "data/Options.h"
#include "scores/HighScoreStore.h"

#include <exception>

TFHighScore* FHighScore = nullptr;

namespace {

// The window's own colour, seen wherever the background picture is missing: dark enough for
// the yellow and white labels to read on it.
constexpr TColor kNightBlue = RGB(12, 18, 46);
constexpr int kPlaces = 9;

// Where the three columns (time modes 0, 1, 2) stand.
constexpr int kNameLeft[3] = {232, 416, 600};
constexpr int kPointsLeft[3] = {360, 552, 736};
constexpr int kPlaceNumberLeft = 184;
constexpr int kFirstRowTop = 216;
constexpr int kRowStep = 16;
// Names are cut off short of the points column rather than running into it.
constexpr int kNameGap = 8;

constexpr TLabel* TFHighScore::*kNameMembers[3][kPlaces] = {
    {&TFHighScore::HS11, &TFHighScore::HS12, &TFHighScore::HS13, &TFHighScore::HS14, &TFHighScore::HS15,
     &TFHighScore::HS16, &TFHighScore::HS17, &TFHighScore::HS18, &TFHighScore::HS19},
    {&TFHighScore::HS21, &TFHighScore::HS22, &TFHighScore::HS23, &TFHighScore::HS24, &TFHighScore::HS25,
     &TFHighScore::HS26, &TFHighScore::HS27, &TFHighScore::HS28, &TFHighScore::HS29},
    {&TFHighScore::HS31, &TFHighScore::HS32, &TFHighScore::HS33, &TFHighScore::HS34, &TFHighScore::HS35,
     &TFHighScore::HS36, &TFHighScore::HS37, &TFHighScore::HS38, &TFHighScore::HS39}};

constexpr TLabel* TFHighScore::*kPointsMembers[3][kPlaces] = {
    {&TFHighScore::P11, &TFHighScore::P12, &TFHighScore::P13, &TFHighScore::P14, &TFHighScore::P15,
     &TFHighScore::P16, &TFHighScore::P17, &TFHighScore::P18, &TFHighScore::P19},
    {&TFHighScore::P21, &TFHighScore::P22, &TFHighScore::P23, &TFHighScore::P24, &TFHighScore::P25,
     &TFHighScore::P26, &TFHighScore::P27, &TFHighScore::P28, &TFHighScore::P29},
    {&TFHighScore::P31, &TFHighScore::P32, &TFHighScore::P33, &TFHighScore::P34, &TFHighScore::P35,
     &TFHighScore::P36, &TFHighScore::P37, &TFHighScore::P38, &TFHighScore::P39}};

struct PlaceNumber {
    TLabel* TFHighScore::*member;
    const char* name;
};
constexpr PlaceNumber kPlaceNumbers[kPlaces] = {
    {&TFHighScore::Label38, "Label38"}, {&TFHighScore::Label39, "Label39"},
    {&TFHighScore::Label40, "Label40"}, {&TFHighScore::Label5, "Label5"},
    {&TFHighScore::Label6, "Label6"},   {&TFHighScore::Label7, "Label7"},
    {&TFHighScore::Label21, "Label21"}, {&TFHighScore::Label22, "Label22"},
    {&TFHighScore::Label23, "Label23"}};

TFont LabelFont(int pixels, TColor colour, bool bold = false) {
    TFont font;
    font.Name = "MS Sans Serif";
    font.SetHeight(pixels);
    font.Color = colour;
    font.Bold = bold;
    return font;
}

// A transparent label that sizes itself to its text, with its top-left corner at (left, top).
TLabel* MakeLabel(TForm* form, const std::string& name, int left, int top, const std::string& text,
                  const TFont& font) {
    auto* label = new TLabel(form);
    label->SetName(name);
    label->SetParent(form);
    label->SetTransparent(true);
    label->SetFont(font);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetCaption(text);
    return label;
}

TButton* MakeButton(TForm* form, const std::string& name, int left, int top, int width, int height,
                    const std::string& caption) {
    auto* button = new TButton(form);
    button->SetName(name);
    button->SetParent(form);
    button->SetBounds(left, top, width, height);
    button->SetCaption(caption);
    return button;
}

} // namespace

TFHighScore::TFHighScore(TComponent* owner)
    : TForm(owner), store_(std::make_unique<HighScoreStore>(ScoreFileName)) {
    SetName("FHighScore");
    SetCaption("HighScores");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetColor(kNightBlue);
    SetFont(LabelFont(11, clBlack));
    SetClientWidth(792);
    SetClientHeight(493);
    BuildControls();
    for (int t = 0; t < 3; ++t)
        ShowTimeColumn(t);
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

TFHighScore::~TFHighScore() = default;

void TFHighScore::BuildControls() {
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 801, 561);
    Image1->SetStretch(true);
    try {
        Image1->Picture()->LoadFromFile("Bauteile\\HighScores.jpg");
    } catch (const Exception&) {
        // The main window's picture loader reports missing artwork; the scores read on the
        // plain colour all the same.
    }

    const TFont caption = LabelFont(19, clYellow);
    LLevel = MakeLabel(this, "LLevel", 216, 141, "Level: Easy", caption);
    LLevel->SetAlignment(taCenter);
    Label52 = MakeLabel(this, "Label52", 360, 141, "Select Path", caption);
    Label52->SetAlignment(taCenter);
    LColum = MakeLabel(this, "LColum", 472, 141, "Spalte", caption);
    LColum->SetAutoSize(false);
    LColum->SetBounds(472, 141, 297, 24);
    LColum->SetAlignment(taCenter);

    const TFont heading = LabelFont(13, clYellow);
    Label11 = MakeLabel(this, "Label11", 224, 180, "No time Limit", heading);
    Label12 = MakeLabel(this, "Label12", 360, 173, "medium Time Limit", heading);
    Label13 = MakeLabel(this, "Label13", 600, 172, "hard Time Limit", heading);

    // The first row is red and bold by design, whoever holds it.
    const TFont firstRow = LabelFont(16, clRed, true);
    const TFont otherRows = LabelFont(16, clWhite);
    for (int r = 0; r < kPlaces; ++r) {
        const TFont& font = r == 0 ? firstRow : otherRows;
        const int top = kFirstRowTop + kRowStep * r;
        this->*kPlaceNumbers[r].member =
            MakeLabel(this, kPlaceNumbers[r].name, kPlaceNumberLeft, top, std::to_string(r + 1) + ".", font);
        for (int t = 0; t < 3; ++t) {
            const std::string suffix = std::to_string(t + 1) + std::to_string(r + 1);
            TLabel* name = MakeLabel(this, "HS" + suffix, kNameLeft[t], top, "  ---    ", font);
            name->SetAutoSize(false);
            name->SetWidth(kPointsLeft[t] - kNameLeft[t] - kNameGap);
            TLabel* points = MakeLabel(this, "P" + suffix, kPointsLeft[t], top, "0", font);
            points->SetAlignment(taRightJustify);
            names_[t][r] = this->*kNameMembers[t][r] = name;
            points_[t][r] = this->*kPointsMembers[t][r] = points;
            pointsRight_[t][r] = kPointsLeft[t] + (r == 0 ? 32 : 28);
        }
    }

    // Light on the dark background, as the place rows.
    const TFont text = LabelFont(16, clWhite);
    Label47 = MakeLabel(this, "Label47", 440, 400, "Points for correct Answers:", text);
    CurScore = MakeLabel(this, "CurScore", 664, 400, "0 ", text);
    Label50 = MakeLabel(this, "Label50", 536, 424, "Time Bonus:", text);
    TimeLeft = MakeLabel(this, "TimeLeft", 664, 424, "0", text);
    LGiveName = MakeLabel(this, "LGiveName", 216, 408, "Please type in your Name", text);

    EGiveName = new TEdit(this);
    EGiveName->SetName("EGiveName");
    EGiveName->SetParent(this);
    EGiveName->SetBounds(216, 432, 121, 21);
    EGiveName->SetColor(clBtnFace);
    EGiveName->SetMaxLength(20);
    EGiveName->OnChange = [this](TObject* sender) { EGiveNameChange(sender); };

    Button3 = MakeButton(this, "Button3", 352, 432, 75, 23, "OK");
    Button3->SetDefault(true);
    Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
    Button2 = MakeButton(this, "Button2", 720, 440, 59, 25, "Close");
    Button2->SetModalResult(mrOk);
}

void TFHighScore::ShowPoints(TLabel* label, int right, const std::string& text) {
    // Right-aligned and sized to the text: the number grows to the left of a fixed edge.
    label->SetCaption(text);
    label->SetLeft(right - label->Width());
}

void TFHighScore::ShowTimeColumn(int timeMode) {
    const auto t = static_cast<size_t>(timeMode);
    for (int place = 1; place <= kPlaces; ++place) {
        const auto r = static_cast<size_t>(place - 1);
        names_.at(t)[r]->SetCaption(store_->PlaceName(timeMode, place));
        ShowPoints(points_.at(t)[r], pointsRight_.at(t)[r], store_->PlacePoints(timeMode, place));
    }
}

void TFHighScore::PrepareTable(int gameType, int level, int timeMode, int column) {
    const bool separateScores = AppOptions != nullptr && AppOptions->GetInt("diffScore") == 1;
    store_->PrepareTable(gameType, level, timeMode, column, separateScores);

    Label52->SetCaption(gameType == 0 ? "Select Path" : "Select Item");
    static const char* const levelCaptions[] = {"Level Easy", "Level Medium", "Level Hard"};
    LLevel->SetCaption(levelCaptions[level]);
    if (level != 0 || !separateScores)
        LColum->SetCaption("");
    for (int t = 0; t < 3; ++t)
        ShowTimeColumn(t);
}

void TFHighScore::SubmitScore(int points, int timeBonus, int questionCount) {
    CurScore->SetCaption(std::to_string(points));
    TimeLeft->SetCaption(store_->timeMode == 0 ? "0" : std::to_string(timeBonus));

    bool entered = false;
    try {
        entered = store_->SubmitScore(points, timeBonus, questionCount);
    } catch (const Exception& error) {
        // Only the side copy "curScore" failed: the entry is in the group all the same, and the
        // player must still be able to name it.
        Application->ShowException(error);
        entered = !store_->scoreText.empty();
    }

    LGiveName->SetVisible(entered);
    EGiveName->SetEnabled(entered);
    EGiveName->SetVisible(entered);
    Button3->SetEnabled(entered);
    if (entered) {
        // Enter confirms the name also when the field still holds the last one and nobody types.
        MakeDefault(Button3);
        SetActiveControl(EGiveName);
        ShowTimeColumn(store_->timeMode);
    } else {
        SetActiveControl(Button2);
    }
}

void TFHighScore::MakeDefault(TButton* button) {
    Button3->SetDefault(button == Button3);
    Button2->SetDefault(button == Button2);
}

void TFHighScore::EGiveNameChange(TObject*) {
    MakeDefault(Button3);
}

void TFHighScore::Button3Click(TObject*) {
    if (store_->scoreText.empty())
        return;
    store_->ConfirmName(EGiveName->Text());
    ShowTimeColumn(store_->timeMode);
    Button3->SetEnabled(false);
    MakeDefault(Button2);
    EGiveName->SetEnabled(false);
    SetActiveControl(Button2);
}

void TFHighScore::FormDestroy(TObject*) {
    if (saved_)
        return;
    saved_ = true;
    try {
        store_->Save();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (const std::exception& error) {
        Application->ShowException(
            Exception(std::string("Cannot save \"daten\\hiScore.txt\". ") + error.what()));
    }
}
