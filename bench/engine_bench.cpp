// What one frame of the engine costs in a crowded field.
//
//   engine_update_us  time of one Game::step(1/60) with 80 walkers that move every frame, re-sort
//                     by their y as the field's walkers do, and carry an active hitbox each, plus
//                     one passive player hitbox they all look for. A frame lasts 16 700 us; the
//                     engine's own share should stay far below it (target: at most 300 us).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/engine/game.h"
#include "platform/engine/hitbox.h"
#include "platform/engine/rectangle_hitbox.h"

namespace {

using namespace qm::engine;

constexpr double kField = 3150;  // 35 tiles of 90 pixels

class Walker : public PositionComponent, public CollisionCallbacks {
 public:
  Walker(Vec2 at, Vec2 velocity)
      : PositionComponent({.position = at, .size = {147, 147}, .anchor = Anchor::center()}),
        velocity_(velocity) {}

  void onLoad() override {
    add(std::make_unique<RectangleHitbox>(RectangleHitboxOptions{.size = Vec2{96, 96}}));
  }
  void update(double dt) override {
    position += velocity_ * dt;
    // Bounce off the field's edges so the crowd stays together.
    if (position.x < 0 || position.x > kField) velocity_.x = -velocity_.x;
    if (position.y < 0 || position.y > kField) velocity_.y = -velocity_.y;
    setPriority(static_cast<int>(position.y));
  }
  void onCollision(PositionComponent& other) override {
    // Pushed apart a little, as overlapping zombies are.
    position += (position - other.position) * 0.01;
  }

 private:
  Vec2 velocity_;
};

void BM_EngineUpdate(benchmark::State& state) {
  Game game;
  game.resize({1280, 720});
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(900, 2200), speed(-105, 105);
  auto& player = game.world().add(std::make_unique<PositionComponent>(PositionOptions{
      .position = {kField / 2, kField - 250}, .size = {192, 192}, .anchor = Anchor::center()}));
  player.add(
      std::make_unique<RectangleHitbox>(RectangleHitboxOptions{.position = {96, 96},
                                                               .size = Vec2{59, 99},
                                                               .anchor = Anchor::center(),
                                                               .kind = HitboxKind::passive}));
  game.camera().follow(player);
  for (int i = 0; i < 80; ++i) {
    game.world().add(
        std::make_unique<Walker>(Vec2{at(random), at(random)}, Vec2{speed(random), speed(random)}));
  }
  game.step(0);
  for (auto _ : state) game.step(1.0 / 60);
  state.counters["hitboxes"] = static_cast<double>(game.collisions().hitboxCount());
  state.counters["contacts"] = static_cast<double>(game.collisions().contactCount());
}
BENCHMARK(BM_EngineUpdate)->Name("engine_update_us")->Unit(benchmark::kMicrosecond);

}  // namespace
