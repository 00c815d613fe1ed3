#include "zt_core/utils/memory_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zt_core {

void applyMemoryPolicy() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap, not from a mapping of their own
    // (a fixed threshold also stops glibc raising it as large blocks are freed).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Up to 64 MB free at the top of the heap stays with the program.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // No fast bins: a freed small block is merged when it is freed (or kept in
    // the thread's cache), never in one late pass over millions of them.
    mallopt(M_MXFAST, 0);
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace zt_core
