#include "platform/services/asset_paths.h"

#include <cassert>
#include <cstdio>
#include <system_error>

// The installed data folder relative to the installed executable, given by the build
// (bin -> share/quillmont).
#ifndef QM_INSTALLED_DATA_DIR
#error "QM_INSTALLED_DATA_DIR must name the installed data folder relative to the program's folder"
#endif

namespace qm {

namespace {

std::filesystem::path findExecutableDir() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) {
    // Without /proc we cannot tell where we live; the working directory is the best guess and
    // is right when the game is started from its own folder.
    std::fprintf(stderr,
                 "quillmont: cannot read /proc/self/exe (%s); looking for assets in the "
                 "working directory\n",
                 error.message().c_str());
    return std::filesystem::current_path(error);
  }
  return exe.parent_path();
}

bool holdsAssets(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder / "assets", error);
}

std::filesystem::path locateGameFolder() {
  const std::filesystem::path& exeDir = executableDir();
  std::filesystem::path folder = findGameFolder(exeDir, QM_INSTALLED_DATA_DIR);
  if (!holdsAssets(folder)) {
    // Every picture and sound will then fail to load on its own; this line says why.
    std::fprintf(stderr, "quillmont: no assets folder in %s or in %s\n", exeDir.c_str(),
                 (exeDir / QM_INSTALLED_DATA_DIR).lexically_normal().c_str());
  }
  return folder;
}

const std::filesystem::path& gameFolder() {
  static const std::filesystem::path folder = locateGameFolder();
  return folder;
}

}  // namespace

const std::filesystem::path& executableDir() {
  static const std::filesystem::path dir = findExecutableDir();
  return dir;
}

std::filesystem::path findGameFolder(const std::filesystem::path& exeDir,
                                     const std::filesystem::path& installedDataDir) {
  if (holdsAssets(exeDir)) return exeDir;
  const std::filesystem::path installed = (exeDir / installedDataDir).lexically_normal();
  if (holdsAssets(installed)) return installed;
  return exeDir;
}

std::filesystem::path assetPath(std::string_view relative) {
  const std::filesystem::path path(relative);
  assert(!path.is_absolute() && "assets are named relative to the game's folder");
  return gameFolder() / path;
}

std::filesystem::path findLocaleFolder(const std::filesystem::path& exeDir,
                                       const std::filesystem::path& installedDataDir) {
  std::error_code error;
  if (std::filesystem::is_directory(exeDir / "locale", error)) return exeDir / "locale";
  return (exeDir / installedDataDir / ".." / "locale").lexically_normal();
}

const std::filesystem::path& localeDirectory() {
  static const std::filesystem::path folder =
      findLocaleFolder(executableDir(), QM_INSTALLED_DATA_DIR);
  return folder;
}

}  // namespace qm
