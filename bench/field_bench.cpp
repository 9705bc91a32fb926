// What the field costs.
//
//   map_generate_us   one 36 × 36 ground map (getPossibleMap), made once per visit while the
//                     field loads (target: at most 100 us).
//   field_update_ms   one frame of a field on `tough` with its full population, stepped as the
//                     window does it: Game::step(1/60), then the run loop's events (the player's
//                     position reaching GameBloc, the ground following it, the zombies re-reading
//                     it). The world holds the walking player, the streamed ground, the control,
//                     40 pieces of trash and 3 or 4 blocks with their hitboxes, the portal, and
//                     the hazards a tough field keeps alive at once: 41 zombies (the cap plus
//                     one), 30 mosquitoes in six groups, 5 ghosts and 3 explosions, each a moving
//                     picture with an active hitbox (target: at most 0.25 ms).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "field/field_pictures.h"
#include "field/game_bloc.h"
#include "field/game_bloc_provider.h"
#include "field/map_generator.h"
#include "field/quillmont_game.h"
#include "field/tile_generation_component.h"
#include "field/vectors.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/engine/circle_hitbox.h"
#include "platform/engine/picture_info.h"
#include "platform/engine/rectangle_hitbox.h"
#include "platform/engine/sprite_component.h"
#include "tower/building_block.h"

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

engine::Sprite frame(const char* picture, double side) {
  return {fieldImage(picture), {0, 0, side, side}};
}

// A hazard's stand-in: a picture that moves on its own and carries an active hitbox. It keeps to
// the neighbourhood of the view, as the real ones do by despawning and respawning, by coming back
// in on the far side when it strays 0.8 of a view from the camera.
class Mover : public engine::SpriteComponent, public engine::CollisionCallbacks {
 public:
  Mover(engine::Sprite picture, Vec2 at, Vec2 size, Vec2 velocity)
      : SpriteComponent(std::move(picture), {.position = at, .size = size}), velocity(velocity) {}

  void update(double dt) override {
    position += velocity * dt;
    const QuillmontGame& game = fieldGame(*this);
    const Vec2 c = game.camPosition();
    const Vec2 reach = game.viewSize() * 0.8;
    if (position.x > c.x + reach.x) position.x -= 2 * reach.x;
    if (position.x < c.x - reach.x) position.x += 2 * reach.x;
    if (position.y > c.y + reach.y) position.y -= 2 * reach.y;
    if (position.y < c.y - reach.y) position.y += 2 * reach.y;
    setPriority(static_cast<int>(position.y));
  }

  Vec2 velocity;
};

// Walks towards the player, re-aiming every tenth frame from the latest state, and is pushed away
// from the zombies it overlaps.
class Zombie final : public Mover {
 public:
  explicit Zombie(Vec2 at) : Mover(frame("zombie.png", 32), at, cVectors::v196(), {}) {
    anchor = engine::Anchor::center();
  }
  void onLoad() override {
    add(std::make_unique<engine::RectangleHitbox>(
        engine::RectangleHitboxOptions{.size = cVectors::v128()}));
    target_ = gameBlocOf(*this).state().position;
    add(std::make_unique<GameStateListener>([this](const GameState& s) { target_ = s.position; }));
  }
  void update(double dt) override {
    if (++aim_ >= 10) {
      velocity = (target_ - position).normalized() * (140 * cVectors::vratio());
      aim_ = 0;
    }
    Mover::update(dt);
  }
  void onCollision(engine::PositionComponent& other) override {
    if (dynamic_cast<Zombie*>(&other)) position += (position - other.position) * 0.01;
  }

 private:
  Vec2 target_;
  int aim_ = 10;
};

class Mosquito final : public engine::SpriteComponent {
 public:
  explicit Mosquito(Vec2 offset)
      : SpriteComponent(frame("mosquito.png", 64), {.position = offset, .size = cVectors::v64()}) {}
  void onLoad() override {
    add(std::make_unique<engine::RectangleHitbox>(engine::RectangleHitboxOptions{}));
  }
};

// A swarm of five flying together, turned to its heading.
class MosquitoGroup final : public Mover {
 public:
  MosquitoGroup(Vec2 at, Vec2 velocity) : Mover({}, at, {1000, 1000}, velocity) {
    angle = std::atan2(velocity.y, velocity.x);
  }
  void onLoad() override {
    for (int i = 0; i < 5; ++i) add(std::make_unique<Mosquito>(Vec2{40.0 * i, 30.0 * (i % 2)}));
  }
};

class Ghost final : public Mover {
 public:
  Ghost(Vec2 at, Vec2 velocity) : Mover(frame("ghost.png", 64), at, cVectors::v128(), velocity) {}
  void onLoad() override {
    add(std::make_unique<engine::RectangleHitbox>(engine::RectangleHitboxOptions{
        .position = Vec2{12, 12} * cVectors::vratio(), .size = cVectors::v96()}));
  }
};

