#include "title/ui/cover_main_page.h"

#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace qm {

CoverMainPage::CoverMainPage(std::function<void()> newGame, std::function<void()> loadGame,
                             std::function<void()> options)
    : newGame_(std::move(newGame)), loadGame_(std::move(loadGame)), options_(std::move(options)) {}

void CoverMainPage::initState() {
  fade_.forward();
}

ui::WidgetPtr CoverMainPage::build(ui::BuildContext&) {
  const ui::ButtonStyle big{.fontSize = 36, .foreground = ui::colors::white};
  return ui::column({
      ui::expanded(ui::center(ui::text("Quillmont", {.family = "Destroy",
                                                     .size = 64,
                                                     .color = ui::colors::white,
                                                     .align = ui::TextAlign::center}))),
      ui::expanded(
          ui::center(ui::fadeIn(fade_, ui::column({ui::textButton("New Game", newGame_, big),
                                                   ui::textButton("Load Game", loadGame_, big),
                                                   ui::textButton("Options", options_, big)},
                                                  {.main = ui::MainAxisAlignment::center,
                                                   .size = ui::MainAxisSize::min,
                                                   .spacing = 12})))),
  });
}

}  // namespace qm
