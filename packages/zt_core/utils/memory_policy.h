#pragma once

namespace zt_core {

// The allocator's policy for the whole program, set once at its start before
// other threads run. A till reads catalogue pages of several megabytes and
// frees them again, 100,000 rows at a time. glibc's defaults then cost more
// than the work: a freed page goes back to the system and the next one is
// faulted in afresh, and the blocks of a large freed result are merged later,
// all at once, by whichever allocation on that thread comes next (a search
// keystroke after a long list paid 60 ms for it). Fixed thresholds keep up to
// a few pages' worth of freed memory in the program instead; small blocks
// are still served from the per-thread caches, and every thread shares the
// one heap, so what the pool's threads freed is not kept in heaps of their
// own. Nothing where the allocator is not glibc's.
void applyMemoryPolicy();

// Gives the system back what the program has freed and the policy above
// keeps: called once at the end of a download, whose pages and records were
// freed page by page, so a till that has synced keeps only what it uses. A
// walk over the heaps that takes a few milliseconds; nothing where the
// allocator is not glibc's.
void releaseFreedMemory();

}  // namespace zt_core
