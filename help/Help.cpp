#include "help/Help.h"

TForm2* Form2 = nullptr;

namespace {

// The window's own colour, behind the picture and wherever the picture is missing.
constexpr TColor kNightBlue = RGB(12, 18, 46);

} // namespace

TForm2::TForm2(TComponent* owner) : TForm(owner) {
    SetName("Form2");
    SetCaption("Documentation");
    SetColor(kNightBlue);
    SetClientWidth(666);
    SetClientHeight(430);
    SetLeft(60);
    SetTop(102);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 200, 429);
    Image1->SetAutoSize(true);
    try {
        Image1->Picture()->LoadFromFile("Bauteile\\Documentation.jpg");
    } catch (const Exception&) {
        // The banner is decoration; the help text matters, and it reads without it.
    }

    RichEdit1 = new TRichEdit(this);
    RichEdit1->SetName("RichEdit1");
    RichEdit1->SetParent(this);
    RichEdit1->SetBounds(200, 8, 465, 385);
    RichEdit1->SetBorderStyle(bsNone);
    RichEdit1->SetReadOnly(true);
    RichEdit1->SetScrollBars(ssVertical);

    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(this);
    Button1->SetBounds(272, 400, 75, 25);
    Button1->SetCaption("OK");
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };

    RichEdit1->Lines()->LoadFromFile("Daten\\help.txt");
}

void TForm2::Button1Click(TObject*) {
    Close();
}
