// How smoothly the field plays in a real window, and what it costs beside presenting alone.
//
// The game is this program again, in a child mode: the real run (runGame: window runner, title,
// state holders, audio on SDL's dummy driver) loads a play-through straight into the field on
// `tough`, and the worker walks a square with the arrow keys (two seconds a side) for 30 s (5
// minutes with `--long`) after a second of warming up. The worker cannot die here, so no dialog
// ever stops the field. The child takes the time at each present and its own CPU time over those 30
// s. Beside it, in the same run and under the same private Xvfb, quillmont-bare-window presents a
// full-window picture 60 times a second for as long: the baseline of the CPU figure, and of the
// intervals (its own p99 and count over 33 ms are printed beside the game's).
//
//   frame_interval_p50_ms  the median time between two presents (target: 16.5 to 16.9)
//   frame_interval_p99_ms  its 99th percentile (target: at most 18)
//   frames_over_33ms       intervals longer than two frames (target: no more than the bare
//                          loop's)
//   field_cpu_ratio        the game's CPU time against the bare loop's (target: at most 2.0 at
//                          1920 × 1080, 2.5 at 1280 × 720)
//
// Every interval over 20 ms is printed with the moment of the walk it came at, the CPU time the
// game took over it, and how many frames the frame cache made in it: a long interval with little
// CPU was the machine's (the game waited), one with frames made was the game's own work.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_summary.h"
#include "child_process.h"
#include "platform/core/event_loop.h"
#include "platform/core/random.h"
#include "platform/ui/frame_cache.h"
#include "platform/ui/host.h"
#include "platform/ui/resources.h"
#include "state/global_bloc.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double kWarmUpSeconds = 1;
constexpr double kWalkSeconds = 30;
constexpr double kLongWalkSeconds = 300;

double walkSeconds() {
  return bench::longRuns() ? kLongWalkSeconds : kWalkSeconds;
}

std::int64_t processCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

int toInt(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  const auto at = std::size_t(std::ceil(p * double(sorted.size()))) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

// The field child: WIDTH HEIGHT SECONDS.
int walkTheField(int width, int height, double seconds) {
  std::vector<std::int64_t> presents;
  presents.reserve(std::size_t((kWarmUpSeconds + seconds) * 200));
  // At each present: the process's CPU time and the frames the cache had made by then.
  std::vector<std::int64_t> cpuAt;
  std::vector<std::size_t> madeAt;
  cpuAt.reserve(presents.capacity());
  madeAt.reserve(presents.capacity());
  ui::Host* host = nullptr;
  Timer walk;
  std::int64_t firstNs = 0, cpuStartNs = 0, cpuEndNs = 0;
  std::size_t measuredFrom = 0;
  // Up from the portal first, then a square that never comes back to it (the question whether
  // to leave would stop the field).
  int side = 0;
  const SDL_Keycode arrows[] = {SDLK_UP, SDLK_RIGHT, SDLK_UP, SDLK_LEFT, SDLK_DOWN};
  const auto arrow = [&arrows](int n) { return arrows[n == 0 ? 0 : 1 + (n - 1) % 4]; };

  // The same ground, blocks and trash in every run; the hazards still follow the clock.
  defaultRandom().seed(7);
  GameOptions options;
  options.window.width = width;
  options.window.height = height;
  options.onStarted = [&](RunningGame& game) {
    host = &game.host;
    GameContent content("Bench");
    content.stage = GameStage::field;
    content.day = 3;
    content.difficulty = Difficulty::tough;
    content.hintShown.set(GameStage::field, true);
    // Health beyond reach in 30 s: a dead worker would stop the field.
    content.health = 1000;
    game.bloc.add(global::LoadGame{content});
  };
  options.window.onPresented = [&] {
    const std::int64_t now = bench::monotonicNs();
    presents.push_back(now);
    cpuAt.push_back(processCpuNs());
    madeAt.push_back(host->resources().frames().madeCount());
    if (presents.size() == 1) {
      firstNs = now;
      walk = host->loop().startPeriodic(2s, [&] {
        host->keyUp(arrow(side), KMOD_NONE);
        host->keyDown(arrow(++side), KMOD_NONE);
      });
      host->keyDown(arrows[0], KMOD_NONE);
    }
    if (measuredFrom == 0 && now - firstNs >= std::int64_t(kWarmUpSeconds * 1e9)) {
      measuredFrom = presents.size() - 1;
      cpuStartNs = processCpuNs();
    }
    if (measuredFrom > 0 && now - presents[measuredFrom] >= std::int64_t(seconds * 1e9)) {
      cpuEndNs = processCpuNs();
      host->requestQuit();
    }
  };
  const int code = runGame(std::move(options));
  walk.cancel();
  if (code != 0 || measuredFrom == 0 || cpuEndNs == 0) return code != 0 ? code : 1;

  std::vector<double> intervals;
  for (std::size_t i = measuredFrom + 1; i < presents.size(); ++i) {
    const double ms = double(presents[i] - presents[i - 1]) / 1e6;
    intervals.push_back(ms);
    if (ms > 20) {
      std::printf("hitch %.1f ms at %.2f s (%.1f ms of CPU, %zu frames made)\n", ms,
                  double(presents[i] - presents[measuredFrom]) / 1e9,
                  double(cpuAt[i] - cpuAt[i - 1]) / 1e6, madeAt[i] - madeAt[i - 1]);
    }
  }
  std::printf(
      "p50 %.3f\np99 %.3f\nover33 %ld\nover20 %ld\nframes %zu\ncpu_ns %lld\nmade %zu\n",
      percentile(intervals, 0.5), percentile(intervals, 0.99),
      long(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 33; })),
      long(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 20; })),
      intervals.size(), static_cast<long long>(cpuEndNs - cpuStartNs),
      madeAt.back() - madeAt[measuredFrom]);
  std::fflush(stdout);
  return 0;
}

