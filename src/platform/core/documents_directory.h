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

// Where the player's settings live: $XDG_CONFIG_HOME/quillmont, or ~/.config/quillmont when
// XDG_CONFIG_HOME is unset, empty or not absolute (the same rules as the documents directory).
// Nothing when no home directory is known. Not created here: the settings writer makes it.
std::optional<std::filesystem::path> configDirectoryLocation();

}  // namespace qm
