#include "field/quillmont_game.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

#include "field/building_block_component.h"
#include "field/control_component.h"
#include "field/draws.h"
#include "field/field_pictures.h"
#include "field/indicator_manager.h"
#include "field/player_component.h"
#include "field/tile_component.h"
#include "field/tile_generation_component.h"
#include "tower/building_block.h"

namespace qm::field {

namespace {

// How many pieces of trash every visit scatters over the field.
constexpr int kTrashCount = 40;
// Every visit places 3 blocks, or 4 on an even chance.
constexpr int kFewestBlocks = 3;

}  // namespace

QuillmontGame::QuillmontGame(GameBloc& gameBloc, FieldMusic& music, FieldPieces pieces,
                             Random& random, EventLoop& loop, FieldSounds& sounds)
    : gameBloc_(gameBloc),
      music_(music),
      pieces_(withStandIns(std::move(pieces))),
      random_(random),
      loop_(loop),
      sounds_(sounds) {}

QuillmontGame::~QuillmontGame() {
  // The components hold references into this world; they go while it is still whole.
  destroyTree();
  music_.stop();
}

void QuillmontGame::fixTileSize() {
  const engine::Vec2 view = camera().viewportSize();
  // Set once: a resized window shows more or fewer tiles of the same size.
  if (!tileSizeReady_) tileSize_ = std::min(view.x, view.y) / kTilesOnShortSide;
  assert(tileSize_ > 0 && "the field needs a view of a positive size before it loads");
  setCameraLimits(view.x, view.y);
  tileSizeReady_ = true;
}

void QuillmontGame::setCameraLimits(double width, double height) {
  const double side = playableSide();
  camera().setCenterLimits(
      engine::Rect::fromLTRB(width / 2, height / 2, side - width / 2, side - height / 2));
}

void QuillmontGame::onGameResize(engine::Vec2 size) {
  // The first size is the one the world loads with (the engine tells it just before onLoad);
  // later ones leave the scale as it is, as they leave the tile size.
  if (!scale_) {
    scale_ = FieldScale::forView(size);
    trashKinds_ = availableTrashs(*scale_);
  }
  if (tileSizeReady_) setCameraLimits(size.x, size.y);
}

const FieldScale& QuillmontGame::scale() const {
  assert(scale_ && "the field's scale is known once the world has its size");
  return *scale_;
}

const std::vector<Trash>& QuillmontGame::trashKinds() const {
  assert(scale_ && "the trash catalogue is made once the world has its size");
  return trashKinds_;
}

void QuillmontGame::onLoad() {
  // Every picture of the field is decoded now, while it loads, not when its piece first shows.
  for (const char* own : {kTileSheet, kPlayerSheet}) pictures().pictureSize(fieldImage(own));
  for (const std::string& picture : pieces_.pictures) pictures().pictureSize(fieldImage(picture));
  fixTileSize();
  // Every pose of the worker and the pieces is made before the field first shows.
  prepareSprites(PlayerComponent::poses(scale(), pictures()));
  if (pieces_.poses) prepareSprites(pieces_.poses(scale(), pictures()));
  auto player = std::make_unique<PlayerComponent>();
  player_ = engine::ComponentHandle(*player);
  setCameraLimits(size().x, camera().viewportSize().y);
  auto portal = pieces_.portal();

  const double side = playableSide();
  const int blockCount = kFewestBlocks + uniformBelow(random_, 2);
  const int shapes = static_cast<int>(availableBlocks().size());
  std::vector<std::unique_ptr<engine::PositionComponent>> blocks;
  std::vector<engine::PositionComponent*> targets = {portal.get()};
  for (int i = 0; i < blockCount; ++i) {
    const int index = uniformBelow(random_, shapes);
    const double x = uniformUnit(random_) * side;
    const double y = uniformUnit(random_) * side;
    blocks.push_back(pieces_.block(index, {x, y}));
    targets.push_back(blocks.back().get());
  }
  auto indicators = pieces_.indicatorManager(std::move(targets));
  indicatorManager_ = engine::ComponentHandle(*indicators);

  auto tiles = std::make_unique<TileGenerationComponent>();
  tiles_ = engine::ComponentHandle(*tiles);
  auto spawner = pieces_.spawner();
  auto control = std::make_unique<ControlComponent>();
  auto deathWatcher = pieces_.deathWatcher();

  std::vector<std::unique_ptr<engine::PositionComponent>> trash;
  for (int i = 0; i < kTrashCount; ++i) {
    const double x = uniformUnit(random_) * side;
    const double y = uniformUnit(random_) * side;
    trash.push_back(pieces_.trash({x, y}));
  }

  auto field = std::make_unique<GameBlocProvider>(gameBloc_);
  field->add(std::move(player));
  field->add(std::move(tiles));
  field->add(std::move(spawner));
  field->add(std::move(control));
  field->add(std::move(deathWatcher));
  field->add(std::move(portal));
  field->add(std::move(indicators));
  for (auto& block : blocks) field->add(std::move(block));
  for (auto& piece : trash) field->add(std::move(piece));
  provider_ = engine::ComponentHandle(world().add(std::move(field)));

  music_.start(kFieldMusicFile, kFieldMusicVolume);
}

void QuillmontGame::afterStep() {
  loop_.drainMicrotasks();
}

IndicatorManager* QuillmontGame::indicators() const {
  return dynamic_cast<IndicatorManager*>(indicatorManager_.get());
}

bool QuillmontGame::coversView() const {
  const TileGenerationComponent* tiles = tiles_.get();
  return tiles && tiles->coversView();
}

engine::PositionComponent& QuillmontGame::dropBlock(int blockIndex) {
  GameBlocProvider* field = provider_.get();
  assert(field && "a block can be dropped only into a field that has loaded");
  // Up and to the left of the player by v196. Where that would put part of the block's box
  // outside the playable area (the player near the top or left edge), it goes as far down or to
  // the right instead: the block lies whole where the worker can walk, and clear of him, so he
  // does not pick it straight up again.
  const engine::Vec2 player = gameBloc_.state().position;
  const engine::Vec2 offset = scale().v196();
  const double half = kBlockCellsPerSide * scale().v64().x / 2;
  const double side = playableSide();
  auto place = [&](double p, double d) {
    const double at = p - d < half ? p + d : p - d;
    return std::clamp(at, half, side - half);
  };
  const engine::Vec2 at{place(player.x, offset.x), place(player.y, offset.y)};
  auto& block = field->add(pieces_.block(blockIndex, at));
  if (IndicatorManager* arrows = indicators()) {
    auto* target = dynamic_cast<Indicatable*>(&block);
    assert(target && "the real arrow manager needs real blocks");
    arrows->addTarget(*target);
  }
  return block;
}

QuillmontGame& fieldGame(const engine::Component& component) {
  auto* game = dynamic_cast<QuillmontGame*>(component.findGame());
  assert(game && "a field component asked for the field world outside one");
  return *game;
}

}  // namespace qm::field
