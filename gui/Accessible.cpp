/*
 * Answers Qt's accessibility queries for widgets that draw their own content. The two Make
 * functions enter a widget in a registry, and a factory installed with the first entry looks
 * objects up there when Qt asks for their interface. A label gets Qt's plain widget interface with
 * a fixed role; a list gets one that makes item interfaces on demand and reads names, places and
 * the current item from the caller's functions at the time of asking. Nothing here watches for
 * changes, so the control itself has to report them through AccessibleCurrentChanged.
 */
#include "gui/Accessible.h"

#include "gui/QtText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace gui {

namespace {

// Null `items` makes a plain widget of the given role; otherwise the factory builds a list and
// does not read `role`. The items are shared so that a list interface can still call them after
// the registry entry is erased.
struct Described {
    QAccessible::Role role = QAccessible::StaticText;
    std::shared_ptr<AccessibleItems> items;
};

// The widgets that speak for themselves, by widget; an entry goes with its widget.
std::map<const QObject*, Described>& Registry() {
    static std::map<const QObject*, Described> registry;
    return registry;
}

class ListAccessible;

/// One item of a drawn list. It is no object of its own: its list answers for it.
class ItemAccessible : public QAccessibleInterface {
public:
    ItemAccessible(ListAccessible* list, int index) : list_(list), index_(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    // Not owned; stays valid because the list's destructor deletes its items.
    ListAccessible* list_;
    int index_;
};

/// A drawn control that lists items: its children are made when first asked for and live as
/// long as it does.
class ListAccessible : public QAccessibleWidget {
public:
    ListAccessible(QWidget* widget, std::shared_ptr<AccessibleItems> items)
        : QAccessibleWidget(widget, QAccessible::List), items_(std::move(items)) {}
    // Qt holds the registered items, so they are deleted by id, which also takes them out of its
    // cache.
    ~ListAccessible() override {
        for (QAccessible::Id id : children_) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return items_->count ? items_->count() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Slots are filled in any order, 0 meaning not made yet: asking first for child 3 makes
        // four slots and registers just the last. Slots stay when the count shrinks; items beyond
        // it then report themselves invalid.
        if (children_.size() <= static_cast<size_t>(index))
            children_.resize(static_cast<size_t>(index) + 1, 0);
        QAccessible::Id& id = children_[static_cast<size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(
                new ItemAccessible(const_cast<ListAccessible*>(this), index));
        return QAccessible::accessibleInterface(id);
    }
    // Searches the children made so far and makes none, so an item nobody has asked for has no
    // index.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < children_.size(); ++i) {
            if (children_[i] != 0 && QAccessible::accessibleInterface(children_[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!items_->place)
            return nullptr;
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            if (items_->place(i).contains(local))
                return child(i);
        }
        return nullptr;
    }
    // With no current item this asks for child -1, which the range check turns into null.
    QAccessibleInterface* focusChild() const override { return child(Current()); }

    int Current() const { return items_->current ? items_->current() : -1; }
    const AccessibleItems& Items() const { return *items_; }
    QWidget* Widget() const { return widget(); }

private:
    std::shared_ptr<AccessibleItems> items_;
    mutable std::vector<QAccessible::Id> children_;
};

bool ItemAccessible::isValid() const {
    return list_->isValid() && index_ < list_->childCount();
}

QWindow* ItemAccessible::window() const {
    return list_->window();
}

QAccessibleInterface* ItemAccessible::parent() const {
    return list_;
}

QString ItemAccessible::text(QAccessible::Text t) const {
    const AccessibleItems& items = list_->Items();
    if (t == QAccessible::Name && items.name)
        return ToQString(items.name(index_));
    if (t == QAccessible::Description && items.description)
        return ToQString(items.description(index_));
    return QString();
}

QRect ItemAccessible::rect() const {
    const AccessibleItems& items = list_->Items();
    if (!items.place)
        return QRect();
    const QRect place = items.place(index_);
    return QRect(list_->Widget()->mapToGlobal(place.topLeft()), place.size());
}

QAccessible::State ItemAccessible::state() const {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    // The current item counts as selected even while the keyboard is elsewhere; it is focused only
    // together with the widget.
    if (list_->Current() == index_) {
        state.selected = true;
        state.focused = list_->Widget()->hasFocus();
    }
    return state;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    const auto found = Registry().find(object);
    if (found == Registry().end())
        return nullptr;
    // The cast holds because Register takes nothing but widgets.
    auto* widget = static_cast<QWidget*>(object);
    if (found->second.items)
        return new ListAccessible(widget, found->second.items);
    return new QAccessibleWidget(widget, found->second.role);
}

void Register(QWidget& widget, Described described) {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    QWidget* registered = &widget;
    // A widget keeps its first entry, and the clean-up is connected once with it. The pointer
    // serves there as a key and is not dereferenced, as the widget part is already gone when
    // destroyed is emitted.
    if (Registry().emplace(registered, std::move(described)).second)
        QObject::connect(registered, &QObject::destroyed, [registered] { Registry().erase(registered); });
}

} // namespace

void MakeAccessibleLabel(QWidget& widget, const std::string& description) {
    Register(widget, Described{QAccessible::StaticText, nullptr});
    widget.setAccessibleDescription(ToQString(description));
}

void MakeAccessibleList(QWidget& widget, const std::string& name, const std::string& description,
                        AccessibleItems items) {
    // Registered before the name is set, since setting it can make Qt create and cache the
    // widget's interface.
    Register(widget, Described{QAccessible::List, std::make_shared<AccessibleItems>(std::move(items))});
    widget.setAccessibleName(ToQString(name));
    widget.setAccessibleDescription(ToQString(description));
}

void AccessibleCurrentChanged(QWidget& widget) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&widget);
    if (!list)
        return;
    // focusChild makes the current item if needed, so that indexOfChild can then find it.
    const int current = list->focusChild() ? list->indexOfChild(list->focusChild()) : -1;
    if (current < 0)
        return;
    QAccessibleEvent selection(&widget, QAccessible::Selection);
    selection.setChild(current);
    QAccessible::updateAccessibility(&selection);
    // Without this check a reader would be told of focus in a control that does not have the
    // keyboard.
    if (widget.hasFocus()) {
        QAccessibleEvent focus(&widget, QAccessible::Focus);
        focus.setChild(current);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace gui
