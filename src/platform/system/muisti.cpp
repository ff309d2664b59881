#include "platform/system/muisti.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void AsetaMuistinvaraus()
{
#if defined(__GLIBC__)
    constexpr int kMt = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 32 * kMt);
    mallopt(M_TRIM_THRESHOLD, 64 * kMt);
#endif
}
