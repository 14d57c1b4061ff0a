#include "app/allocator_settings.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace allocator_settings {

void return_large_blocks()
{
#if defined(__GLIBC__)
    // glibc's defaults, fixed: setting them turns the dynamic rule off.
    constexpr int kThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kThreshold);
    mallopt(M_TRIM_THRESHOLD, kThreshold);
#endif
}

}  // namespace allocator_settings
