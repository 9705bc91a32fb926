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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "bench_summary.h"
#include "child_process.h"
#include "platform/core/event_loop.h"

extern char** environ;

namespace qm {
namespace {

namespace fs = std::filesystem;
using bench::ChildRun;
using bench::monotonicNs;
using bench::runChild;
using bench::VideoDriver;
using namespace std::chrono_literals;

constexpr int kStarts = 10;
constexpr auto kTitleVisit = 30s;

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

void BM_FirstFrameRatio(benchmark::State& state) {
  VideoDriver driver;
  const fs::path data = bench::scratchData("startup");
  const auto env = driver.environment(data);
  std::vector<double> game, bare;
  for (auto _ : state) {
    // Alternated, so that a busy moment of the machine weighs on both alike.
    for (int i = 0; i < kStarts; ++i) {
      const ChildRun b = runChild("bare", {}, env);
      const ChildRun g = runChild("game", {}, env);
      if (b.value("presented ") > 0)
        bare.push_back(double(b.value("presented ") - b.startedNs) / 1e6);
      if (g.value("presented ") > 0)
        game.push_back(double(g.value("presented ") - g.startedNs) / 1e6);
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
  const fs::path data = bench::scratchData("startup");
  const auto env = driver.environment(data);
  ChildRun run;
  for (auto _ : state) run = runChild("title", {}, env);
  fs::remove_all(data);
  if (run.value("peak ") <= 0) {
    state.SkipWithError("the title run reported no peak");
    return;
  }
  figures.titlePeakMib = double(run.value("peak ")) / 1024;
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