struct PacingFigures {
  double p50 = 0, p99 = 0, over33 = 0, over20 = 0, ratio = 0, gameCpu = 0, bareCpu = 0;
  double bareP99 = 0, bareOver33 = 0, made = 0;
  double seconds = kWalkSeconds;
  std::string hitches;
  bool measured = false;
};
PacingFigures at1080, at720;

void BM_FramePacing(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  bench::VideoDriver driver(width, height);
  const fs::path data = bench::scratchData("pacing");
  const auto env = driver.environment(data);
  const std::string seconds = std::to_string(int(walkSeconds()));
  const std::vector<std::string> size{std::to_string(width), std::to_string(height)};
  bench::ChildRun game, bare;
  for (auto _ : state) {
    game = bench::runChild("field", {size[0], size[1], seconds}, env);
    bare = bench::runChild("bare", {"--frames", size[0], size[1], seconds}, env);
  }
  fs::remove_all(data);
  if (!game.ok || !bare.ok || game.value("cpu_ns ") <= 0 || bare.value("cpu_ns ") <= 0) {
    state.SkipWithError("a child did not finish its walk");
    return;
  }
  PacingFigures& f = width >= 1920 ? at1080 : at720;
  f.p50 = game.number("p50 ");
  f.p99 = game.number("p99 ");
  f.over33 = double(game.value("over33 "));
  f.over20 = double(game.value("over20 "));
  f.seconds = walkSeconds();
  f.gameCpu = double(game.value("cpu_ns ")) / 1e9;
  f.bareCpu = double(bare.value("cpu_ns ")) / 1e9;
  f.bareP99 = bare.number("p99 ");
  f.bareOver33 = double(bare.value("over33 "));
  f.made = double(game.value("made "));
  f.ratio = f.gameCpu / f.bareCpu;
  f.measured = true;
  for (std::size_t at = game.output.find("hitch "); at != std::string::npos;
       at = game.output.find("hitch ", at + 1)) {
    f.hitches += "  " + game.output.substr(at, game.output.find('\n', at) - at) + "\n";
  }
  state.counters["p50_ms"] = f.p50;
  state.counters["p99_ms"] = f.p99;
  state.counters["over33"] = f.over33;
  state.counters["over20"] = f.over20;
  state.counters["game_cpu_pct"] = 100 * f.gameCpu / f.seconds;
  state.counters["bare_cpu_pct"] = 100 * f.bareCpu / f.seconds;
  state.counters["cpu_ratio"] = f.ratio;
}
BENCHMARK(BM_FramePacing)
    ->Name("frame_pacing")
    ->Args({1920, 1080})
    ->Args({1280, 720})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);

void printFigures(const char* size, const PacingFigures& f) {
  if (!f.measured) return;
  std::printf(
      "frame pacing at %s, %.0f s walking on tough:\n"
      "  frame_interval_p50_ms: %.2f\n  frame_interval_p99_ms: %.2f\n  frames_over_33ms: %.0f "
      "(%.0f over 20 ms)\n  field_cpu_ratio: %.2f (game %.1f %% of a core, bare loop %.1f %%)\n"
      "  the bare loop's own intervals: p99 %.2f ms, %.0f over 33 ms\n"
      "  frames the frame cache made while walking: %.0f\n%s",
      size, f.seconds, f.p50, f.p99, f.over33, f.over20, f.ratio, 100 * f.gameCpu / f.seconds,
      100 * f.bareCpu / f.seconds, f.bareP99, f.bareOver33, f.made, f.hitches.c_str());
}

const bool summary = bench::addSummary([] {
  printFigures("1920x1080", at1080);
  printFigures("1280x720", at720);
});

}  // namespace

namespace bench {

int runFieldChild(const std::vector<std::string_view>& args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "the field child takes WIDTH HEIGHT SECONDS\n");
    return 2;
  }
  return walkTheField(toInt(args[0]), toInt(args[1]), toInt(args[2]));
}

}  // namespace bench
}  // namespace qm
