/*
 * Trims glibc's heap with no padding kept; compiles to nothing elsewhere.
 */
#include "engine/core/Platform.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rollworks {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace rollworks
