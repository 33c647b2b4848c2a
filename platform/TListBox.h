#pragma once
// The list box.

#include "platform/TControl.h"
#include "platform/TStrings.h"

#include <memory>

class QListWidget;

/// A list of text lines; Items() is a TStrings that reads and changes the list directly.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TStrings* Items() { return items_.get(); }
    void SetItemHeight(int height);

protected:
    void FontChanged() override { ShowFontOnWidget(); }
    void ColorChanged() override { ShowColourBehindText(); }

private:
    QListWidget* List() const;

    std::unique_ptr<TStrings> items_;
    int itemHeight_ = 13;
};
