// What a save costs, and what opening the saves costs.
//
//   save_put_ratio  median time of one durable slot save through the store, divided by the median
//                   time of writing the same frame bytes with pwrite + fdatasync in the same
//                   directory, both measured in this run. The store should add little to the
//                   disk's own price (target: at most 1.25).
//   store_open_us   median time of opening a three-slot log that holds 60 superseded frames, as
//                   the game opens it (target: at most 1000 us).
//
// Each operation is timed on its own so that medians are medians of single operations. The
// benchmarks work in a fresh directory under $QM_BENCH_DIR, or the system's temporary directory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "state/game_content.h"
#include "storage/file_handle.h"
#include "storage/frame_encoder.h"
#include "storage/record_adapters.h"
#include "storage/save_repo.h"
#include "storage/store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A directory for one run, removed at exit.
class BenchDirectory {
 public:
  BenchDirectory() {
    const char* base = std::getenv("QM_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "quillmont-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("quillmont-bench: mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~BenchDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

BenchDirectory& benchDirectory() {
  static BenchDirectory directory;
  return directory;
}

// Single-operation times in microseconds, per benchmark, over every run of it.
std::map<std::string, std::vector<double>>& samples() {
  static std::map<std::string, std::vector<double>> all;
  return all;
}

// The value below which `fraction` of `values` lie (0.5: the median).
double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double at = fraction * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double median(const std::vector<double>& values) {
  return percentile(values, 0.5);
}

double microsecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// A play-through in the middle of the game: what a save usually holds.
qm::GameContent typicalGame(int slot) {
  qm::GameContent game("Player " + std::to_string(slot));
  game.difficulty = qm::Difficulty::real;
  game.stage = qm::GameStage::day;
  game.day = 12;
  game.savePosition = slot;
  game.money = qm::Money::cents(1750);
  game.health = 0.8;
  game.builtTower = game.builtTower.with(0, 3).with(1, 2);
  game.goods = game.goods.with(qm::allGoods::Shoe, true);
  return game;
}

// One durable save of a slot through the store: encode, append, fdatasync, and now and then the
// compaction that keeps the log short.
void BM_SavePut(benchmark::State& state) {
  const fs::path dir = benchDirectory().path();
  std::unique_ptr<qm::Store> store;
  if (qm::Status s = qm::Store::open(dir, "Game", qm::makeGameCodec(), qm::checkGameValue, store);
      !s.isOk()) {
    state.SkipWithError(s.message().c_str());
    return;
  }
  const qm::Value games[] = {qm::gameContentValue(typicalGame(0)),
                             qm::gameContentValue(typicalGame(1)),
                             qm::gameContentValue(typicalGame(2))};
  auto& times = samples()["save_put"];
  int slot = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const qm::Status status = store->put(qm::Key{std::to_string(slot)}, games[slot]);
    const double us = microsecondsSince(start);
    if (!status.isOk()) {
      state.SkipWithError(status.message().c_str());
      break;
    }
    state.SetIterationTime(us / 1e6);
    times.push_back(us);
    slot = (slot + 1) % 3;
  }
}
// A fixed count: a sync's price swings with the disk, and an estimate made on a few lucky fast
// syncs could otherwise ask for minutes of them.
constexpr int kSyncedIterations = 300;
BENCHMARK(BM_SavePut)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSyncedIterations);

// The disk's own price for the same bytes: one pwrite at the end of a file, then fdatasync. Like
// the log, which compaction keeps short, the file is cut back to empty every 64 frames (untimed).
void BM_RawWriteSync(benchmark::State& state) {
  const fs::path path = benchDirectory().path() / "raw.bin";
  qm::FileHandle file;
  if (qm::Status s = qm::FileHandle::open(path, O_RDWR | O_CREAT | O_TRUNC, file); !s.isOk()) {
    state.SkipWithError(s.message().c_str());
    return;
  }
  const auto codec = qm::makeGameCodec();
  const qm::Value game = qm::gameContentValue(typicalGame(1));
  const std::vector<std::uint8_t> frame = qm::encodeFrame(*codec, qm::Key{"1"}, &game);
  auto& times = samples()["raw_write_sync"];
  std::uint64_t offset = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    qm::Status status = file.writeAllAt(frame, offset);
    if (status.isOk()) status = file.syncData();
    const double us = microsecondsSince(start);
    if (!status.isOk()) {
      state.SkipWithError(status.message().c_str());
      break;
    }
    state.SetIterationTime(us / 1e6);
    times.push_back(us);
    offset += frame.size();
    if (offset >= 64 * frame.size()) {
      if (!file.truncate(0).isOk() || !file.syncData().isOk()) {
        state.SkipWithError("cannot cut the raw file back");
        break;
      }
      offset = 0;
    }
  }
}
BENCHMARK(BM_RawWriteSync)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSyncedIterations);

