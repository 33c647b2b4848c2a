#pragma once
// What screen readers learn of the widgets the program draws itself. Through Qt's accessibility
// layer (AT-SPI on Linux) a drawn widget speaks as a label with its current text, or as a list whose
// items the program names; focus moves within the list are announced.

#include <QRect>

#include <functional>
#include <string>

class QWidget;

namespace gui {

/// A drawn control's items as a screen reader lists them; indexes count from 0.
struct AccessibleItems {
    std::function<int()> count;
    /// The item's name (Windows-1252).
    std::function<std::string(int index)> name;
    /// Read after the name (a state such as "right"); may be empty.
    std::function<std::string(int index)> description;
    /// The item's place in the control's pixels.
    std::function<QRect(int index)> place;
    /// The item the keyboard is on, or -1.
    std::function<int()> current;
};

/// The widget speaks as a text label; `description` says what it is ("Question").
void MakeAccessibleLabel(QWidget& widget, const std::string& description);
/// The widget speaks as a list named `name` of `items`, described by `description`.
void MakeAccessibleList(QWidget& widget, const std::string& name, const std::string& description,
                        AccessibleItems items);
/// The list's current item moved (or its items changed): screen readers hear of the item that now
/// has the focus.
void AccessibleCurrentChanged(QWidget& widget);

} // namespace gui
