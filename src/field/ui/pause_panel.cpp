#include "field/ui/pause_panel.h"

#include <SDL2/SDL_keycode.h>

#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "title/ui/cover_widgets.h"

namespace qm {

namespace {

constexpr float kButtonWidth = 260;
constexpr float kQuestionWidth = 420;
const ui::Color kScrim = ui::colors::black.withAlpha(0.54f);

ui::WidgetPtr panelButton(const std::string& label, std::function<void()> onPressed) {
  return ui::keyed("pause-" + label,
                   ui::pixelButton(label, std::move(onPressed),
                                   {.fontSize = 22, .width = kButtonWidth, .height = 48}));
}

}  // namespace

bool isPauseKey(int key) {
  return key == SDLK_ESCAPE || key == SDLK_PAUSE;
}

std::string PausePanel::leaveCost(const GameContent& content) {
  std::int64_t blocks = 0;
  for (const auto& [index, count] : content.blocks) blocks += count;
  const std::string game = content.name ? *content.name + "'s game" : std::string("this game");
  return "Today's walk will be lost. Loading " + game +
         " later starts again on the morning of day " + std::to_string(content.day) +
         ", with savings of " + content.money.text() + " and " + std::to_string(blocks) +
         (blocks == 1 ? " block" : " blocks") + " at home.";
}

void PausePanel::resume() {
  // Hiding the panel destroys this screen: nothing of it is touched after.
  run_.game.hideOverlay(overlay::kPause);
}

ui::WidgetPtr PausePanel::choices() {
  return ui::column(
      {ui::text("Paused", {.family = "Destroy", .size = 48, .color = ui::colors::white}),
       ui::sizedBox({.height = 8}), panelButton("Resume", [this] { resume(); }),
       panelButton("Leave to title",
                   [this] {
                     askingToLeave_ = true;
                     markNeedsBuild();
                   })},
      {.size = ui::MainAxisSize::min, .spacing = 12});
}

ui::WidgetPtr PausePanel::leaveQuestion(ui::BuildContext& context) {
  GlobalBloc* global = &context.read<GlobalBloc>();
  const GlobalState& state = global->state();
  const std::string cost = state.gameContent ? leaveCost(*state.gameContent) : std::string();
  return ui::keyed(
      "pause-leave-question",
      ui::alertDialog({.title = "Leave to the title?",
                       .content = cost,
                       .actions = {{"Leave", [global] { global->add(global::Quit{}); }},
                                   {"Stay",
                                    [this] {
                                      askingToLeave_ = false;
                                      markNeedsBuild();
                                    }}},
                       .maxWidth = kQuestionWidth}));
}

ui::WidgetPtr PausePanel::build(ui::BuildContext& context) {
  ui::WidgetPtr content = askingToLeave_ ? leaveQuestion(context) : coverDimPanel(choices());
  // Escape and Start answer as "Resume" does, or take back the question to leave.
  ui::WidgetPtr keys =
      ui::keyboardListener({.onKeyDown =
                                [this](SDL_Keycode key, Uint16) {
                                  if (!isPauseKey(key)) return;
                                  if (askingToLeave_) {
                                    askingToLeave_ = false;
                                    markNeedsBuild();
                                  } else {
                                    resume();
                                  }
                                },
                            .claims = [](SDL_Keycode key) { return isPauseKey(key); }},
                           ui::center(ui::keyed("pause-panel", std::move(content))));
  // The panel is modal: nothing of the field below takes a tap or a key.
  return ui::gestureDetector({.onTap = [] {}, .modal = true},
                             ui::coloredBox(kScrim, std::move(keys)));
}

}  // namespace qm
