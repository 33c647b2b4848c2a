#pragma once
// Push buttons: the plain button and the button with a standard kind and glyph.

#include "platform/TControl.h"

#include <string>

class QPushButton;

/// A push button. A click sets the form's ModalResult to the button's (when not mrNone),
/// then runs OnClick. Enter on a form clicks the focused button, or else its first enabled,
/// visible Default button.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    void SetModalResult(TModalResult result) { modalResult_ = result; }

    /// Acts as a click by the player.
    void Click();

protected:
    void FontChanged() override { ShowFontOnWidget(); }
    QPushButton* Button() const;

private:
    bool default_ = false;
    TModalResult modalResult_ = mrNone;
};

enum TBitBtnKind { bkCustom, bkOK };

/// A button of a standard kind: bkOK shows "OK" with the OK glyph, is the default button and
/// closes a modal form with mrOk.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner) : TButton(owner) {}
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);

private:
    TBitBtnKind kind_ = bkCustom;
};
