// What the field costs.
//
//   map_generate_us   one 36 × 36 ground map (getPossibleMap), made once per visit while the
//                     field loads (target: at most 100 us).
//   field_update_ms   one frame of a field on `tough` after 60 s of game time, stepped as the
//                     window does it: Game::step(1/60), then the run loop's turn of one frame's
//                     wall clock (the player's position reaching GameBloc, the ground following
//                     it, the zombies re-reading it, bites ending and explosions going off). The
//                     world is the game's own: the walking player, the streamed ground, the
//                     control, the portal and its arrow, 3 or 4 blocks and 40 pieces of trash, and
//                     the hazards the spawner keeps alive by then: the zombies at their cap (41),
//                     ghosts, mosquito groups and explosions on screen (target: at most 0.25 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "field/game_bloc.h"
#include "field/map_generator.h"
#include "field/quillmont_game.h"
#include "field/tile_generation_component.h"
#include "field/vectors.h"
#include "hazards/explosion_component.h"
#include "hazards/ghost_component.h"
#include "hazards/hazard_pieces.h"
#include "hazards/mosquito_group_component.h"
#include "hazards/spawn_enemy_component.h"
#include "hazards/zombie_component.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/engine/picture_info.h"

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

void BM_FieldUpdate(benchmark::State& state) {
  cVectors::forget();
  ManualClock clock;
  EventLoop loop(clock);
  GameContent content("Bench");
  content.difficulty = Difficulty::tough;
  const Vec2 view{1280, 720};
  GameState first = GameState::forVisit(content, view);
  // Health enough for the whole run: a dead worker would pause the field.
  first.health = 1e9;
  GameBloc bloc(first, loop);
  SilentMusic music;
  Random random(5);
  engine::FixedPictureInfo pictures{
      {"assets/images/tile.png", {96, 16}},      {"assets/images/main_ch.png", {768, 288}},
      {"assets/images/portal.png", {512, 64}},   {"assets/images/arrow.png", {64, 64}},
      {"assets/images/block.png", {128, 128}},   {"assets/images/wood.png", {32, 32}},
      {"assets/images/bag.png", {32, 32}},       {"assets/images/bottle.png", {32, 32}},
      {"assets/images/can.png", {32, 32}},       {"assets/images/zombie.png", {256, 96}},
      {"assets/images/mosquito.png", {448, 64}}, {"assets/images/explosion.png", {768, 64}},
      {"assets/images/ghost.png", {64, 64}},
  };
  QuillmontGame game(bloc, music, hazards::completeFieldPieces(), random, loop);
  game.setPictureInfo(pictures);
  game.resize(view);
  game.step(0);

  // The player walks a small square, as with the arrow keys, two seconds a side, so the ground
  // keeps streaming and the zombies keep up with him.
  const Vec2 sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  constexpr Duration kFrameTime = std::chrono::microseconds(16667);
  int frame = 0;
  auto runFrame = [&] {
    if (frame % 120 == 0) bloc.add(game::Move{sides[frame / 120 % 4]});
    ++frame;
    game.step(1.0 / 60);
    loop.pump(clock, kFrameTime);
  };
  // A minute of game time first: the spawner has reached the zombie cap by then.
  while (frame < 60 * 60) runFrame();

  for (auto _ : state) runFrame();

  const auto& spawner = *game.provider->findChild<hazards::SpawnEnemyComponent>();
  state.counters["zombies"] = countOf<hazards::ZombieComponent>(spawner);
  state.counters["ghosts"] = countOf<hazards::GhostComponent>(spawner);
  state.counters["mosquitoGroups"] = countOf<hazards::MosquitoGroupComponent>(spawner);
  state.counters["explosions"] = countOf<hazards::ExplosionComponent>(spawner);
  state.counters["hitboxes"] = static_cast<double>(game.collisions().hitboxCount());
  state.counters["contacts"] = static_cast<double>(game.collisions().contactCount());
  state.counters["tiles"] =
      static_cast<double>(game.provider->findChild<TileGenerationComponent>()->shownTileCount());
}
BENCHMARK(BM_FieldUpdate)->Name("field_update_ms")->Unit(benchmark::kMillisecond);

}  // namespace
