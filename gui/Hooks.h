#pragma once
// Replaceable behaviour for tests: a function object the layer calls, and a scoped
// replacement that puts the previous one back when it ends.

#include <utility>

namespace gui {

/// Replaces `slot` for its lifetime (replacements nest).
template <typename Hook> class ScopedHook {
public:
    ScopedHook(Hook& slot, Hook replacement) : slot_(slot), previous_(std::move(slot)) {
        slot_ = std::move(replacement);
    }
    ~ScopedHook() { slot_ = std::move(previous_); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Hook& slot_;
    Hook previous_;
};

} // namespace gui
