#pragma once

#include <cassert>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/camera_component.h"
#include "platform/engine/collision_detection.h"
#include "platform/engine/component.h"
#include "platform/engine/drag_handler.h"
#include "platform/engine/keyboard_handler.h"
#include "platform/engine/picture_info.h"
#include "platform/engine/render_target.h"
#include "platform/engine/world.h"

namespace qm::engine {

// The root of a game's tree, with a world and a camera (its first two children), and everything
// that reaches the tree from outside: frames, drawing, size, keys, drags, overlays and pausing.
//
// One step, step(dt): the adds and removals queued since the last step are applied; unless the
// game is paused, the tree updates with dt and a collision pass runs; then the adds and removals
// queued during the step are applied. Components join (onLoad the first time, onMount) and leave
// (onRemove, then destruction) only at those two points, never in the middle of a walk.
//
// A window hands its frames' times to advance(), which turns them into fixed steps of
// kStepSeconds: whatever the display's rate, the world moves in the same steps, so a rule counted
// in updates means the same time everywhere and a seeded game plays the same. The time left over
// is owed to the next frame; a long frame (a stalled window) runs at most kMaxStepsPerAdvance
// steps and drops the rest, so the game slows down rather than spiralling into ever longer
// frames.
//
// The game loads (its own onLoad, then its children) in its first step or advance; give it its
// size first.
class Game : public Component {
 public:
  // The length of one step of game time.
  static constexpr double kStepSeconds = 1.0 / 60;
  // The most steps one advance runs (100 ms of game time).
  static constexpr int kMaxStepsPerAdvance = 6;
  // A step runs once the time owed comes this close to a whole step: frames at the step's own
  // rate that arrive a little early still get their one step each, rather than none and then
  // two. What is run early is owed back, so no time is made or lost.
  static constexpr double kStepSlackSeconds = kStepSeconds / 8;

  Game();
  ~Game() override;

  // Runs one step with `dt` seconds of game time (ignored while paused).
  void step(double dt);
  // Hands the game `seconds` of time, a frame's: runs as many steps of kStepSeconds as the time
  // owed allows (at most kMaxStepsPerAdvance; the rest is dropped), calling afterStep() after
  // each; with no step due, only applies the tree's changes. While paused nothing is owed.
  // Returns the number of steps run.
  int advance(double seconds);
  // Draws the whole game: its own children in order, with the world through the camera and the
  // viewport layer above it.
  void render(RenderTarget& target) final;
  // Sprites the world will draw, placed in world coordinates at the sizes they will have (every
  // pose of its pieces): the next render makes them ready through the camera's zoom
  // (RenderTarget::prepareSprite) before drawing anything, so that none is made in the middle
  // of play when its piece first shows. Where they lie does not matter.
  void prepareSprites(std::vector<SpriteDraw> sprites);

  // Sets the view size; every mounted component hears onGameResize, the root first.
  void resize(Vec2 size);
  Vec2 size() const { return size_; }
  bool hasSize() const { return hasSize_; }

  // Pausing is a flag, not a count: pause twice and one resume runs the game again.
  // How fast game time runs against the frames' time: 1 as made; 0.6 hands the steps 60 % of
  // each frame's time (the steps stay kStepSeconds long, so the rules mean the same).
  void setSpeed(double speed) {
    assert(speed > 0 && speed <= 1 && "Game::setSpeed: a speed within (0, 1]");
    speed_ = speed;
  }
  double speed() const { return speed_; }
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool paused() const { return paused_; }
  // Game time so far: the sum of the times of the steps that were not paused.
  double elapsed() const { return elapsed_; }

  World& world() const { return *world_; }
  CameraComponent& camera() const { return *camera_; }
  CollisionDetection& collisions() { return collisions_; }

  // Keys. Each press or release updates the held set and then goes to every KeyboardHandler.
  void keyDown(KeyCode key);
  void keyUp(KeyCode key);
  const KeySet& keysHeld() const { return held_; }
  // Releases every held key, one event each (when the window loses the keyboard focus).
  void releaseAllKeys();

