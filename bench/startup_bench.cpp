// first_frame_ratio: the game's real start-up (title screen, assets, store opening) to its first
// presented frame, against a bare SDL program that opens the same 1280 × 720 window and presents
// one cleared frame. Both are started as processes under the same video driver (a private Xvfb
// when one is installed, else SDL's dummy driver): the game is this program again, in a child
// mode, and the bare window is quillmont-bare-window, which links SDL alone. Each child writes
// the monotonic time of its first present on stdout; the parent took the time just before
// starting it, so the figure covers exec, library loading and start-up, not the exit.
//
// title_rss_mib: the game's peak resident memory (VmHWM) after 30 s on the title screen and its
// sub-pages, walked with the keyboard.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app.h"
#include "bench_summary.h"
#include "platform/core/event_loop.h"
#include "startup_child.h"

extern char** environ;

namespace qm {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kStarts = 10;
constexpr auto kTitleVisit = 30s;

std::int64_t monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Prints the present's time for the parent and flushes: the parent reads it from a pipe.
void reportPresented() {
  std::printf("presented %lld\n", static_cast<long long>(monotonicNs()));
  std::fflush(stdout);
}

long peakResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

int gameToFirstFrame() {
  ui::Host* host = nullptr;
  GameOptions options;
  options.onStarted = [&host](RunningGame& game) { host = &game.host; };
  options.window.onFirstFrame = [&host] {
    reportPresented();
    host->requestQuit();
  };
  return runGame(std::move(options));
}

// The title and its sub-pages, walked with the keyboard one key a second: into the name page and
// back, into the load page and back, over and over.
int gameOnTheTitle() {
  ui::Host* host = nullptr;
  Timer walk;
  std::size_t step = 0;
  const SDL_Keycode keys[] = {SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE, SDLK_ESCAPE,
                              SDLK_DOWN, SDLK_DOWN,   SDLK_RETURN, SDLK_ESCAPE,
                              SDLK_UP,   SDLK_RETURN, SDLK_TAB,    SDLK_TAB};
  GameOptions options;
  options.onStarted = [&](RunningGame& game) {
    host = &game.host;
    const auto start = std::chrono::steady_clock::now();
    walk = host->loop().startPeriodic(1s, [&, start] {
      if (std::chrono::steady_clock::now() - start >= kTitleVisit) {
        host->requestQuit();
        return;
      }
      const SDL_Keycode key = keys[step++ % std::size(keys)];
      host->keyDown(key, KMOD_NONE);
      host->keyUp(key, KMOD_NONE);
    });
  };
  const int code = runGame(std::move(options));
  walk.cancel();
  std::printf("peak %ld\n", peakResidentKib());
  std::fflush(stdout);
  return code;
}

// A private X server for the run, when Xvfb is installed; stopped with the benchmark. It does not
// reset when its last client leaves, as a desktop's display server never does between two
// programs: otherwise each child would wait for the reset that the one before it set off, a wait
// of tens of milliseconds that hid what the start-up itself costs.
class VideoDriver {
 public:
  VideoDriver() {
    std::error_code error;
    for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
      if (fs::exists(fs::path(dir) / "Xvfb", error)) xvfb_ = fs::path(dir) / "Xvfb";
    }
    if (xvfb_.empty()) {
      name_ = "dummy";
      return;
    }
    display_ = ":" + std::to_string(500 + ::getpid() % 400);
    const std::string screen = "1280x720x24";
    const char* argv[] = {xvfb_.c_str(), display_.c_str(), "-screen",
                          "0",           screen.c_str(),   "-nolisten",
                          "tcp",         "-noreset",       nullptr};
    if (posix_spawn(&server_, xvfb_.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) !=
        0) {
      name_ = "dummy";
      return;
    }
    const fs::path socket = "/tmp/.X11-unix/X" + display_.substr(1);
    for (int i = 0; i < 100 && !fs::exists(socket, error); ++i) std::this_thread::sleep_for(50ms);
    name_ = "Xvfb";
  }
  ~VideoDriver() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  // The environment a child starts with: this driver, no sound server, saves and settings in
  // `data` (no settings file there: the game starts as on a first run).
  std::vector<std::string> environment(const fs::path& data) const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string_view v(*e);
      if (!v.starts_with("DISPLAY=") && !v.starts_with("SDL_VIDEODRIVER=") &&
          !v.starts_with("SDL_AUDIODRIVER=") && !v.starts_with("XDG_DATA_HOME=") &&
          !v.starts_with("XDG_CONFIG_HOME=")) {
        env.emplace_back(v);
      }
    }
    if (name_ == "Xvfb") {
      env.push_back("DISPLAY=" + display_);
      env.push_back("SDL_VIDEODRIVER=x11");
    } else {
      env.push_back("SDL_VIDEODRIVER=dummy");
    }
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("XDG_DATA_HOME=" + data.string());
    env.push_back("XDG_CONFIG_HOME=" + data.string());
    return env;
  }
  const std::string& name() const { return name_; }

 private:
  fs::path xvfb_;
  std::string display_;
  std::string name_;
  pid_t server_ = 0;
};

