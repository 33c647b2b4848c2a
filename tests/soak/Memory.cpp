#include "soak/Memory.h"

#if defined(__SANITIZE_ADDRESS__)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's sanitizer headers leave the allocator's interface out; its runtime has it.
#include <cstddef>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#endif

namespace soak {

MemoryFigure MeasureMemory() {
#if defined(__SANITIZE_ADDRESS__)
    return {"live heap", __sanitizer_get_current_allocated_bytes()};
#else
    // Without the trim the resident set would keep every page malloc has ever cached.
    ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t residentPages = 0;
    statm >> pages >> residentPages;
    const struct mallinfo2 heap = ::mallinfo2();
    return {"resident set", residentPages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)),
            heap.uordblks + heap.hblkhd};
#endif
}

} // namespace soak
