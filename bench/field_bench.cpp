// What the field costs.
//
//   map_generate_us   one 36 × 36 ground map (getPossibleMap), made once per visit while the
//                     field loads (target: at most 100 us).
//   field_update_ms   one frame of a field on `tough` after 60 s of game time, stepped as the
//                     window does it at 60 Hz: Game::advance(1/60), which runs one fixed step
//                     and then the state holder's events it sent (the player's position reaching
//                     GameBloc, the ground following it, the zombies re-reading it), then the run
//                     loop's turn of one frame's wall clock (bites ending, explosions going off).
//                     The world is the game's own: the walking player, the streamed ground, the
//                     control, the portal and its arrow, 3 or 4 blocks and 40 pieces of trash, and
//                     the hazards the spawner keeps alive by then: the zombies at their cap (41),
//                     ghosts, mosquito groups and explosions on screen (target: at most 0.25 ms).
//   field_frame_1080p_ms  that frame drawn as well (below; target: at most 3 ms), with the bytes
//                     the frame cache holds afterwards as cacheMiB.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "field/game_bloc.h"
#include "field/map_generator.h"
#include "field/quillmont_game.h"
#include "field/tile_generation_component.h"
#include "hazards/explosion_component.h"
#include "hazards/ghost_component.h"
#include "hazards/hazard_pieces.h"
#include "hazards/mosquito_group_component.h"
#include "hazards/spawn_enemy_component.h"
#include "hazards/zombie_component.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/engine/picture_info.h"
#include "platform/engine/view/game_view.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/theme.h"

namespace {

using namespace qm;
using namespace qm::field;
using engine::Vec2;

void BM_MapGenerate(benchmark::State& state) {
  Random random(7);
  for (auto _ : state) {
    TileMap map = getPossibleMap(random);
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_MapGenerate)->Name("map_generate_us")->Unit(benchmark::kMicrosecond);

class SilentMusic final : public FieldMusic {
 public:
  void start(const std::string&, double) override {}
  void stop() override {}
};

// The hazards of the spawner, by kind.
template <class T>
double countOf(const hazards::SpawnEnemyComponent& spawner) {
  double n = 0;
  for (const auto& child : spawner.children()) n += dynamic_cast<const T*>(child.get()) ? 1 : 0;
  return n;
}

// A field on `tough` a minute into the visit, its player walking a small square as with the
// arrow keys (two seconds a side), so the ground keeps streaming and the zombies keep up.
class ToughField {
 public:
  explicit ToughField(Vec2 view)
      : loop_(clock_),
        bloc_(firstState(view), loop_),
        random_(5),
        game_(bloc_, music_, hazards::completeFieldPieces(), random_, loop_) {
    game_.setPictureInfo(pictures_);
    game_.resize(view);
    game_.step(0);
    // A minute of game time first: the spawner has reached the zombie cap by then.
    while (frame_ < 60 * 60) runFrame();
  }

  // One frame as the window runs it at 60 Hz: a step of 1/60 s, then the run loop's events.
  void runFrame() {
    if (frame_ % 120 == 0) bloc_.add(game::Move{kSides[frame_ / 120 % 4]});
    ++frame_;
    game_.advance(1.0 / 60);
    loop_.pump(clock_, std::chrono::microseconds(16667));
  }

  QuillmontGame& game() { return game_; }

  void report(benchmark::State& state) {
    const auto& spawner = *game_.provider()->findChild<hazards::SpawnEnemyComponent>();
    state.counters["zombies"] = countOf<hazards::ZombieComponent>(spawner);
    state.counters["ghosts"] = countOf<hazards::GhostComponent>(spawner);
    state.counters["mosquitoGroups"] = countOf<hazards::MosquitoGroupComponent>(spawner);
    state.counters["explosions"] = countOf<hazards::ExplosionComponent>(spawner);
    state.counters["hitboxes"] = static_cast<double>(game_.collisions().hitboxCount());
    state.counters["contacts"] = static_cast<double>(game_.collisions().contactCount());
    state.counters["tiles"] = static_cast<double>(
        game_.provider()->findChild<TileGenerationComponent>()->shownTileCount());
  }

 private:
  static GameState firstState(Vec2 view) {
    GameContent content("Bench");
    content.difficulty = Difficulty::tough;
    GameState first = GameState::forVisit(content, view);
    // Health enough for the whole run: a dead worker would pause the field.
    first.health = 1e9;
    return first;
  }

  static constexpr Vec2 kSides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  ManualClock clock_;
  EventLoop loop_;
  GameBloc bloc_;
  SilentMusic music_;
  Random random_;
  engine::FixedPictureInfo pictures_{
      {"assets/images/tile.png", {96, 16}},      {"assets/images/main_ch.png", {768, 288}},
      {"assets/images/portal.png", {512, 64}},   {"assets/images/arrow.png", {64, 64}},
      {"assets/images/block.png", {128, 128}},   {"assets/images/wood.png", {32, 32}},
      {"assets/images/bag.png", {32, 32}},       {"assets/images/bottle.png", {32, 32}},
      {"assets/images/can.png", {32, 32}},       {"assets/images/zombie.png", {256, 96}},
      {"assets/images/mosquito.png", {448, 64}}, {"assets/images/explosion.png", {768, 64}},
      {"assets/images/ghost.png", {64, 64}},
  };
  QuillmontGame game_;
  int frame_ = 0;
};

void BM_FieldUpdate(benchmark::State& state) {
  ToughField field({1280, 720});
  for (auto _ : state) field.runFrame();
  field.report(state);
}
BENCHMARK(BM_FieldUpdate)->Name("field_update_ms")->Unit(benchmark::kMillisecond);

// field_frame_1080p_ms: that frame plus drawing the field into a 1920 × 1080 target with SDL's
// software renderer, as a machine without a GPU does (tiles 135 px, from the frame cache). The
// target has the pixels of a window on a 24-bit X display: no alpha channel.
void BM_FieldFrame1080p(benchmark::State& state) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    ui::Resources resources;
    resources.setRenderer(renderer);
    const ui::Theme theme;
    ToughField field({1920, 1080});
    for (auto _ : state) {
      field.runFrame();
      ui::Canvas canvas(renderer, resources, theme);
      engine::renderGame(field.game(), canvas, {0, 0});
    }
    field.report(state);
    // What the frame cache holds by then: the field's own frames and the explosions' last ones.
    state.counters["cacheMiB"] = double(resources.frames().bytes()) / double(1 << 20);
    resources.setRenderer(nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FieldFrame1080p)->Name("field_frame_1080p_ms")->Unit(benchmark::kMillisecond);

}  // namespace