// Starts this program in `mode` and returns the number after `word` on its output (or -1), with
// the monotonic time just before the start.
struct ChildRun {
  std::int64_t startedNs = 0;
  long long value = -1;
};
// `mode` "bare" starts quillmont-bare-window, which lies beside this program.
ChildRun runChild(const char* mode, const char* word, const std::vector<std::string>& env) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  const bool bare = std::string_view(mode) == "bare";
  const std::string self =
      bare ? (exe.parent_path() / "quillmont-bare-window").string() : exe.string();
  const char* argv[] = {self.c_str(), bench::kStartupChildFlag, mode, nullptr};
  if (bare) argv[1] = nullptr;
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  ChildRun run;
  pid_t pid = 0;
  run.startedNs = monotonicNs();
  const int spawned =
      posix_spawn(&pid, self.c_str(), &actions, nullptr, const_cast<char**>(argv), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  waitpid(pid, nullptr, 0);
  const std::size_t at = text.find(word);
  if (at != std::string::npos) run.value = std::atoll(text.c_str() + at + std::string(word).size());
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// One entry per repetition; the summary gives their medians.
struct StartupFigures {
  std::vector<double> gameMs;
  std::vector<double> bareMs;
  std::vector<double> ratio;
  std::string driver;
  double titlePeakMib = 0;
};
StartupFigures figures;

fs::path scratchData() {
  const fs::path dir =
      fs::temp_directory_path() / ("quillmont-startup-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

void BM_FirstFrameRatio(benchmark::State& state) {
  VideoDriver driver;
  const fs::path data = scratchData();
  const auto env = driver.environment(data);
  std::vector<double> game, bare;
  for (auto _ : state) {
    // Alternated, so that a busy moment of the machine weighs on both alike.
    for (int i = 0; i < kStarts; ++i) {
      const ChildRun b = runChild("bare", "presented ", env);
      const ChildRun g = runChild("game", "presented ", env);
      if (b.value > 0) bare.push_back(double(b.value - b.startedNs) / 1e6);
      if (g.value > 0) game.push_back(double(g.value - g.startedNs) / 1e6);
    }
  }
  fs::remove_all(data);
  if (game.size() < kStarts || bare.size() < kStarts) {
    state.SkipWithError("a child did not present a frame");
    return;
  }
  const double gameMs = median(game), bareMs = median(bare);
  figures.gameMs.push_back(gameMs);
  figures.bareMs.push_back(bareMs);
  figures.ratio.push_back(gameMs / bareMs);
  figures.driver = driver.name();
  state.counters["game_ms"] = gameMs;
  state.counters["bare_ms"] = bareMs;
  state.counters["ratio"] = gameMs / bareMs;
}
BENCHMARK(BM_FirstFrameRatio)
    ->Name("first_frame_ratio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_TitleRss(benchmark::State& state) {
  VideoDriver driver;
  const fs::path data = scratchData();
  const auto env = driver.environment(data);
  ChildRun run;
  for (auto _ : state) run = runChild("title", "peak ", env);
  fs::remove_all(data);
  if (run.value <= 0) {
    state.SkipWithError("the title run reported no peak");
    return;
  }
  figures.titlePeakMib = double(run.value) / 1024;
  state.counters["peak_mib"] = figures.titlePeakMib;
}
BENCHMARK(BM_TitleRss)
    ->Name("title_rss_mib")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);

const bool summary = bench::addSummary([] {
  if (!figures.ratio.empty()) {
    std::printf(
        "first_frame_ratio: %.2f (game %.1f ms, bare window %.1f ms; medians over %zu "
        "runs of %d starts each, %s)\n",
        median(figures.ratio), median(figures.gameMs), median(figures.bareMs), figures.ratio.size(),
        kStarts, figures.driver.c_str());
  }
  if (figures.titlePeakMib > 0) {
    std::printf("title_rss_mib: %.1f MiB peak after %lld s on the title and its sub-pages\n",
                figures.titlePeakMib, static_cast<long long>(kTitleVisit.count()));
  }
});

}  // namespace

namespace bench {

int runStartupChild(std::string_view mode) {
  if (mode == "game") return gameToFirstFrame();
  if (mode == "title") return gameOnTheTitle();
  std::fprintf(stderr, "unknown start-up child: %.*s\n", int(mode.size()), mode.data());
  return 2;
}

}  // namespace bench
}  // namespace qm
