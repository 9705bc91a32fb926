#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qm {

// The application documents directory, where the saves live: $XDG_DATA_HOME/quillmont, or
// ~/.local/share/quillmont when XDG_DATA_HOME is unset, empty or not absolute. Trailing slashes of
// the base are dropped. Nothing when no home directory is known.
std::optional<std::filesystem::path> documentsDirectoryLocation();

// documentsDirectoryLocation(), created with its parents if it is missing. Nothing when there is no
// home directory or the directory cannot be created; then `why` (if given) gets one line saying
// why.
std::optional<std::filesystem::path> documentsDirectory(std::string* why = nullptr);

}  // namespace qm
