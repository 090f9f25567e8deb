#pragma once

namespace heap {

// Large blocks (a category file's bytes, a page of a report) get memory mappings of their own,
// so they go back to the system as soon as they are freed, instead of the C library keeping
// them for later use; with tens of thousands of titles that would be several times the
// category's size, held for nothing. Small blocks (the titles) are reused as usual. A setting of
// the whole process: main() calls it first thing, and so does every other program that builds
// the main window (the benchmarks, the window tests); further calls do nothing.
void keepLargeBlocksSeparate();

} // namespace heap
