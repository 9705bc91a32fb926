#pragma once

// The start-up benchmarks start this program again in a child mode: the game to its first frame,
// or the game left on its title screen.

#include <string_view>

namespace qm::bench {

inline constexpr const char* kStartupChildFlag = "--startup-child";

// Runs the child `mode` ("game" or "title") and returns its exit code.
int runStartupChild(std::string_view mode);

}  // namespace qm::bench
