#pragma once

#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "state/enums.h"
#include "title/ui/cover_page.h"

namespace qm {

// Chooses how hard the play-through is: "Simple", "Real" (the first choice) or "Tough".
class CoverDifficultyPage final : public ui::Screen {
 public:
  explicit CoverDifficultyPage(CoverActions actions);
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  Difficulty selected() const { return selected_; }

 private:
  CoverActions actions_;
  Difficulty selected_ = Difficulty::real;
  ui::AnimationController fade_{*this, std::chrono::milliseconds(500), ui::Curve::easeOut};
};

// The line under the difficulty buttons that says what the selection means.
const char* difficultyDescription(Difficulty difficulty);

}  // namespace qm
