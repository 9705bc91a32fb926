/*
 * Shows the pause overlay with one of three contents: the menu, the question before leaving to the
 * title, or the question before quitting the game. asking_ decides which; the handlers that change
 * it also call markNeedsBuild(), so that build() chooses again. Resuming hides the overlay,
 * leaving sends a Quit event to the global bloc, and quitting goes to the host instead.
 */
#include "field/ui/pause_panel.h"

#include <SDL2/SDL_keycode.h>

#include "platform/core/catalogue.h"
#include "platform/ui/decoration.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture.h"
#include "platform/ui/host.h"
#include "platform/ui/layout.h"
#include "state/global_bloc.h"
#include "title/ui/game_menu.h"

namespace qm {

namespace {

constexpr float kQuestionWidth = 420;
const ui::Color kScrim = ui::colors::black.withAlpha(0.54f);

}  // namespace

std::string PausePanel::leaveCost(const GameContent& content) {
  std::int64_t blocks = 0;
  // Each entry pairs a block index with a count, so the counts are added up, not the entries: two
  // of one kind and one of another make 3.
  for (const auto& [index, count] : content.blocks) blocks += count;
  // trn() picks the singular or plural sentence by this number; the cast relies on the total not
  // being negative.
  const auto n = static_cast<std::uint64_t>(blocks);
  // TRANSLATORS: {name} is the player's name, {day} a day number, {savings} an amount such as
  // "$4.30" and {n} the building blocks kept at home.
  const std::string cost =
      content.name
          ? trn("Today's walk will be lost. Loading {name}'s game later starts again on the "
                "morning of day {day}, with savings of {savings} and {n} block at home.",
                "Today's walk will be lost. Loading {name}'s game later starts again on the "
                "morning of day {day}, with savings of {savings} and {n} blocks at home.",
                n)
          : trn("Today's walk will be lost. Loading this game later starts again on the morning "
                "of day {day}, with savings of {savings} and {n} block at home.",
                "Today's walk will be lost. Loading this game later starts again on the morning "
                "of day {day}, with savings of {savings} and {n} blocks at home.",
                n);
  // With no name the sentence chosen above has no {name}, so the empty fallback is not shown.
  return fmt(cost, {{"name", content.name.value_or("")},
                    {"day", std::to_string(content.day)},
                    {"savings", content.money.text()},
                    {"n", std::to_string(blocks)}});
}

void PausePanel::resume() {
  // Hiding the panel destroys this screen: nothing of it is touched after.
  run_.game.hideOverlay(overlay::kPause);
}

ui::WidgetPtr PausePanel::question(ui::BuildContext& context) {
  // Held as a pointer so that the "Leave" handler can copy it and does not depend on this call's
  // locals when it is pressed later.
  GlobalBloc* global = &context.read<GlobalBloc>();
  const GlobalState& state = global->state();
  const std::string cost = state.gameContent ? leaveCost(*state.gameContent) : std::string();
  // "Stay" goes back to the menu and leaves the field paused; it does not resume.
  const auto stay = [this] {
    asking_ = Asking::nothing;
    markNeedsBuild();
  };
  if (asking_ == Asking::quit) {
    // The same cost as leaving to the title: nothing more is written either way.
    ui::Host* host = &context.host();
    return ui::keyed(
        "pause-quit-question",
        ui::alertDialog({.title = tr("Quit the game?"),
                         .content = cost,
                         .actions = {{tr("Quit"), [host] { host->requestQuit(); }, "pause-quit"},
                                     {tr("Stay"), stay, "pause-stay"}},
                         .maxWidth = kQuestionWidth}));
  }
  // Only Asking::leave gets here: build() does not call question() for `nothing`, and `quit` has
  // returned above.
  return ui::keyed(
      "pause-leave-question",
      ui::alertDialog(
          {.title = tr("Leave to the title?"),
           .content = cost,
           .actions = {{tr("Leave"), [global] { global->add(global::Quit{}); }, "pause-leave"},
                       {tr("Stay"), stay, "pause-stay"}},
           .maxWidth = kQuestionWidth}));
}

ui::WidgetPtr PausePanel::build(ui::BuildContext& context) {
  // Makes a menu handler for one question. The inner lambda copies `question`, because the
  // parameter is gone by the time the menu item is pressed.
  const auto ask = [this](Asking question) {
    return [this, question] {
      asking_ = question;
      markNeedsBuild();
    };
  };
  ui::WidgetPtr content = asking_ != Asking::nothing
                              ? question(context)
                              : gameMenuPanel(context, {.title = tr("Paused"),
                                                        .resume = [this] { resume(); },
                                                        .leave = ask(Asking::leave),
                                                        .quit = ask(Asking::quit)});
  // Escape and Start answer as "Resume" does, or take back the question to leave.
  ui::WidgetPtr keys =
      ui::keyboardListener({.onKeyDown =
                                [this](SDL_Keycode key, Uint16) {
                                  // The same test as in `claims` below; the two must agree, or the
                                  // panel would claim keys it ignores or act on keys it did not
                                  // claim.
                                  if (!isMenuKey(key)) return;
                                  // With a question open, the first press returns to the menu and
                                  // the second resumes. resume() destroys the screen, so nothing
                                  // may follow it in this handler.
                                  if (asking_ != Asking::nothing) {
                                    asking_ = Asking::nothing;
                                    markNeedsBuild();
                                  } else {
                                    resume();
                                  }
                                },
                            .claims = [](SDL_Keycode key) { return isMenuKey(key); }},
                           ui::center(ui::keyed("pause-panel", std::move(content))));
  // The panel is modal: nothing of the field below takes a tap or a key.
  return ui::gestureDetector({.onTap = [] {}, .modal = true},
                             ui::coloredBox(kScrim, std::move(keys)));
}

}  // namespace qm
