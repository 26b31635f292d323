#pragma once

namespace explorer {

// The 3D views free and take again blocks of many megabytes, picture after
// picture. On some machines (virtual ones above all) a fresh page costs more
// to fault in than a picture takes to draw, so this has the allocator serve
// blocks up to 32 MiB from its heap rather than from fresh mappings, and
// keep up to 512 MiB of freed memory for the next picture instead of handing
// it back at once; and keeps the workers to one heap between them, which
// closing the explorer empties. The program sets it once, before any window
// opens.
void keepFreedMemory();
// Hands what is freed back to the system now (when the explorer closes).
void releaseFreedMemory();

} // namespace explorer
