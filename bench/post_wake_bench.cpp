// post_wake_us: how long a task posted from another thread (the store's writer, the HTTP worker)
// waits before it runs on the UI thread while the window sits idle, waiting for input.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

#include "bench_summary.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/ui/host.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/window_runner.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

constexpr int kPosts = 200;
// Long enough for the window to have drawn its frame and gone back to waiting.
constexpr auto kIdleBeforePost = 5ms;

class StillScreen : public ui::Screen {
 public:
  ui::WidgetPtr build(ui::BuildContext&) override { return ui::text("idle"); }
};

std::vector<double> samplesUs;

// Opens a window under the dummy video driver and posts kPosts tasks to it from a worker, each
// after the window has gone idle; returns the wait of each, in microseconds.
std::vector<double> measurePostWakes() {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  SystemClock clock;
  EventLoop loop(clock);
  ui::Host host(loop);
  host.setRoot(std::make_unique<StillScreen>());
  std::vector<double> waits;
  std::thread worker([&] {
    std::this_thread::sleep_for(200ms);  // the window opens and settles
    for (int i = 0; i < kPosts; ++i) {
      std::this_thread::sleep_for(kIdleBeforePost);
      std::promise<Steady::time_point> ran;
      auto ranAt = ran.get_future();
      const auto postedAt = Steady::now();
      loop.postFromAnyThread([&ran] { ran.set_value(Steady::now()); });
      waits.push_back(std::chrono::duration<double, std::micro>(ranAt.get() - postedAt).count());
    }
    loop.postFromAnyThread([&host] { host.requestQuit(); });
  });
  ui::runWindow(host, {.title = "bench", .width = 320, .height = 200});
  worker.join();
  return waits;
}

void post_wake_us(benchmark::State& state) {
  if (samplesUs.empty()) samplesUs = measurePostWakes();
  std::size_t i = 0;
  for (auto _ : state) {
    state.SetIterationTime(samplesUs[i++ % samplesUs.size()] / 1e6);
  }
}
BENCHMARK(post_wake_us)->UseManualTime()->Iterations(kPosts)->Unit(benchmark::kMicrosecond);

const bool summary = bench::addSummary([] {
  if (samplesUs.empty()) return;
  std::vector<double> sorted = samplesUs;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "post_wake_us: median %.1f, 90th percentile %.1f, worst %.1f over %zu posts (target <= "
      "2000)\n",
      sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back(), sorted.size());
});

}  // namespace
}  // namespace qm
