#pragma once

// Figures that need the whole run (ratios of medians over several benchmarks) are printed after
// every benchmark has run, by printers each benchmark file adds.

#include <functional>

namespace qm::bench {

// Adds `print` to the printers run after the benchmarks. Returns true, so that a file can add its
// printer from a namespace-scope initialiser.
bool addSummary(std::function<void()> print);

// Runs every printer added, in the order added.
void printSummaries();

// True when the benchmarks were asked for their long runs (`--long`): the frame pacing then
// walks the field for 5 minutes instead of 30 s.
bool& longRuns();

}  // namespace qm::bench
