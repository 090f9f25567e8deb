#include "store/heap.h"

#include <cstdlib> // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap {

void keepLargeBlocksSeparate()
{
#if defined(__GLIBC__)
    static const bool done = [] {
        // A fixed threshold also stops the library from raising it after each freed mapping.
        constexpr int largeBlock = 1 << 20; // bytes: a mebibyte and more
        return mallopt(M_MMAP_THRESHOLD, largeBlock) == 1;
    }();
    (void)done;
#endif
}

} // namespace heap
