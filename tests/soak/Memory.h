#pragma once
// One memory figure of the process, comparable between two moments of the same run.

#include <cstddef>
#include <string>

namespace soak {

struct MemoryFigure {
    /// What was measured: the live heap (sanitizer build) or the resident set (normal build).
    std::string what;
    std::size_t bytes = 0;
    /// The normal build's heap in use (malloc's own count), which the resident set hides in its
    /// noise; 0 in the sanitizer build, whose main figure is the heap already.
    std::size_t heapInUse = 0;
};

/// In the sanitizer build the bytes the allocator holds for the program now; in the normal
/// build the resident set, after freed memory has been handed back to the system.
MemoryFigure MeasureMemory();

} // namespace soak
