#pragma once
// The documentation window: the help text of "Daten\help.txt" beside a picture banner.

#include "platform/Gui.h"

/// The modal "Documentation" window. The help text is read once, when the window is created,
/// and shown as plain text that scrolls and cannot be changed.
class TForm2 : public TForm {
public:
    /// Builds the window and loads "Daten\help.txt"; raises EFOpenError naming that file when it
    /// cannot be read (start-up shows it and ends). A missing picture leaves the plain colour.
    explicit TForm2(TComponent* owner);

    /// Closes the window ("OK").
    void Button1Click(TObject* Sender);

    TImage* Image1;
    TRichEdit* RichEdit1;
    TButton* Button1;
};

extern TForm2* Form2;
