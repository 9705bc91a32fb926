#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "field/control_component.h"
#include "field/field_sounds.h"
#include "field/game_bloc.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"
#include "field/tile_generation_component.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/engine/picture_info.h"
#include "platform/engine/recording_target.h"

namespace qm::engine {
// Failures print vectors as (x, y).
inline void PrintTo(Vec2 v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace qm::engine

namespace qm::field {

inline void PrintTo(const GameState& state, std::ostream* os) {
  *os << state.toString();
}

// Remembers what the field asked of its music.
class RecordingMusic final : public FieldMusic {
 public:
  void start(const std::string& file, double volume) override {
    calls.push_back("start " + file + " " + std::to_string(volume));
  }
  void stop() override { calls.push_back("stop"); }
  std::vector<std::string> calls;
};

// Remembers the sounds the field played, as "zombie.mp3 0.10".
class RecordingSounds final : public FieldSounds {
 public:
  void play(const std::string& name, double volume) override {
    char text[16];
    std::snprintf(text, sizeof text, " %.2f", volume);
    calls.push_back(name + text);
  }
  std::vector<std::string> calls;
};

// The pictures the field draws, with the frame grids it cuts them into: the ground sheet holds the
// unused frame 0 and the five tile kinds; the worker walks in eight frames per row; the portal
// turns in eight frames; the zombie walks in row 1 (eight frames) and bites in row 2 (three); the
// mosquito flaps in seven and the explosion bursts in twelve.
inline engine::FixedPictureInfo fieldPictures() {
  return {
      {"assets/images/tile.png", {96, 16}},      {"assets/images/main_ch.png", {768, 288}},
      {"assets/images/portal.png", {512, 64}},   {"assets/images/arrow.png", {64, 64}},
      {"assets/images/block.png", {128, 128}},   {"assets/images/wood.png", {32, 32}},
      {"assets/images/bag.png", {32, 32}},       {"assets/images/bottle.png", {32, 32}},
      {"assets/images/can.png", {32, 32}},       {"assets/images/zombie.png", {256, 96}},
      {"assets/images/mosquito.png", {448, 64}}, {"assets/images/explosion.png", {768, 64}},
      {"assets/images/ghost.png", {64, 64}},
  };
}

// fieldPictures(), noting every picture the field asks about.
class RecordingPictures final : public engine::PictureInfo {
 public:
  std::optional<engine::Vec2> pictureSize(const std::string& path) const override {
    asked.insert(path);
    return sizes_.pictureSize(path);
  }
  mutable std::set<std::string> asked;

 private:
  engine::FixedPictureInfo sizes_ = fieldPictures();
};

// One field visit run headless: a QuillmontGame on a manual frame loop. Each frame steps the game
// by 1/60 s and then lets the run loop's clock move on by as much, so state-holder events and
// wall-clock delays run between frames as they do in the window.
class FieldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  ~FieldTest() override { game_.reset(); }

  // Opens the field on a view of `view` with the visit's first state (a new play-through unless
  // given) and runs a first frame of no length: the world loads and mounts, and the clock has not
  // moved yet.
  void open(engine::Vec2 view, std::optional<GameState> state = std::nullopt,
            FieldPieces pieces = {}) {
    game_.reset();  // an earlier visit goes before its state holder
    bloc_ = std::make_unique<GameBloc>(
        state.value_or(GameState::forVisit(GameContent("Job"), view)), loop_);
    game_ =
        std::make_unique<QuillmontGame>(*bloc_, music_, std::move(pieces), random_, loop_, sounds_);
    game_->setPictureInfo(pictures_);
    game_->resize(view);
    game_->step(0);
    settle();
  }
  // Opens the field and runs one frame, in which the ground's first window appears (10 ms after
  // mounting).
  void openAndSettle(engine::Vec2 view, std::optional<GameState> state = std::nullopt) {
    open(view, std::move(state));
    step();
  }

  // Runs `frames` frames.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      game_->step(kFrame);
      loop_.pump(clock_, kFrameDuration);
    }
  }
  // Runs what the last input queued (state-holder events), without a frame.
  void settle() { loop_.runDue(); }
  // Moves the wall clock on without a frame (the field paused by a dialog, say).
  void wait(Duration by) { loop_.pump(clock_, by); }

  void press(engine::KeyCode key) {
    game_->keyDown(key);
    settle();
  }
  void release(engine::KeyCode key) {
    game_->keyUp(key);
    settle();
  }
  void send(GameEvent event) {
    bloc_->add(std::move(event));
    settle();
  }

  engine::RecordingTarget render() {
    engine::RecordingTarget target;
    game_->render(target);
    return target;
  }

  QuillmontGame& game() { return *game_; }
  GameBloc& bloc() { return *bloc_; }
  const GameState& state() { return bloc_->state(); }
  PlayerComponent& player() { return *game_->player(); }
  TileGenerationComponent& tiles() {
    return *game_->provider()->findChild<TileGenerationComponent>();
  }
  ControlComponent& control() { return *game_->provider()->findChild<ControlComponent>(); }
  const RecordingMusic& music() const { return music_; }
  const RecordingSounds& sounds() const { return sounds_; }
  // The wall clock, which moves by a frame's time after every frame.
  Duration now() const { return clock_.now(); }
  void closeField() { game_.reset(); }
  // Every picture the field has asked about so far.
  const std::set<std::string>& picturesAsked() const { return pictures_.asked; }

  Random random_{20260321};

 private:
  static constexpr Duration kFrameDuration =
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kFrame));

  ManualClock clock_;
  EventLoop loop_{clock_};
  RecordingPictures pictures_;
  RecordingMusic music_;
  RecordingSounds sounds_;
  std::unique_ptr<GameBloc> bloc_;
  std::unique_ptr<QuillmontGame> game_;
};

}  // namespace qm::field
