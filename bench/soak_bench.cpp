// day_loop_soak: 200 in-game days played headless through the real screens and state holders
// (day card, a field visit stepped at 60 Hz with a scripted walker, leave, summary, shop, tower),
// with the process's resident memory read after every day. Memory must stay flat after the first
// days, and every slot must open afterwards.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_page.h"
#include "bench_summary.h"
#include "field/ui/field_game_page.h"
#include "field/ui/field_run.h"
#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "storage/save_repo.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kDays = 200;
constexpr std::int64_t kSlot = 0;
constexpr auto kFrame = 16ms;

// The process's resident memory now, in MiB (VmRSS).
double residentMib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

struct SoakResult {
  std::vector<double> rssMib;  // after each day
  int fieldVisits = 0;
  int deaths = 0;
  int slotsOpen = 0;
  std::int64_t lastDay = 0;
};
SoakResult result;

class Soak {
 public:
  Soak() : dir_(fs::temp_directory_path() / ("quillmont-soak-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    saves_ = std::make_unique<SaveRepo>(dir_);
    saves_->initSync();
    global_ = std::make_unique<GlobalBloc>(*saves_, tester_.loop());
    tester_.host().provide(*saves_);
    tester_.host().provide(*global_);
    GameContent start("Soak");
    start.difficulty = Difficulty::tough;
    start.stage = GameStage::day;
    start.savePosition = kSlot;
    for (GameStage s : {GameStage::field, GameStage::tower, GameStage::shop}) {
      start.hintShown.set(s, true);
    }
    // The scripted walker sells little: the savings carry the family through the whole run.
    start.money = dollarsOf(10 * kDays);
    saves_->saveGame(kSlot, start);
    tester_.pumpWidget(std::make_unique<MainPage>());
    load();
  }

  ~Soak() {
    tester_.setRoot(nullptr);
    global_.reset();
    if (saves_) saves_->flush();
    saves_.reset();
  }

  // One day from its card to the next morning's.
  void playDay() {
    tester_.pump(2600ms);  // the day card, then the field
    if (stage() != GameStage::field) return;
    ++result.fieldVisits;
    walk();
    if (stage() == GameStage::cover) {  // dead: back to the saved morning
      ++result.deaths;
      load();
      return;
    }
    auto& page = fieldPage();
    page.game().showOverlay(overlay::kLeave);  // as the portal shows it
    tester_.pump();
    tap("Yes");
    tap(tester_.exists("OK") ? "OK" : "Quit");
    if (stage() == GameStage::shop) tester_.tap(tester_.findByKey("shop-quit")), tester_.pump();
    if (stage() == GameStage::tower) {
      tester_.tap(tester_.findByKey("exit-button"));
      tester_.pump();
      tap("Yes");
    }
    if (stage() == GameStage::cover) load();
  }

  // Counts the slots that a fresh run of the game can read.
  int reopenSlots() {
    tester_.setRoot(nullptr);
    global_.reset();
    saves_->flush();
    saves_.reset();
    SaveRepo again(dir_);
    if (!again.initSync().ok()) return 0;
    int n = 0;
    for (std::int64_t slot = 0; slot < 3; ++slot) n += again.getGame(slot).has_value();
    fs::remove_all(dir_);
    return n;
  }

  std::int64_t day() const {
    return global_->state().gameContent ? global_->state().gameContent->day : 0;
  }

 private:
  GameStage stage() const { return global_->state().stage; }
  FieldGamePage& fieldPage() {
    return dynamic_cast<FieldGamePage&>(
        dynamic_cast<MainPage&>(*tester_.host().root()).stageScreen());
  }
  void tap(const std::string& text) {
    tester_.tap(tester_.find(text));
    tester_.pump();
  }
  void load() {
    global_->add(global::LoadGame{*saves_->getGame(kSlot)});
    tester_.pump();
  }

  // Thirty seconds of the field, the walker turning every two: right, down, left, up.
  void walk() {
    const SDL_Keycode turns[] = {SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP};
    for (int leg = 0; leg < 15 && stage() == GameStage::field; ++leg) {
      const SDL_Keycode key = turns[leg % 4];
      tester_.pressKey(key);
      for (int frame = 0; frame < 120 && stage() == GameStage::field; ++frame) {
        tester_.pump(kFrame);
        if (fieldPage().game().isOverlayShown(overlay::kDead)) {
          tester_.pump(2s);
          tap("Quit");
          return;
        }
      }
      tester_.releaseKey(key);
    }
  }

  ui::WidgetTester tester_{{1280, 720}};
  fs::path dir_;
  std::unique_ptr<SaveRepo> saves_;
  std::unique_ptr<GlobalBloc> global_;
};

void day_loop_soak(benchmark::State& state) {
  for (auto _ : state) {
    result = {};
    Soak soak;
    for (int day = 0; day < kDays; ++day) {
      soak.playDay();
      result.rssMib.push_back(residentMib());
    }
    result.lastDay = soak.day();
    result.slotsOpen = soak.reopenSlots();
  }
  state.counters["rss_day20_mib"] = result.rssMib[19];
  state.counters["rss_day200_mib"] = result.rssMib.back();
  state.counters["deaths"] = result.deaths;
  state.counters["field_visits"] = result.fieldVisits;
  state.counters["last_day"] = double(result.lastDay);
  state.counters["slots_open"] = result.slotsOpen;
}
BENCHMARK(day_loop_soak)->Iterations(1)->Unit(benchmark::kSecond);

const bool summary = bench::addSummary([] {
  if (result.rssMib.empty()) return;
  std::printf(
      "day_loop_soak: resident %.1f MiB after day 20, %.1f MiB after day %d (growth %.1f MiB); "
      "%d field visits, %d deaths, day %lld reached; %d slot(s) open afterwards\n",
      result.rssMib[19], result.rssMib.back(), kDays, result.rssMib.back() - result.rssMib[19],
      result.fieldVisits, result.deaths, static_cast<long long>(result.lastDay), result.slotsOpen);
});

}  // namespace
}  // namespace qm
