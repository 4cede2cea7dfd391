// The table layer's settings the program runs with, shared by the program, the tools that
// prepare its folders and the benchmarks that measure it as it runs.
#pragma once

namespace vemo {

// Shared opens, deleted records hidden, exact comparisons, and a table opened with its index
// file in its first order (so its tags are not made again).
void useRunningTableSettings();

}  // namespace vemo
