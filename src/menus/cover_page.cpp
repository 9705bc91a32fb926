#include "menus/cover_page.h"

#include "menus/cover_difficulty_page.h"
#include "menus/cover_main_page.h"
#include "menus/cover_name_page.h"
#include "menus/cover_slot_pages.h"
#include "platform/ui/decoration.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"

namespace qm {

CoverPage::CoverPage() { page_ = makePage(stage_); }

void CoverPage::goTo(_CoverStage stage) {
  // The page whose button got us here is destroyed now; its callback does nothing after this.
  page_.reset();
  stage_ = stage;
  page_ = makePage(stage);
  markNeedsBuild();
}

std::unique_ptr<ui::Screen> CoverPage::makePage(_CoverStage stage) {
  auto to = [this](_CoverStage next) { return [this, next] { goTo(next); }; };
  switch (stage) {
    case _CoverStage::game:
      return std::make_unique<CoverMainPage>(to(_CoverStage::name), to(_CoverStage::load));
    case _CoverStage::name:
      return std::make_unique<CoverNamePage>(
          CoverActions{to(_CoverStage::difficulty), to(_CoverStage::game)});
    case _CoverStage::difficulty:
      return std::make_unique<CoverDifficultyPage>(
          CoverActions{to(_CoverStage::save), to(_CoverStage::name)});
    case _CoverStage::save:
      return std::make_unique<CoverSavePage>(CoverActions{{}, to(_CoverStage::difficulty)});
    case _CoverStage::load:
      return std::make_unique<CoverLoadPage>(CoverActions{{}, to(_CoverStage::game)});
  }
  return nullptr;
}

ui::WidgetPtr CoverPage::build(ui::BuildContext&) {
  // The forms of the sub-pages sit on a dimmed picture so their small text stays readable.
  const bool dimmed = stage_ != _CoverStage::game;
  return ui::stack({
      ui::positionedFill(ui::image("assets/images/cover.jpg", {.fit = ui::ImageFit::cover})),
      ui::positionedFill(ui::coloredBox(ui::colors::black.withOpacity(dimmed ? 0.5f : 0.f))),
      ui::positionedFill(ui::screenSlot(*page_)),
  });
}

}  // namespace qm
