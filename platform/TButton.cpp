/*
 * Presents a QPushButton as a classic button. Qt's clicked signal and direct calls both end in
 * Click, which hands the modal result to the parent form before firing OnClick, so a handler runs
 * with the result already set. The bkOK kind only presets caption, result, default state and icon
 * through the ordinary setters.
 */
#include "platform/TButton.h"

#include "platform/EventGuard.h"
#include "platform/QtBridge.h"
#include "platform/TForm.h"

#include <QPushButton>
#include <QStyle>

TButton::TButton(TComponent* owner) : TWinControl(owner, new QPushButton()) {
    // Enter is the form's business (see TForm), not Qt's dialog default-button logic.
    Button()->setAutoDefault(false);
    // With the widget as context, the connection and its captured this end when ~TControl deletes
    // the widget.
    QObject::connect(Button(), &QPushButton::clicked, Button(), [this] { Click(); });
    SetBounds(0, 0, 75, 25);
}

QPushButton* TButton::Button() const {
    return static_cast<QPushButton*>(Widget());
}

std::string TButton::Caption() const {
    return gui::FromQString(Button()->text());
}

void TButton::SetCaption(const std::string& caption) {
    Button()->setText(gui::ToQString(caption));
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    // Only the look: QPushButton's own default handling works in QDialog alone.
    Button()->setDefault(isDefault);
}

void TButton::Click() {
    if (modalResult_ != mrNone) {
        if (auto* form = dynamic_cast<TForm*>(Parent()))
            form->SetModalResult(modalResult_);
    }
    gui::Fire(OnClick, this);
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == bkOK) {
        SetCaption("OK");
        SetModalResult(mrOk);
        SetDefault(true);
        Button()->setIcon(Button()->style()->standardIcon(QStyle::SP_DialogOkButton));
    } else {
        Button()->setIcon(QIcon());
    }
}
