/*
 * Sets glibc malloc's mmap and trim thresholds so large freed picture blocks stay in the heap.
 */
#include "player/ui/picture_memory.h"

#include <malloc.h>

namespace player {

void KeepPictureMemoryForReuse() {
  // 4000 x 4000 x 4 bytes is 64,000,000, just under 64 MiB, so such a picture still counts as
  // reusable.
  constexpr int kLargestReusedBlock = 64 * 1024 * 1024;  // a 4000 x 4000 picture
  constexpr int kKeptFreeMemory = 256 * 1024 * 1024;
  ::mallopt(M_MMAP_THRESHOLD, kLargestReusedBlock);
  ::mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
}

}  // namespace player
