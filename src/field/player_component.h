#pragma once

#include <optional>
#include <vector>

#include "field/field_scale.h"
#include "field/game_state.h"
#include "platform/core/event_loop.h"
#include "platform/engine/keyboard_handler.h"
#include "platform/engine/sprite_animation_component.h"
#include "platform/engine/sprite_sheet.h"

namespace qm::field {

// The picture sheet of the worker: 96 × 96 frames; row 0 walks towards the viewer, row 1 away
// and row 2 sideways facing left.
inline constexpr const char* kPlayerSheet = "main_ch.png";
inline constexpr double kPlayerFrameSide = 96;

// The walking worker. The arrow keys and the drag control set his direction through GameBloc;
// every frame he walks, stays inside the playable area, reports his position and shows the
// picture of his direction. His speed falls with the load he carries and rises with the Shoe; a
// drop in health plays a short red flash with a burst of drops.
//
// His passive hitbox is found by the pickups, the portal and the hazards; he looks for nothing.
class PlayerComponent final : public engine::SpriteAnimationComponent,
                              public engine::KeyboardHandler {
 public:
  // How long the red tint of a hurt flash stays (wall-clock).
  static constexpr std::chrono::milliseconds kHurtTintTime{200};
  // Walking speed in pixels per second per unit of direction, before the screen ratio, with an
  // empty bag; each unit of weight carried takes off two.
  static constexpr double kUnloadedSpeed = 260;
  static constexpr double kSpeedLostPerWeight = 2;
  static constexpr double kShoeSpeedUp = 1.15;
  // A footstep sounds as he starts to walk and every 0.35 s of game time while he walks.
  static constexpr double kFootstepPeriod = 0.35;
  static constexpr const char* kFootstepSound = "footstep.mp3";
  static constexpr double kFootstepVolume = 0.35;
  // Every pose the worker shows at `scale`: standing and walking each way (the side mirrored
  // too).
  static std::vector<engine::SpriteDraw> poses(const FieldScale& scale,
                                               const engine::PictureInfo& pictures);

  PlayerComponent();

  // `speed` of the latest state.
  engine::Vec2 currentSpeed() const { return currentSpeed_; }
  // `currentSpeed` as it was in the previous frame.
  engine::Vec2 lastSpeed() const { return lastSpeed_; }
  // True while the picture is mirrored (walking right).
  bool flipped() const { return flipped_; }
  // `health` of the latest state seen.
  double lastHealth() const { return lastHealth_; }
  // Pixels per second per unit of speed, before scaling: 100 until the first new state after
  // mounting sets it from the load.
  double speedFactor() const { return speedFactor_; }
  // Whether the player owns the Shoe, taken on mounting.
  bool hasShoe() const { return hasShoe_; }

  // The six animations; each is made from the sheet at its first use.
  const engine::SpriteAnimation& frontAnimation();
  const engine::SpriteAnimation& backAnimation();
  const engine::SpriteAnimation& sideAnimation();
  const engine::SpriteAnimation& idlefrontAnimation();
  const engine::SpriteAnimation& idlebackAnimation();
  const engine::SpriteAnimation& idlesideAnimation();

  // Undoes the mirroring.
  void flipback();
  // The tile size of the field world.
  double tileSize() const;

  void onLoad() override;
  void onMount() override;
  void onRemove() override;
  void update(double dt) override;
  // The arrows held set the direction: up, then down, then left, then right, the last one
  // winning, so keys never walk diagonally. Letting go of the last arrow stops, whatever other
  // keys are held; keys that are not arrows change nothing (a walk by the stick goes on).
  void onKeyEvent(const engine::KeyEvent& event, const engine::KeySet& held) override;

 private:
  enum class Row { front = 0, back = 1, side = 2 };
  struct Animations {
    std::optional<engine::SpriteAnimation> walk[3];
    std::optional<engine::SpriteAnimation> idle[3];
  };

  const engine::SpriteAnimation& walking(Row row);
  const engine::SpriteAnimation& standing(Row row);
  void onState(const GameState& state);
  // A red tint for 200 ms and 20 red drops bursting from the figure's centre.
  void playHurtFlash();
  void sendMove(engine::Vec2 direction);
  // Plays `animation` (one of the six) unless it is playing already.
  void show(const engine::SpriteAnimation& animation);

  // The visit's scale (QuillmontGame::scale), taken while loading.
  FieldScale scale_;
  engine::Vec2 currentSpeed_{};
  engine::Vec2 lastSpeed_{};
  bool flipped_ = false;
  double lastHealth_ = 1.0;
  double speedFactor_ = 100;
  bool hasShoe_ = false;
  // Game time walked since the last footstep; a full period while standing, so the first step
  // of a walk sounds at once.
  double sinceFootstep_ = kFootstepPeriod;
  engine::SpriteSheet spriteSheet_{"", {kPlayerFrameSide, kPlayerFrameSide}, {}};
  Animations animations_;
  // One of the figure's own animations_, which live as long as it does; null before the first.
  const engine::SpriteAnimation* shown_ = nullptr;
  std::vector<Timer> tintTimers_;
};

}  // namespace qm::field
