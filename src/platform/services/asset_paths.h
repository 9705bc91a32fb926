#pragma once

#include <filesystem>
#include <string_view>

namespace qm {

// Where the game finds its pictures, sounds and fonts. In the build tree the assets sit beside the
// executable (build/quillmont next to build/assets/...), and the test programs live in the same
// folder, so the game and every test resolve "assets/..." to the same files whatever the working
// directory is. An installed game keeps its assets apart from its program, in the data folder
// (bin/quillmont and share/quillmont/assets/...), and finds them from the executable the same way.

// The folder that holds the running executable. Read once, from /proc/self/exe.
const std::filesystem::path& executableDir();

// The folder that holds the "assets" folder of a game whose executable lives in `exeDir`:
// `exeDir` itself when it has one, else `exeDir` / `installedDataDir` (made normal) when that has
// one, else `exeDir`. The folder beside the executable wins, so a build tree never picks up the
// assets of an installed copy.
std::filesystem::path findGameFolder(const std::filesystem::path& exeDir,
                                     const std::filesystem::path& installedDataDir);

// `relative` (for example "assets/audio/zombie.mp3") resolved against the running game's folder:
// findGameFolder() for executableDir() and the data folder this build installs to, found once;
// when neither place has assets, one line on stderr says where it looked.
// Asserts that `relative` is not absolute: every asset is named relative to the game's folder.
std::filesystem::path assetPath(std::string_view relative);

// The folder of the compiled translations (LANG/LC_MESSAGES/quillmont.mo): "locale" beside the
// executable in the build tree, else the system's locale folder beside the installed data folder
// (share/quillmont -> share/locale), found once like the assets.
const std::filesystem::path& localeDirectory();

// The locale folder of a game whose executable lives in `exeDir`: `exeDir`/locale when it is a
// folder, else `exeDir` / `installedDataDir` / ../locale, made normal.
std::filesystem::path findLocaleFolder(const std::filesystem::path& exeDir,
                                       const std::filesystem::path& installedDataDir);

}  // namespace qm
