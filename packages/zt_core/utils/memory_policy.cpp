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
    // One heap for every thread. The pool's threads read the download's pages
    // into records that other threads free, and with a heap of its own each
    // (glibc makes one per thread that allocates beside another) every pool
    // thread kept a free top of about 30 MB that the thresholds above keep
    // and malloc_trim never returns (it trims only the main heap's top). Small
    // blocks still come from each thread's own cache, without the lock; the
    // 100,000-product sync took no longer on 4 cores (bench/README.md).
    mallopt(M_ARENA_MAX, 1);
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace zt_core
