/*
 * Wraps a Qt line edit as a control: text is converted at each crossing between std::string and
 * QString, and text changes are passed on to OnChange.
 */
#include "platform/TEdit.h"

#include "platform/EventGuard.h"
#include "platform/QtBridge.h"

#include <QLineEdit>
#include <QValidator>

namespace {

/// Refuses text with a character outside Windows-1252, so the game's 8-bit name stays exact.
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

} // namespace

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit()) {
    Line()->setValidator(new Win1252Validator(Line()));
    // The line edit is also the context object, so the connection ends with it and the lambda
    // cannot run afterwards.
    QObject::connect(Line(), &QLineEdit::textChanged, Line(), [this] { gui::Fire(OnChange, this); });
    SetBounds(0, 0, 121, 21);
}

QLineEdit* TEdit::Line() const {
    return static_cast<QLineEdit*>(Widget());
}

std::string TEdit::Text() const {
    return gui::FromQString(Line()->text());
}

void TEdit::SetText(const std::string& text) {
    Line()->setText(gui::ToQString(text));
}

void TEdit::SetMaxLength(int maxLength) {
    maxLength_ = maxLength;
    // Zero or less restores Qt's default limit of 32767, while maxLength_ keeps the number as
    // given.
    Line()->setMaxLength(maxLength > 0 ? maxLength : 32767);
}
