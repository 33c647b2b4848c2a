#pragma once
// The About box: the product name and version over a picture.

#include "platform/Gui.h"

/// The modal "Info" window; it keeps no state. A missing picture leaves the plain colour.
class TFormAbout : public TForm {
public:
    explicit TFormAbout(TComponent* owner);

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label4;
    TLabel* Label3;
    TBitBtn* BitBtn1;
};

extern TFormAbout* FormAbout;
