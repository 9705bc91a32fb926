#pragma once

#include <functional>

#include "platform/ui/animation.h"
#include "platform/ui/screen.h"

namespace qm {

// The title: "Quillmont" above "New Game", "Load Game" and "Options", which fade in.
class CoverMainPage final : public ui::Screen {
 public:
  CoverMainPage(std::function<void()> newGame, std::function<void()> loadGame,
                std::function<void()> options);
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  std::function<void()> newGame_;
  std::function<void()> loadGame_;
  std::function<void()> options_;
  ui::AnimationController fade_{*this, std::chrono::milliseconds(500), ui::Curve::easeOut};
};

}  // namespace qm
