#pragma once

#include <map>
#include <memory>
#include <string>

#include "field/field_music.h"
#include "field/field_pieces.h"
#include "field/field_sounds.h"
#include "field/game_bloc.h"
#include "field/quillmont_game.h"
#include "platform/engine/view/game_view.h"
#include "platform/ui/screen.h"
#include "state/settings.h"

namespace qm {

// The screen of the field stage: one visit to the garbage mountain. It makes the visit's GameBloc
// from the play-through and the field world with it, shows the world in a game view that fills
// the window, and draws the world's named overlays above it in the order shown ("HealthBar"
// always, "Tutorial" while the field's tutorial is not done). The visit ends when an overlay
// sends GlobalBloc an event that changes the stage: the router then drops this screen, with the
// world, its music and the GameBloc.
//
// The world makes its pieces with the game's own factories (portal, blocks, arrows, hazards,
// trash), or with `pieces` in tests (stand-ins where a factory is empty).
//
// The screen alone decides whether the field runs: it is paused whenever a dialog covers it (the
// tutorial after its first moment, the leave question, the bag, the summary, the dead screen, the
// pause panel), however those were opened and closed in between, and runs otherwise. Escape or
// the gamepad's Start shows the pause panel when nothing covers the field, and so does the window
// going to the background, so the field never runs on while the player cannot act: it waits for
// the player's answer when the window comes back.
class FieldGamePage final : public ui::Screen {
 public:
  FieldGamePage();
  explicit FieldGamePage(field::FieldPieces pieces);
  ~FieldGamePage() override;

  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;
  // In the background the field shows the pause panel (the host has already let go of the keys,
  // and the audio service pauses the music).
  void appFocusChanged(ui::AppFocus focus) override;

  // How long the tutorial lets the field run before it covers it.
  static constexpr Duration kTutorialRunsFor = std::chrono::milliseconds(200);

  // True while a dialog covers the field: the field is then paused.
  bool covered() const;

  // For tests: the world and the visit's state holder, once the screen is mounted.
  field::QuillmontGame& game() const { return *game_; }
  field::GameBloc& bloc() const { return *bloc_; }
  // For tests: the screen of a shown overlay, or null.
  ui::Screen* overlayScreen(const std::string& key) const;

 private:
  // Makes the screens of newly shown overlays and drops those of hidden ones.
  void syncOverlays();
  // Pauses the field while a dialog covers it and resumes it otherwise.
  void applyPause();
  // Shows the pause panel, unless another dialog covers the field.
  void offerPause();
  // The world's speed and the damage the worker takes follow the assist of `settings`.
  void applyAssist(const Settings& settings);

  field::FieldPieces pieces_;
  std::unique_ptr<field::FieldMusic> audio_;  // the music and the sounds of the visit
  std::unique_ptr<field::GameBloc> bloc_;
  std::unique_ptr<field::QuillmontGame> game_;
  std::unique_ptr<engine::GameView> view_;
  std::map<std::string, std::unique_ptr<ui::Screen>> overlays_;
  // Set once the tutorial has let the field run for its first moment.
  bool tutorialCovers_ = false;
  Subscription followSettings_;
};

}  // namespace qm
