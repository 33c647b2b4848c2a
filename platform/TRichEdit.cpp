#include "platform/TRichEdit.h"

#include "platform/QtBridge.h"
#include "platform/TextFile.h"

#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace {

/// The lines of a text box as TStrings. The lines are kept here and handed to the editor as a
/// whole, except that lines added after a non-empty text are appended. Text the player types is
/// read back on every change.
class TextBoxStrings : public TStrings {
public:
    explicit TextBoxStrings(QPlainTextEdit* editor) : editor_(editor) {
        QObject::connect(editor_, &QPlainTextEdit::textChanged, editor_, [this] {
            if (!updating_)
                ReadBack();
        });
    }

    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Get(int index) const override {
        CheckIndex(index, Count());
        return lines_[static_cast<size_t>(index)];
    }
    void Put(int index, const std::string& text) override {
        CheckIndex(index, Count());
        lines_[static_cast<size_t>(index)] = text;
        Show();
    }
    void Insert(int index, const std::string& text) override {
        CheckIndex(index, Count() + 1);
        lines_.insert(lines_.begin() + index, text);
        if (index == Count() - 1 && !editor_->document()->isEmpty()) {
            updating_ = true;
            editor_->appendPlainText(gui::ToQString(text));
            updating_ = false;
        } else {
            Show();
        }
    }
    void Delete(int index) override {
        CheckIndex(index, Count());
        lines_.erase(lines_.begin() + index);
        Show();
    }
    void Clear() override {
        lines_.clear();
        Show();
    }
    // A whole text (a loaded file) goes to the editor in one piece: appended line by line, the
    // editor would lay out every line as it arrives.
    void SetText(const std::string& text) override {
        lines_ = SplitTextLines(text);
        Show();
    }

private:
    void Show() {
        QString text;
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (i > 0)
                text += QChar('\n');
            text += gui::ToQString(lines_[i]);
        }
        updating_ = true;
        editor_->setPlainText(text);
        updating_ = false;
    }
    void ReadBack() {
        lines_.clear();
        const QString text = editor_->toPlainText();
        if (text.isEmpty())
            return;
        for (const QString& line : text.split(QChar('\n')))
            lines_.push_back(gui::FromQString(line));
    }

    QPlainTextEdit* editor_;
    std::vector<std::string> lines_;
    bool updating_ = false;
};

} // namespace

TRichEdit::TRichEdit(TComponent* owner) : TWinControl(owner, new QPlainTextEdit()) {
    lines_ = std::make_unique<TextBoxStrings>(Editor());
    SetBounds(0, 0, 185, 89);
}

TRichEdit::~TRichEdit() = default;

QPlainTextEdit* TRichEdit::Editor() const {
    return static_cast<QPlainTextEdit*>(Widget());
}

bool TRichEdit::ReadOnly() const {
    return Editor()->isReadOnly();
}

void TRichEdit::SetReadOnly(bool readOnly) {
    Editor()->setReadOnly(readOnly);
}

void TRichEdit::SetScrollBars(TScrollStyle scrollBars) {
    scrollBars_ = scrollBars;
    Editor()->setVerticalScrollBarPolicy(scrollBars == ssVertical ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    // Lines wrap at the box's width (the editor's own setting), so no horizontal bar is needed.
    Editor()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TRichEdit::SetBorderStyle(TBorderStyle borderStyle) {
    borderStyle_ = borderStyle;
    Editor()->setFrameShape(borderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}
