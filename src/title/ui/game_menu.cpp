/*
 * Builds the menu panel and shows it as a dialog over a screen when a key bound to pause is
 * pressed. gameMenuKeys wraps the screen and listens for that key, showGameMenu opens the dialog,
 * and gameMenuPanel fills it with buttons. A second listener inside the dialog lets the same key
 * close it again.
 */
#include "title/ui/game_menu.h"

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "title/ui/controls_page.h"
#include "title/ui/cover_widgets.h"
#include "title/ui/options_page.h"

namespace qm {

namespace {

constexpr float kButtonWidth = 260;
constexpr float kButtonHeight = 48;

// `label` is the English text, which also keys the button; the button shows its translation.
ui::WidgetPtr menuButton(const std::string& label, std::function<void()> onPressed) {
  ui::ButtonStyle style = coverPixelButton(22);
  // A fixed size keeps the buttons in one even column however long the translated labels are.
  style.width = kButtonWidth;
  style.height = kButtonHeight;
  return ui::keyed("menu-" + label, ui::pixelButton(tr(label), std::move(onPressed), style));
}

}  // namespace

// Opening and closing the menu both ask here, so the two cannot come to disagree about the key.
bool isMenuKey(SDL_Keycode key) {
  return ui::isAction(ui::Action::pause, key);
}

ui::WidgetPtr gameMenuPanel(ui::BuildContext& context, GameMenuOptions options) {
  // The Options and Controls buttons use this pointer when pressed, long after this function has
  // returned, so `context` must outlive the panel.
  ui::BuildContext* opener = &context;
  ui::Children items;
  items.add(ui::text(options.title.empty() ? tr("Menu") : options.title,
                     {.family = "Destroy", .size = 48, .color = ui::colors::white}));
  items.add(ui::sizedBox({.height = 8}));
  // Added without a test, unlike the two leaving buttons below, so a caller must always fill in
  // `resume`.
  items.add(menuButton(N_("Resume"), std::move(options.resume)));
  items.add(menuButton(N_("Options"), [opener] { OptionsPage::show(*opener); }));
  items.add(menuButton(N_("Controls"), [opener] { ControlsPage::show(*opener); }));
  // An empty function leaves its button out. showGameMenu sets only `resume`, so its menu has
  // three buttons: Resume, Options and Controls.
  if (options.leave) items.add(menuButton(N_("Leave to title"), std::move(options.leave)));
  if (options.quit) items.add(menuButton(N_("Quit game"), std::move(options.quit)));
  return coverDimPanel(
      ui::column(std::move(items), {.size = ui::MainAxisSize::min, .spacing = 12}));
}

ui::DialogHandle showGameMenu(ui::BuildContext& context) {
  return ui::showDialog(context, [](ui::BuildContext& dialog) {
    ui::BuildContext* menu = &dialog;
    // `back` closes it as it closes every dialog a tap outside closes; `pause` does the same.
    return ui::keyboardListener(
        {.onKeyDown =
             [menu](SDL_Keycode key, Uint16) {
               // A key bound to both pause and back is left to the dialog's own handling of back,
               // so one press does not close it twice.
               if (isMenuKey(key) && !ui::isAction(ui::Action::back, key)) menu->closeDialog();
             }},
        ui::keyed("game-menu", gameMenuPanel(dialog, {.resume = [menu] { menu->closeDialog(); }})));
  });
}

ui::WidgetPtr gameMenuKeys(ui::BuildContext& context, ui::WidgetPtr child) {
  ui::BuildContext* screen = &context;
  return ui::keyboardListener({.onKeyDown =
                                   [screen](SDL_Keycode key, Uint16) {
                                     // The returned handle is not kept, since the dialog closes
                                     // itself through its own context.
                                     if (isMenuKey(key)) showGameMenu(*screen);
                                   }},
                              std::move(child));
}

}  // namespace qm
