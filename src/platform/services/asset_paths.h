#pragma once

#include <filesystem>
#include <string_view>

namespace qm {

// Where the game finds its pictures, sounds and fonts. Assets sit beside the executable
// (build/quillmont next to build/assets/...), and the test programs live in the same folder, so
// the game, an install and every test resolve "assets/..." to the same files whatever the
// working directory is.

// The folder that holds the running executable. Read once, from /proc/self/exe.
const std::filesystem::path& executableDir();

// `relative` (for example "assets/audio/zombie.mp3") resolved against executableDir().
// Asserts that `relative` is not absolute: every asset is named relative to the game's folder.
std::filesystem::path assetPath(std::string_view relative);

}  // namespace qm
