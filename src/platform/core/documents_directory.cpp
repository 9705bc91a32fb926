/*
 * Works out where saves and settings live, trying an XDG variable first and then a folder under
 * the home directory. Both locations go through the same two helpers, so they accept and reject
 * base paths alike. documentsDirectory builds on the first location and also creates it, turning a
 * failure into an empty result and a message.
 */
#include "platform/core/documents_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace qm {

namespace {

// "/home/ann/" and "/home/ann" name the same place; keep the root itself as "/".
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// An environment variable that is set to an absolute path. XDG says relative paths are ignored.
std::optional<std::string> absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable fails here too: its first character is the terminator, not a slash.
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return withoutTrailingSlashes(value);
}

std::optional<std::string> homeDirectory() {
  if (auto home = absoluteFromEnvironment("HOME")) return home;
  // No usable $HOME (a service or a bare `env -i`): ask the user database.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no fixed size to suggest, and 16384 bytes are used instead.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user with no entry is not an error to getpwuid_r: it returns 0 and leaves `found` null, so
  // both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  // pw_dir points into `buffer`, so the path must be copied into a string before this function
  // returns.
  return withoutTrailingSlashes(found->pw_dir);
}

}  // namespace

std::optional<std::filesystem::path> documentsDirectoryLocation() {
  if (auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME")) {
    return std::filesystem::path(*dataHome) / "quillmont";
  }
  auto home = homeDirectory();
  if (!home) return std::nullopt;
  return std::filesystem::path(*home) / ".local" / "share" / "quillmont";
}

std::optional<std::filesystem::path> configDirectoryLocation() {
  if (auto configHome = absoluteFromEnvironment("XDG_CONFIG_HOME")) {
    return std::filesystem::path(*configHome) / "quillmont";
  }
  auto home = homeDirectory();
  if (!home) return std::nullopt;
  return std::filesystem::path(*home) / ".config" / "quillmont";
}

std::optional<std::filesystem::path> documentsDirectory(std::string* why) {
  auto location = documentsDirectoryLocation();
  if (!location) {
    if (why) *why = "no home directory: neither XDG_DATA_HOME nor HOME is an absolute path";
    return std::nullopt;
  }
  std::error_code error;
  // A directory that already exists sets no error, so repeated calls give the same result.
  std::filesystem::create_directories(*location, error);
  if (error || !std::filesystem::is_directory(*location)) {
    if (why) {
      *why = "cannot create the save directory " + location->string() + ": " +
             (error ? error.message() : std::string("it is not a directory"));
    }
    return std::nullopt;
  }
  return location;
}

}  // namespace qm
