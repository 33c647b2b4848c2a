#pragma once
// The main window's menu as a script of the player finds it: its commands by the names of their
// actions ("MenueSoundOn", "Spalte003"), its submenus by their own.

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace testing_support {

/// The action named `name` in `window`'s menu; throws when the menu has none of that name.
inline QAction* MenuAction(const QWidget& window, const std::string& name) {
    auto* action = window.findChild<QAction*>(QString::fromStdString(name));
    if (!action)
        throw std::runtime_error("the menu has no item \"" + name + "\"");
    return action;
}

/// The items of the start-column submenu, in the menu's order: none before the window's first
/// activation.
inline QList<QAction*> ColumnActions(const QWidget& window) {
    const auto* columns = window.findChild<QMenu*>("MenueSpalten");
    if (!columns)
        throw std::runtime_error("the menu has no start-column submenu");
    return columns->actions();
}

} // namespace testing_support
