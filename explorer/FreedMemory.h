#pragma once

namespace explorer {

// Freed memory kept in the process while the 3D views run: on some machines
// (virtual ones above all) a fresh page costs more to fault in than a
// picture takes to draw, so big blocks come from the heap and what is freed
// waits there for the next picture.
void keepFreedMemory();
// Hands all of it back to the system and returns to the usual way.
void giveBackFreedMemory();

} // namespace explorer
