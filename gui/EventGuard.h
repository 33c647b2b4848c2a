#pragma once
// Every call of a program's event handler goes through Fire: an error that escapes a handler
// is shown in the error box and the program carries on, instead of unwinding into Qt's event
// loop.

#include <type_traits>
#include <utility>

namespace gui {

/// Shows the exception being handled in the error box (call inside a catch).
void ReportCurrentException() noexcept;

/// Calls `handler(args...)` if it is set (a handler that can be unset, such as a std::function,
/// is skipped while empty), reporting any exception that escapes it.
template <typename Handler, typename... Args> void Fire(const Handler& handler, Args&&... args) noexcept {
    if constexpr (std::is_constructible_v<bool, const Handler&>) {
        if (!handler)
            return;
    }
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        ReportCurrentException();
    }
}

} // namespace gui
