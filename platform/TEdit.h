#pragma once
// The one-line edit field.

#include "platform/TControl.h"

#include <string>

class QLineEdit;

/// A one-line text field that accepts only characters Windows-1252 can hold. OnChange runs
/// after every change of the text, by typing or by SetText.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);

    std::string Text() const;
    void SetText(const std::string& text);
    /// At most this many characters; 0 means no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);

    TNotifyEvent OnChange;

protected:
    void FontChanged() override { ShowFontOnWidget(); }
    void ColorChanged() override { ShowColourBehindText(); }

private:
    QLineEdit* Line() const;
    int maxLength_ = 0;
};
