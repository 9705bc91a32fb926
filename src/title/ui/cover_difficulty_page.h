#pragma once

#include "platform/core/catalogue.h"
#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "state/enums.h"
#include "title/ui/cover_page.h"

namespace qm {

// The figures' words: a period in seconds, a number of zombies at once, a range of seconds.
inline constexpr const char* kEverySeconds = N_("every {seconds} s");
inline constexpr const char* kUpTo = N_("up to {count}");
inline constexpr const char* kEveryRange = N_("every {least}-{most} s");

// Chooses how hard the play-through is: "Simple", "Real" (the first choice) or "Tough", each
// heading a column of what it means in the field and overnight (field::DifficultyFigures).
// Each figure cell is keyed "<row>-<level>": zombies, crowd, ghosts, mosquitoes, explosions,
// recovery; simple, real, tough. The choices are keyed "difficulty-<level>".
class CoverDifficultyPage final : public ui::Screen {
 public:
  explicit CoverDifficultyPage(CoverActions actions);
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  Difficulty selected() const { return selected_; }

 private:
  // The choices over their figures, a row of labels on the left, the figures `figureSize` high.
  ui::WidgetPtr table(float labelWidth, float columnWidth, float figureSize, float rowHeight);

  CoverActions actions_;
  Difficulty selected_ = Difficulty::real;
  ui::AnimationController fade_{*this, std::chrono::milliseconds(500), ui::Curve::easeOut};
};

// The line under the difficulty table that says what the selection means.
std::string difficultyDescription(Difficulty difficulty);

}  // namespace qm