  // Drags, in view coordinates. A drag that starts where no DragHandler is goes nowhere.
  void dragStart(Vec2 viewPoint);
  void dragUpdate(Vec2 viewPoint);
  void dragEnd();
  void dragCancel();
  // The component receiving the current drag, if any.
  Component* dragTarget() const { return dragTarget_.get(); }

  // Named overlays drawn over the game's view, in the order shown (the last on top). Showing one
  // that is shown, or hiding one that is not, changes nothing and calls nobody.
  void showOverlay(const std::string& name);
  void hideOverlay(const std::string& name);
  bool isOverlayShown(const std::string& name) const;
  const std::vector<std::string>& activeOverlays() const { return overlays_; }
  // Called after every change of the overlay list (one listener; the game view sets it).
  void setOverlayListener(std::function<void()> listener) {
    overlayListener_ = std::move(listener);
  }

  // Where picture sizes come from (the game view sets it to its image cache). A picture that is
  // not found is reported once on stderr; the game goes on without it.
  void setPictureInfo(const PictureInfo& pictures) { pictures_.source = &pictures; }
  const PictureInfo& pictures() const { return pictures_; }

  // True when what the game draws covers its whole view with opaque pixels; otherwise the view
  // shows a background wherever the game draws nothing.
  virtual bool coversView() const { return false; }

  // True while the game walks its tree (update, collisions, drawing, resize, input). The tree's
  // child lists cannot be changed directly then.
  bool walking() const { return walkDepth_ > 0; }

 protected:
  // Called by advance() after each step it runs, before the next: a game whose components talk
  // through queued events runs them here, so that each step sees what the step before it sent
  // whether a frame held one step or several.
  virtual void afterStep() {}

  // Destroys every component now, without onRemove calls. A game subclass whose components use
  // the subclass's own members calls this in its destructor, while those members still exist.
  void destroyTree();

 private:
  friend class Component;

  // Guards a walk of the tree; walks do not nest.
  class Walk {
   public:
    explicit Walk(Game& game);
    ~Walk() { --game_.walkDepth_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    Game& game_;
  };

  class LoggingPictures final : public PictureInfo {
   public:
    std::optional<Vec2> pictureSize(const std::string& path) const override;
    const PictureInfo* source = nullptr;

   private:
    mutable std::set<std::string> reported_;
  };

  using Visitor = std::function<void(Component&, bool inWorld)>;

  void checkNotWalking() const;
  void applyChanges();
  void applyChangesOf(Component& component);
  void queueChanges(Component& component);
  void mountSubtree(Component& component);
  void unmountSubtree(Component& component);
  void resizeTree(Component& component);
  // Visits every component that takes part, in drawing order, saying whether it lives in the
  // world (world coordinates) or not (view coordinates).
  void visitInDrawOrder(Component& component, bool inWorld, const Visitor& visit);
  void sendKey(const KeyEvent& event);
  // The drag target's view of a point in view coordinates.
  DragEvent dragEventAt(Vec2 viewPoint) const;
  void finishDrag(void (DragHandler::*call)(const DragEvent&));
  void overlaysChanged();

  World* world_ = nullptr;
  CameraComponent* camera_ = nullptr;
  std::vector<SpriteDraw> toPrepare_;
  CollisionDetection collisions_;
  std::vector<ComponentHandle<Component>> changed_;
  Vec2 size_{};
  bool hasSize_ = false;
  bool paused_ = false;
  double speed_ = 1;
  double elapsed_ = 0;
  // Time handed to advance() and not yet run as steps; a little below zero after a step run
  // early (kStepSlackSeconds).
  double owed_ = 0;
  int walkDepth_ = 0;
  KeySet held_;
  ComponentHandle<Component> dragTarget_;
  bool dragTargetInWorld_ = false;
  Vec2 lastDragPoint_{};
  std::vector<std::string> overlays_;
  std::function<void()> overlayListener_;
  LoggingPictures pictures_;
};

}  // namespace qm::engine
