// What a frame of the tower screen costs while the celebration runs.
//
//   BM_TowerCelebrationFrame  one frame of the tower screen in a 1920x1080 window, 1.5 s into the
//                             celebration (some 250 stars in the air) and before the victory
//                             dialog: the stars move, the screen is rebuilt and laid out (it is
//                             rebuilt on every frame while they fly) and painted by SDL's
//                             software renderer, the game's renderer on machines without a GPU.
//                             Target: at most 4 ms, a quarter of a 60 Hz frame.
//
// The frames measured stay inside the 2 s before the victory dialog opens: the dialog's scrim
// belongs to the toolkit and would be measured along.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/core/random.h"
#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "tower/ui/build_tower_page.h"
#include "tower/ui/tower_area.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class NoSaves final : public qm::GameSaver {
 public:
  void saveGame(std::int64_t, const qm::GameContent&) override {}
};

constexpr auto kFrame = 16ms;
constexpr auto kWarmUp = 1500ms;
constexpr int kFrames = 25;  // 0.4 s of frames, all before the dialog

void BM_TowerCelebrationFrame(benchmark::State& state) {
  qm::ui::WidgetTester tester({1920, 1080});
  NoSaves saves;
  qm::GlobalBloc bloc(saves, tester.loop());
  tester.host().provide(bloc);
  qm::GameContent game("Job");
  game.stage = qm::GameStage::tower;
  game.savePosition = 0;
  game.builtTower = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 5}};
  game.blocks = {{5, 1}};
  game.hintShown.set(qm::GameStage::tower, true);
  bloc.add(qm::global::LoadGame{game});
  tester.pump();
  qm::defaultRandom().seed(1);
  auto& page = tester.pumpWidget(std::make_unique<qm::BuildTowerPage>());
  tester.pump(qm::BuildTowerPage::kTutorialDelay);

  // The finishing drop: block 5 onto column 4.
  const qm::ui::Rect option = tester.rectOf(tester.findByKey("block-option-5"));
  const qm::TowerLayout layout = qm::towerLayout({1920, 1080});
  const float pictureLeft = layout.gridLeft + 3.5f * layout.cell;
  {
    qm::ui::TestGesture drag = tester.press(option.center());
    drag.moveTo({pictureLeft + option.width / 2, layout.area.center().y});
  }
  tester.pump(kWarmUp);
  if (!page.particles().running() || tester.host().openDialogCount() != 0) {
    state.SkipWithError("the celebration did not start");
    return;
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    tester.pump(kFrame);
    benchmark::DoNotOptimize(tester.pixelAt(0, 0));  // paints the frame
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["stars"] = double(page.particles().particles().size());
  if (tester.host().openDialogCount() != 0) state.SkipWithError("the victory dialog opened");
}
BENCHMARK(BM_TowerCelebrationFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

}  // namespace
