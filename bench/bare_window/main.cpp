// quillmont-bare-window: the baselines of the window benchmarks, a bare SDL program linked with
// SDL alone that draws as the game does here: SDL's software renderer straight into the window's
// framebuffer, with no OpenGL behind it.
//
//   quillmont-bare-window
//       opens a 1280 × 720 window as the game does, presents one cleared frame and prints the
//       monotonic time of that present ("presented NS"): the baseline of first_frame_ratio.
//   quillmont-bare-window --frames WIDTH HEIGHT SECONDS
//       presents a full-window picture 60 times a second for SECONDS, each frame due on a fixed
//       grid, and prints the CPU time the loop used ("cpu_ns NS"), the frames ("frames N") and
//       how far apart they went up ("p99 MS", "over33 N"): the baseline of field_cpu_ratio, and
//       of how steadily this machine lets any program present.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

std::int64_t nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return std::int64_t{t.tv_sec} * 1000000000LL + t.tv_nsec;
}

SDL_Renderer* openWindow(int width, int height) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window =
      SDL_CreateWindow("Quillmont", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  return window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
}

int firstFrame() {
  SDL_Renderer* renderer = openWindow(1280, 720);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::printf("presented %lld\n", static_cast<long long>(nanoseconds(CLOCK_MONOTONIC)));
  std::fflush(stdout);
  SDL_Quit();
  return 0;
}

int frames(int width, int height, double seconds) {
  SDL_Renderer* renderer = openWindow(width, height);
  if (!renderer) return 1;
  // A picture as big as the window, opaque, copied whole onto it every frame.
  SDL_Texture* picture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!picture) return 1;
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[std::size_t(y) * width + x] = 0xFF000000u | std::uint32_t((x ^ y) & 0xFF) << 8;
    }
  }
  SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4);
  const std::int64_t interval = 1000000000LL / 60;
  const std::int64_t start = nanoseconds(CLOCK_MONOTONIC);
  const std::int64_t cpuStart = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  const std::int64_t end = start + std::int64_t(seconds * 1e9);
  std::vector<std::int64_t> presents;
  presents.reserve(std::size_t(seconds * 60) + 2);
  for (std::int64_t due = start; due < end; due += interval) {
    const timespec at{time_t(due / 1000000000LL), long(due % 1000000000LL)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    presents.push_back(nanoseconds(CLOCK_MONOTONIC));
  }
  const std::int64_t cpu = nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  std::vector<double> intervals;
  for (std::size_t i = 1; i < presents.size(); ++i) {
    intervals.push_back(double(presents[i] - presents[i - 1]) / 1e6);
  }
  const long over33 =
      long(std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 33; }));
  std::sort(intervals.begin(), intervals.end());
  const double p99 =
      intervals.empty() ? 0 : intervals[std::size_t(double(intervals.size()) * 0.99)];
  std::printf("cpu_ns %lld\nframes %zu\np99 %.3f\nover33 %ld\n", static_cast<long long>(cpu),
              presents.size(), p99, over33);
  std::fflush(stdout);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--frames") == 0) {
    return frames(std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
  }
  return firstFrame();
}
