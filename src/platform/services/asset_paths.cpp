#include "platform/services/asset_paths.h"

#include <cassert>
#include <cstdio>
#include <system_error>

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

}  // namespace

const std::filesystem::path& executableDir() {
  static const std::filesystem::path dir = findExecutableDir();
  return dir;
}

std::filesystem::path assetPath(std::string_view relative) {
  const std::filesystem::path path(relative);
  assert(!path.is_absolute() && "assets are named relative to the executable's folder");
  return executableDir() / path;
}

}  // namespace qm
