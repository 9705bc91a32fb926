#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "state/game_content.h"

namespace qm {

// The title: "Quillmont" above "Continue" (only when the slot played last holds a game),
// "New Game", "Load Game", "Options" and "Quit", which fade in. Continue loads that slot as the
// load page would; Quit ends the game at once (nothing is in play on the title to be lost).
class CoverMainPage final : public ui::Screen {
 public:
  CoverMainPage(std::function<void()> newGame, std::function<void()> loadGame,
                std::function<void()> options);
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The game Continue loads: the record in the slot the settings name as played last, once the
  // saves are open; nothing when there is no such slot or it is empty.
  std::optional<GameContent> continueRecord();

 private:
  std::function<void()> newGame_;
  std::function<void()> loadGame_;
  std::function<void()> options_;
  bool savesReady_ = false;
  // Dropped with the page, so an answer of the saves that comes later finds it gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  ui::AnimationController fade_{*this, std::chrono::milliseconds(500), ui::Curve::easeOut};
};

}  // namespace qm