// Opening the saves as the game does, from a log of three slots and 60 superseded frames.
void BM_StoreOpen(benchmark::State& state) {
  const fs::path dir = benchDirectory().path() / "open";
  {
    fs::remove_all(dir);
    std::unique_ptr<qm::Store> store;
    if (qm::Status s = qm::Store::open(dir, "Game", qm::makeGameCodec(), qm::checkGameValue, store);
        !s.isOk()) {
      state.SkipWithError(s.message().c_str());
      return;
    }
    for (int i = 0; i < 63; ++i) {
      if (!store->put(qm::Key{std::to_string(i % 3)}, qm::gameContentValue(typicalGame(i % 3)))
               .isOk()) {
        state.SkipWithError("cannot prepare the log");
        return;
      }
    }
    if (store->deletedCount() != 60) {
      state.SkipWithError("the prepared log does not hold 60 superseded frames");
      return;
    }
  }
  auto& times = samples()["store_open"];
  for (auto _ : state) {
    qm::SaveRepo repo(dir);
    const auto start = Clock::now();
    const qm::StoreStatus status = repo.initSync();
    const double us = microsecondsSince(start);
    if (!status.ok()) {
      state.SkipWithError(status.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(repo.getGame(2));
    state.SetIterationTime(us / 1e6);
    times.push_back(us);
  }
}
BENCHMARK(BM_StoreOpen)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void printSummary() {
  if (samples().empty()) return;  // filtered out of this run
  auto medianOf = [](const char* name) {
    auto it = samples().find(name);
    return it == samples().end() ? 0.0 : median(it->second);
  };
  const double save = medianOf("save_put");
  const double raw = medianOf("raw_write_sync");
  const double open = medianOf("store_open");
  std::printf("\nMedians of single operations in %s:\n", benchDirectory().path().c_str());
  if (save > 0 && raw > 0) {
    std::printf(
        "save_put_ratio: %.3f  (durable slot save through the store %.1f us over %zu saves"
        " / raw pwrite + fdatasync of the same frame %.1f us over %zu writes; target <= 1.25)\n",
        save / raw, save, samples()["save_put"].size(), raw, samples()["raw_write_sync"].size());
  }
  for (const auto& [name, values] : samples()) {
    if (values.empty()) continue;
    std::printf("  %-15s p10 %8.1f us  p50 %8.1f us  p90 %8.1f us  p99 %8.1f us  (%zu)\n",
                name.c_str(), percentile(values, 0.1), percentile(values, 0.5),
                percentile(values, 0.9), percentile(values, 0.99), values.size());
  }
  if (open > 0) {
    std::printf(
        "store_open_us: %.1f  (three-slot log with 60 superseded frames, %zu opens;"
        " target <= 1000)\n",
        open, samples()["store_open"].size());
  }
}

[[maybe_unused]] const bool kSummaryAdded = qm::bench::addSummary(printSummary);

}  // namespace
