#pragma once

namespace player {

// Decoded pictures take megabytes each and come and go with every frame.
// The allocator keeps such blocks for reuse instead of handing them back to
// the system, so that a new frame's pictures do not fault in fresh pages.
// Called once, at the start of the program.
void KeepPictureMemoryForReuse();

}  // namespace player
