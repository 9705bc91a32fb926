#pragma once

#include <cstdio>
#include <string>

namespace qm {

// One line on stderr for what the store recovers from or cannot do: repairs at opening, a failed
// save, a failed compaction. The player never sees these; a bug report can quote them.
inline void consoleLine(const std::string& line) {
  std::fprintf(stderr, "quillmont: %s\n", line.c_str());
}

}  // namespace qm