class Explosion final : public Mover {
 public:
  explicit Explosion(Vec2 at) : Mover(frame("explosion.png", 64), at, cVectors::v196(), {}) {
    anchor = engine::Anchor::center();
  }
  void onLoad() override {
    add(std::make_unique<engine::CircleHitbox>(engine::CircleHitboxOptions{}));
  }
};

// What the hazard spawner of a tough field has alive at once, placed around the view.
class Crowd final : public engine::Component {
 public:
  void onLoad() override {
    const QuillmontGame& game = fieldGame(*this);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(-0.5, 0.5), heading(0, 2 * std::numbers::pi);
    const Vec2 c = game.camPosition();
    const Vec2 view = game.viewSize();
    auto around = [&] {
      return c + Vec2{unit(random) * view.x * 1.4, unit(random) * view.y * 1.4};
    };
    for (int i = 0; i < 41; ++i) add(std::make_unique<Zombie>(around()));
    for (int i = 0; i < 6; ++i) {
      add(std::make_unique<MosquitoGroup>(around(), Vec2{300, 0}.rotated(heading(random))));
    }
    for (int i = 0; i < 5; ++i) {
      add(std::make_unique<Ghost>(around(), Vec2{unit(random) * 250, -view.y * 0.5}));
    }
    for (int i = 0; i < 3; ++i) add(std::make_unique<Explosion>(around()));
  }
};

// The pickups and the portal as they will be: pictures with active hitboxes where the field
// places them.
FieldPieces fullField() {
  FieldPieces pieces;
  pieces.portal = [] {
    auto portal = std::make_unique<engine::SpriteComponent>(
        frame("portal.png", 64), engine::PositionOptions{.size = cVectors::v256(),
                                                         .anchor = engine::Anchor::center(),
                                                         .angle = -std::numbers::pi / 2});
    portal->add(std::make_unique<engine::RectangleHitbox>(
        engine::RectangleHitboxOptions{.position = cVectors::v128(),
                                       .size = Vec2{64, 160} * cVectors::vratio(),
                                       .anchor = engine::Anchor::center()}));
    return portal;
  };
  pieces.block = [](int index, Vec2 at) {
    auto block = std::make_unique<engine::PositionComponent>(engine::PositionOptions{
        .position = at, .size = cVectors::v64() * 3, .anchor = engine::Anchor::center()});
    block->setPriority(-1);
    for (int cell : blockAt(index).cells) {
      const Vec2 place = Vec2{64.0 * (cell % 3), 64.0 * (cell / 3)} * cVectors::vratio();
      block->add(std::make_unique<engine::SpriteComponent>(
          frame("block.png", 128),
          engine::PositionOptions{.position = place, .size = cVectors::v64()}));
      block->add(std::make_unique<engine::RectangleHitbox>(
          engine::RectangleHitboxOptions{.position = place, .size = cVectors::v64()}));
    }
    return block;
  };
  pieces.trash = [](Vec2 at) {
    auto piece = std::make_unique<engine::SpriteComponent>(
        frame("can.png", 32), engine::PositionOptions{.position = at, .size = cVectors::v64()});
    piece->add(std::make_unique<engine::RectangleHitbox>(engine::RectangleHitboxOptions{}));
    return piece;
  };
  pieces.spawner = [] { return std::make_unique<Crowd>(); };
  return pieces;
}

void BM_FieldUpdate(benchmark::State& state) {
  cVectors::forget();
  ManualClock clock;
  EventLoop loop(clock);
  GameContent content("Bench");
  content.difficulty = Difficulty::tough;
  const Vec2 view{1280, 720};
  GameBloc bloc(GameState::forVisit(content, view), loop);
  SilentMusic music;
  Random random(5);
  engine::FixedPictureInfo pictures{{"assets/images/tile.png", {96, 16}},
                                    {"assets/images/main_ch.png", {768, 288}}};
  QuillmontGame game(bloc, music, fullField(), random, loop);
  game.setPictureInfo(pictures);
  game.resize(view);
  game.step(0);
  loop.pump(clock, std::chrono::milliseconds(20));  // the ground's first window
  game.step(0);

  // The player walks a square, as with the arrow keys, two seconds a side, so the ground keeps
  // streaming.
  const Vec2 sides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  int frame = 0;
  for (auto _ : state) {
    if (frame % 120 == 0) bloc.add(game::Move{sides[frame / 120 % 4]});
    ++frame;
    game.step(1.0 / 60);
    loop.runDue();
  }
  state.counters["hitboxes"] = static_cast<double>(game.collisions().hitboxCount());
  state.counters["contacts"] = static_cast<double>(game.collisions().contactCount());
  state.counters["tiles"] =
      static_cast<double>(game.provider->findChild<TileGenerationComponent>()->shownTileCount());
}
BENCHMARK(BM_FieldUpdate)->Name("field_update_ms")->Unit(benchmark::kMillisecond);

}  // namespace
