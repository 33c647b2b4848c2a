/*
 * Wraps Qt actions, submenus and a menu bar in a tree of items whose check marks belong to the
 * program, not to Qt. The root item of a main menu puts its children on the bar; other items put
 * theirs in a submenu made on demand. A click reaches Triggered, which restores the marks Qt
 * changed and then calls Click; opening a submenu calls Click directly.
 */
#include "platform/TMenu.h"

#include "platform/EventGuard.h"
#include "platform/QtBridge.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(std::make_unique<QAction>()) {
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Triggered(); });
}

TMenuItem::~TMenuItem() {
    // A child's destructor calls Remove on this item, which shortens items_, so the loop ends when
    // the last child is gone.
    while (!items_.empty())
        delete items_.back();
    if (parent_)
        parent_->Remove(this);
    action_->setMenu(static_cast<QMenu*>(nullptr));
    submenu_.reset();
}

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    action_->setSeparator(caption == "-");
    action_->setText(gui::ToQString(caption));
}

// Only radio siblings with the same GroupIndex are cleared: with A and B in group 1 and C in group
// 2, checking B unchecks A and leaves C. Unchecking touches no sibling.
void TMenuItem::SetChecked(bool checked) {
    if (checked && radio_ && parent_) {
        for (TMenuItem* sibling : parent_->items_) {
            if (sibling != this && sibling->radio_ && sibling->groupIndex_ == groupIndex_ &&
                sibling->checked_) {
                sibling->checked_ = false;
                sibling->ShowCheck();
            }
        }
    }
    checked_ = checked;
    ShowCheck();
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    action_->setEnabled(enabled);
}

void TMenuItem::SetRadioItem(bool radio) {
    radio_ = radio;
    JoinGroup();
    ShowCheck();
}

void TMenuItem::SetGroupIndex(int groupIndex) {
    groupIndex_ = groupIndex;
    JoinGroup();
}

void TMenuItem::SetShortCut(const std::string& shortCut) {
    shortCut_ = shortCut;
    action_->setShortcut(QKeySequence(gui::ToQString(shortCut), QKeySequence::PortableText));
}

void TMenuItem::Add(TMenuItem* item) {
    if (!item || item == this)
        return;
    if (item->parent_)
        item->parent_->Remove(item);
    Container()->addAction(item->action_.get());
    items_.push_back(item);
    // The parent must be set before JoinGroup, which looks up the group there.
    item->parent_ = this;
    item->JoinGroup();
    item->ShowCheck();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->action_->setActionGroup(nullptr);
    // Container() is not used here because it would create a submenu just to remove something from
    // it.
    if (QWidget* container = bar_ ? static_cast<QWidget*>(bar_.data()) : submenu_.get())
        container->removeAction(item->action_.get());
    item->parent_ = nullptr;
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[static_cast<size_t>(index)];
}

void TMenuItem::Click() {
    if (enabled_)
        gui::Fire(OnClick, this);
}

QWidget* TMenuItem::Container() {
    if (bar_)
        return bar_;
    if (!submenu_) {
        submenu_ = std::make_unique<QMenu>();
        // Opening a submenu is a click on its item, as the classic library reports it.
        QObject::connect(submenu_.get(), &QMenu::aboutToShow, submenu_.get(), [this] { Click(); });
        action_->setMenu(submenu_.get());
    }
    return submenu_.get();
}

QActionGroup* TMenuItem::GroupFor(int groupIndex) {
    auto it = groups_.find(groupIndex);
    if (it != groups_.end())
        return it->second;
    // An exclusive group gives radio items their round mark; which item is checked is still
    // decided here, never by the group.
    auto* group = new QActionGroup(action_.get());
    // The optional form lets a group have no checked item, which SetChecked(false) on the checked
    // one needs.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    groups_.emplace(groupIndex, group);
    return group;
}

void TMenuItem::JoinGroup() {
    action_->setActionGroup(radio_ && parent_ ? parent_->GroupFor(groupIndex_) : nullptr);
}

void TMenuItem::ShowCheck() {
    // A plain item is checkable only while checked, so clicking an unchecked one gives Qt no mark
    // to toggle.
    action_->setCheckable(checked_ || radio_);
    action_->setChecked(checked_);
}

void TMenuItem::Triggered() {
    // Qt has toggled the check mark (and its group the others'); put back the program's.
    if (parent_) {
        for (TMenuItem* sibling : parent_->items_)
            sibling->ShowCheck();
    } else {
        ShowCheck();
    }
    // Runs after the marks are restored, so a SetChecked in the OnClick handler has the last word.
    Click();
}

TMainMenu::TMainMenu(TComponent* owner)
    : TComponent(owner), bar_(new QMenuBar()), root_(std::make_unique<TMenuItem>(nullptr)) {
    root_->bar_ = bar_;
}

QMenuBar* TMainMenu::MenuBar() const {
    return bar_.data();
}

TMainMenu::~TMainMenu() {
    // The root goes first, while the bar can still be there for its items to be removed from. If a
    // parent widget has already destroyed the bar, the QPointer is null and both steps cope with
    // that.
    root_.reset();
    delete bar_.data();
}
