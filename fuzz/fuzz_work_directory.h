#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory for the files of one fuzz run, named after `prefix`: in memory when there is
// some (every input may write and sync), removed when the run ends.
inline std::filesystem::path makeFuzzWorkDirectory(const char* prefix) {
  namespace fs = std::filesystem;
  const fs::path base =
      access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  static fs::path made;
  made = pattern;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(made, ignored);
  });
  return made;
}
