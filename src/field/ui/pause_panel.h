#pragma once

#include <string>

#include "field/ui/field_run.h"
#include "platform/ui/screen.h"

namespace qm {

// The field's "Pause" overlay: a dim panel over the stopped field with Resume, Options, Controls
// and Leave to title. Escape or the gamepad's Start (the Pause key) resumes, as Resume does.
// Leave to title asks once, saying what the slot will hold when it is loaded again (the morning
// of this day: nothing of today's walk is kept), then quits the play-through to the title
// without writing anything.
class PausePanel final : public ui::Screen {
 public:
  explicit PausePanel(FieldRun run) : run_(run) {}
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The question's text for the play-through `content`: what loading its slot will bring back.
  static std::string leaveCost(const GameContent& content);

 private:
  void resume();
  ui::WidgetPtr question(ui::BuildContext& context);

  FieldRun run_;
  // Which question the panel asks in place of its menu, if any: Leave to title or Quit game.
  enum class Asking { nothing, leave, quit };
  Asking asking_ = Asking::nothing;
};

}  // namespace qm
