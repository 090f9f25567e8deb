#pragma once

namespace heap {

// Gives memory the program has freed back to the system. After a category is loaded, the
// file's bytes and the titles of the previous load are free, but the C library keeps such
// blocks for later use; with tens of thousands of titles that would be several times the
// category's size, held for nothing.
void releaseFreeMemory();

} // namespace heap
