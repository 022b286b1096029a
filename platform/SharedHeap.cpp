/*
 * Caps the C library's malloc arenas at two through mallopt.
 */
#include "platform/SharedHeap.h"

#include <malloc.h>

namespace pelmora {

void ShareHeaps() { mallopt(M_ARENA_MAX, 2); }

}  // namespace pelmora
