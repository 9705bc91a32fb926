/*
 * Draws the game's name over a column of buttons and decides at each build whether Continue is
 * among them. The store's answer sets savesReady_ and asks for a rebuild, and that build looks up
 * the record through continueRecord. New Game, Load Game and Options run the callbacks given to
 * the constructor, while Continue goes straight to GlobalBloc and Quit to the host.
 */
#include "title/ui/cover_main_page.h"

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/host.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "state/settings_bloc.h"
#include "storage/save_repo.h"

namespace qm {

CoverMainPage::CoverMainPage(std::function<void()> newGame, std::function<void()> loadGame,
                             std::function<void()> options)
    : newGame_(std::move(newGame)), loadGame_(std::move(loadGame)), options_(std::move(options)) {}

void CoverMainPage::initState() {
  fade_.forward();
  // Continue needs the slot's record, so it shows once the saves have opened (normally before
  // the title is looked at).
  if (SaveRepo* saves = context().tryRead<SaveRepo>()) {
    // A copy of alive_ itself in the closure would keep the char alive, and the expired() test
    // could never succeed; the weak copy lets the page's end show.
    std::weak_ptr<char> alive = alive_;
    saves->whenReady([this, alive](const StoreStatus&) {
      if (alive.expired()) return;
      savesReady_ = true;
      markNeedsBuild();
    });
  }
}

std::optional<GameContent> CoverMainPage::continueRecord() {
  const SettingsBloc* settings = context().tryRead<SettingsBloc>();
  const SaveRepo* saves = context().tryRead<SaveRepo>();
  // The callback sets savesReady_ whatever status it is handed, so the flag can be true over a
  // store that failed to open; status().ok() rules that case out. A missing bloc or repo merely
  // hides Continue.
  if (!settings || !saves || !savesReady_ || !saves->status().ok()) return std::nullopt;
  const int slot = settings->state().lastSlot;
  // Slots count from 0, so 0 is a real slot and only a negative number means that there is none to
  // continue.
  if (slot < 0) return std::nullopt;
  return saves->getGame(slot);
}

ui::WidgetPtr CoverMainPage::build(ui::BuildContext& context) {
  const ui::ButtonStyle big{.fontSize = 36, .foreground = ui::colors::white};
  ui::Children buttons;
  if (std::optional<GameContent> record = continueRecord()) {
    GlobalBloc* bloc = &context.read<GlobalBloc>();
    // `record` ends with this block, so the closure holds its own copy of the game for a press
    // that comes later.
    buttons.add(ui::keyed(
        "cover-continue",
        ui::textButton(
            tr("Continue"), [bloc, game = *record] { bloc->add(global::LoadGame{game}); }, big)));
  }
  buttons.add(ui::keyed("cover-new-game", ui::textButton(tr("New Game"), newGame_, big)));
  buttons.add(ui::keyed("cover-load-game", ui::textButton(tr("Load Game"), loadGame_, big)));
  buttons.add(ui::keyed("cover-options", ui::textButton(tr("Options"), options_, big)));
  ui::Host* host = &context.host();
  buttons.add(ui::keyed("cover-quit", ui::textButton(
                                          tr("Quit"), [host] { host->requestQuit(); }, big)));
  return ui::column({
      ui::expanded(ui::center(ui::text("Quillmont", {.family = "Destroy",
                                                     .size = 64,
                                                     .color = ui::colors::white,
                                                     .align = ui::TextAlign::center,
                                                     .fit = ui::TextFit::scaleDown}))),
      ui::expanded(ui::center(ui::fadeIn(
                       fade_, ui::column(std::move(buttons), {.main = ui::MainAxisAlignment::center,
                                                              .size = ui::MainAxisSize::min,
                                                              .spacing = 8}))),
                   3),
  });
}

}  // namespace qm
