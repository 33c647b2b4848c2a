#include "help/About.h"

TFormAbout* FormAbout = nullptr;

namespace {

// The window's own colour, seen only where the picture is missing.
constexpr TColor kNightBlue = RGB(12, 18, 46);

TFont YellowFont(int pixels) {
    TFont font;
    font.Name = "MS Sans Serif";
    font.SetHeight(pixels);
    font.Color = clYellow;
    return font;
}

TLabel* MakeLabel(TForm* form, const char* name, int left, int top, int width, int height,
                  const std::string& caption, const TFont& font) {
    auto* label = new TLabel(form);
    label->SetName(name);
    label->SetParent(form);
    label->SetTransparent(true);
    label->SetFont(font);
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, height);
    label->SetCaption(caption);
    return label;
}

} // namespace

TFormAbout::TFormAbout(TComponent* owner) : TForm(owner) {
    SetName("FormAbout");
    SetCaption("Info");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetColor(kNightBlue);
    SetClientWidth(325);
    SetClientHeight(195);

    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetBounds(-8, -8, 333, 222);
    Image1->SetAutoSize(true);
    try {
        Image1->Picture()->LoadFromFile("Bauteile\\About.jpg");
    } catch (const Exception&) {
        // The name and version read on the plain colour as well.
    }

    TFont title = YellowFont(16);
    title.Bold = true;
    title.Underline = true;
    Label1 = MakeLabel(this, "Label1", 64, 8, 176, 20, "Morvenia V 2.5", title);
    Label4 = MakeLabel(this, "Label4", 64, 128, 171, 13, "", YellowFont(11));
    Label3 = MakeLabel(this, "Label3", 120, 144, 60, 13, "(unchanged)", YellowFont(11));
    // The substitute for the design font is wider; the text must not be cut off.
    Label3->SetAutoSize(true);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetParent(this);
    BitBtn1->SetBounds(112, 168, 81, 23);
    BitBtn1->SetKind(bkOK);
}
