#pragma once

// The window benchmarks start this program again in a child mode (the game to its first frame,
// the game left on its title screen, the game walking a field) beside quillmont-bare-window, the
// SDL-only baseline, under a video driver of their own: a private Xvfb when one is installed, else
// SDL's dummy driver.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::bench {

inline constexpr const char* kChildFlag = "--child";

// Runs the child `mode` ("game", "title", "field") with its arguments and returns its exit code.
int runChildMode(std::string_view mode, const std::vector<std::string_view>& args);

// The start-up and the field's children, by mode.
int runStartupChild(std::string_view mode);
int runFieldChild(const std::vector<std::string_view>& args);

std::int64_t monotonicNs();

// A private X server of `width` × `height` for the run, when Xvfb is installed; stopped with the
// object. It does not reset when its last client leaves, as a desktop's display server never does
// between two programs: otherwise each child would wait for the reset that the one before it set
// off, a wait of tens of milliseconds that hid what the start-up itself costs.
class VideoDriver {
 public:
  VideoDriver(int width = 1280, int height = 720);
  ~VideoDriver();
  VideoDriver(const VideoDriver&) = delete;
  VideoDriver& operator=(const VideoDriver&) = delete;

  // The environment a child starts with: this driver, no sound server, saves and settings in
  // `data` (no settings file there: the game starts as on a first run).
  std::vector<std::string> environment(const std::filesystem::path& data) const;
  const std::string& name() const { return name_; }

 private:
  std::filesystem::path xvfb_;
  std::string display_;
  std::string name_;
  pid_t server_ = 0;
};

// What a child wrote on its output, when it was started, and the CPU time it used in all.
struct ChildRun {
  std::int64_t startedNs = 0;
  std::string output;
  double cpuSeconds = 0;
  bool ok = false;  // it started and ended with exit code 0

  // The number after `word` on the output, or -1.
  long long value(std::string_view word) const;
  double number(std::string_view word) const;
};

// Starts this program in `mode` with `args`; the mode "bare" starts quillmont-bare-window, which
// lies beside this program, with `args` alone.
ChildRun runChild(std::string_view mode, const std::vector<std::string>& args,
                  const std::vector<std::string>& env);

// A scratch folder for a child's saves and settings.
std::filesystem::path scratchData(std::string_view name);

}  // namespace qm::bench
