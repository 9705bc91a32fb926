#pragma once

#include <optional>
#include <vector>

#include "field/field_music.h"
#include "field/field_pieces.h"
#include "field/field_scale.h"
#include "field/field_size.h"
#include "field/field_sounds.h"
#include "field/game_bloc.h"
#include "field/game_bloc_provider.h"
#include "field/trash.h"
#include "platform/core/event_loop.h"
#include "platform/core/random.h"
#include "platform/engine/game.h"

namespace qm::field {

class IndicatorManager;
class PlayerComponent;
class TileGenerationComponent;

// The game world of one field visit: the generated ground, the player, the drag control, the
// portal, the building blocks and trash, the direction arrows, the hazard spawner and the death
// watcher, all under one provider that offers the visit's GameBloc.
//
// It fixes the field's unit of length, the tile size (the shorter side of the view / 8, taken
// once while loading), the playable area (0 to 35 tiles on both axes, which the camera never
// looks past) and plays the field's music from loading until it is destroyed.
//
// The field screen makes one per visit and drives it like any engine game: resize with the view
// size, then step every frame; keys, drags, overlays and pause go through the engine's calls.
class QuillmontGame final : public engine::Game {
 public:
  // Nothing loads before the first step; give the world its size (not empty) first. `gameBloc`,
  // `music`, `loop` and `sounds` must outlive the world. The pieces' empty factories give
  // stand-ins (standardPieces() has the real ones). The hazards play their sounds on `sounds`.
  QuillmontGame(GameBloc& gameBloc, FieldMusic& music, FieldPieces pieces = {},
                Random& random = defaultRandom(), EventLoop& loop = EventLoop::current(),
                FieldSounds& sounds = silentSounds());
  // Stops the field music.
  ~QuillmontGame() override;

  GameBloc& gameBloc() const { return gameBloc_; }
  // The parent of every field component; null until the world has loaded. The bag's drop adds
  // new blocks under it (dropBlock).
  GameBlocProvider* provider() const { return provider_.get(); }
  // The direction-arrow manager, whatever made it; null until the world has loaded.
  engine::Component* indicatorManager() const { return indicatorManager_.get(); }
  // The arrow manager when it is the real one, else null (a stand-in, or not loaded yet).
  IndicatorManager* indicators() const;
  // The player; null until the world has loaded.
  PlayerComponent* player() const { return player_.get(); }

  // Edge length of one ground tile in logical pixels; set once, while loading.
  double tileSize() const { return tileSize_; }
  // True once the tile size and the first camera limits are set.
  bool tileSizeReady() const { return tileSizeReady_; }
  // Fixes the tile size from the view (only the first time: it never changes afterwards) and
  // sets the camera limits.
  void fixTileSize();
  // The side of the playable area: 35 tiles.
  double playableSide() const { return kPlayableTiles * tileSize_; }

  // The world point at the centre of the view.
  engine::Vec2 camPosition() const { return camera().position(); }
  // The ground's tiles cover the whole view (see TileGenerationComponent::coversView).
  bool coversView() const override;
  // The size of the view in logical pixels.
  engine::Vec2 viewSize() const { return camera().viewportSize(); }

  // The visit's scale, taken from the view when the world first gets its size (just before it
  // loads) and kept for the whole visit: every size and speed of the field's pieces comes from
  // it. Asked for before that, it is a programming error.
  const FieldScale& scale() const;
  // The visit's trash catalogue, sized at its scale; made with the scale.
  const std::vector<Trash>& trashKinds() const;
  // The band at the top of the view that the screen's overlays cover (the health bar and the bag
  // button), in logical pixels: the direction arrows stay below it. 0 until the screen sets it.
  double coveredTop() const { return coveredTop_; }
  void setCoveredTop(double pixels) { coveredTop_ = pixels; }

  Random& random() const { return random_; }
  // The run loop of the wall-clock delays of the field's components.
  EventLoop& loop() const { return loop_; }
  // Where the hazards play their sounds.
  FieldSounds& sounds() const { return sounds_; }

  // The bag's drop of a building block: puts a new block of shape `blockIndex` (a key of
  // availableBlocks) into the field up and to the left of the player (his position in the
  // current state minus v196; near the top or left edge, down or to the right by as much, so
  // that its whole box lies in the playable area), beside the other pickups, and adds it to the
  // arrow manager's targets. The world must have loaded. Returns the block.
  engine::PositionComponent& dropBlock(int blockIndex);

  // Builds the world, in this order: the player, the tile layer, the hazard spawner, the control,
  // the death watcher, the portal, the arrow manager, 3 or 4 blocks and 40 pieces of trash, all
  // under the provider; then starts the music.
  void onLoad() override;
  // The first size fixes the visit's scale; the camera limits follow every size once the tile
  // size is known (the tile size and the scale never change).
  void onGameResize(engine::Vec2 size) override;

 protected:
  // Between two steps of one frame, GameBloc handles what the first sent (the player's position,
  // damage, picks) and its listeners hear it, as they would between frames: the zombies aim at
  // where the player is, a death pauses the world at once, and the hurt flash draws its random
  // numbers before the next step's spawns do, at any display rate.
  void afterStep() override;

 private:
  // Keeps the camera's centre half a view inside the playable area.
  void setCameraLimits(double width, double height);

  GameBloc& gameBloc_;
  FieldMusic& music_;
  FieldPieces pieces_;
  Random& random_;
  EventLoop& loop_;
  FieldSounds& sounds_;
  // Parts of this world's own tree, held by handles all the same: each is null once it has gone.
  engine::ComponentHandle<GameBlocProvider> provider_;
  engine::ComponentHandle<engine::Component> indicatorManager_;
  engine::ComponentHandle<PlayerComponent> player_;
  engine::ComponentHandle<TileGenerationComponent> tiles_;
  std::optional<FieldScale> scale_;
  std::vector<Trash> trashKinds_;
  double tileSize_ = 0;
  bool tileSizeReady_ = false;
  double coveredTop_ = 0;
};

// The field world `component` is mounted in, which must be one.
QuillmontGame& fieldGame(const engine::Component& component);

}  // namespace qm::field
