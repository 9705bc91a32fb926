#pragma once

// The seam between the engine and the toolkit: a widget that shows a Game, hands it its size, the
// keys and drags of the window, and a ticker that steps it once a frame.
//
//   class FieldPage : public ui::Screen {
//     WidgetPtr build(BuildContext&) override { return stack({view_.widget(), overlays...}); }
//     MyGame game_;
//     engine::GameView view_{*this, game_};  // steps game_ from its first frame on
//   };

#include <SDL2/SDL_keycode.h>

#include <map>
#include <memory>

#include "platform/engine/game.h"
#include "platform/engine/keyboard_handler.h"
#include "platform/ui/animation.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/widget.h"

namespace qm::engine {

// The engine's code for an input of the toolkit (input_map.h): the walking actions are the four
// arrows the figure walks by, whatever keys or buttons they are bound to; any other input is held
// as its own code.
KeyCode gameKeyOf(SDL_Keycode key);

// Draws `game` on `canvas` with the game's view origin at `origin` (logical pixels).
void renderGame(Game& game, ui::Canvas& canvas, ui::Point origin);

// Shows `game` and advances it on every frame of the screen that owns it by the frame's time
// (capped by the ticker, and again by Game::advance, so a stalled window does not make the game
// race to catch up), which the game runs as fixed steps. Owned by that screen; the game must
// outlive it.
class GameView {
 public:
  GameView(ui::Screen& owner, Game& game);
  ~GameView();
  GameView(const GameView&) = delete;
  GameView& operator=(const GameView&) = delete;

  // The widget: fills the room it is given, reports that size to the game (the first report
  // loads it), draws it, and turns drags on it into the game's drags in view coordinates and the
  // keys of its layer into held keys.
  ui::WidgetPtr widget();

  // Stepping runs from construction until stop(); start() resumes it.
  void start();
  void stop();
  bool running() const;

 private:
  class PictureSizes;
  Game& game_;
  std::unique_ptr<PictureSizes> pictures_;
  ui::FrameTicker ticker_;
  // How many inputs hold each engine key down now (W and Up both hold arrowUp).
  std::map<KeyCode, int> pressed_;
};

}  // namespace qm::engine
