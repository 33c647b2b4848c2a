/*
 * Shows text lines in a QListWidget and lets callers edit them through a TStrings adapter that
 * keeps no copy: reads and writes go straight to the widget's items. Row height comes from a
 * delegate that reads the list box's own field through a pointer.
 */
#include "platform/TListBox.h"

#include "platform/QtBridge.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace {

/// The lines of a list widget seen as TStrings.
class ListBoxStrings : public TStrings {
public:
    explicit ListBoxStrings(QListWidget* list) : list_(list) {}

    int Count() const override { return list_->count(); }
    std::string Get(int index) const override {
        CheckIndex(index, Count());
        return gui::FromQString(list_->item(index)->text());
    }
    void Put(int index, const std::string& text) override {
        CheckIndex(index, Count());
        list_->item(index)->setText(gui::ToQString(text));
    }
    void Insert(int index, const std::string& text) override {
        // One above Count(), because inserting at the end is valid: with 3 lines, index 3 appends.
        CheckIndex(index, Count() + 1);
        list_->insertItem(index, gui::ToQString(text));
    }
    void Delete(int index) override {
        CheckIndex(index, Count());
        // takeItem hands ownership to the caller, so without the delete the item would leak.
        delete list_->takeItem(index);
    }
    void Clear() override { list_->clear(); }

private:
    QListWidget* list_;
};

/// Gives every line the list box's item height.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(QObject* parent, const int* height) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(*height_);
        return size;
    }

private:
    const int* height_;
};

} // namespace

TListBox::TListBox(TComponent* owner) : TWinControl(owner, new QListWidget()) {
    List()->setItemDelegate(new ItemHeightDelegate(List(), &itemHeight_));
    List()->setUniformItemSizes(true);
    items_ = std::make_unique<ListBoxStrings>(List());
    SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() = default;

QListWidget* TListBox::List() const {
    return static_cast<QListWidget*>(Widget());
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    // The delegate already sees the new height through its pointer, but Qt keeps the row positions
    // it worked out from the old one until the layout runs again.
    List()->doItemsLayout();
}
