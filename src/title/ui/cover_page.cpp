/*
 * Holds one sub-page at a time and replaces it when that page runs one of the callbacks made here.
 * A new game moves through name, difficulty and save, and Back retraces those steps one by one;
 * load and options lead back to the main page. The picture and its shade belong to this screen and
 * lie beneath whichever sub-page is current.
 */
#include "title/ui/cover_page.h"

#include "platform/ui/decoration.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "title/ui/cover_difficulty_page.h"
#include "title/ui/cover_main_page.h"
#include "title/ui/cover_name_page.h"
#include "title/ui/cover_slot_pages.h"
#include "title/ui/options_page.h"

namespace qm {

CoverPage::CoverPage() {
  page_ = makePage(stage_);
}

// `stage` has to be passed by value: the closure holding the original can be freed with the old
// page by the reset below.
void CoverPage::goTo(CoverStage stage) {
  // The page whose button got us here is destroyed now; its callback does nothing after this.
  page_.reset();
  stage_ = stage;
  page_ = makePage(stage);
  markNeedsBuild();
}

std::unique_ptr<ui::Screen> CoverPage::makePage(CoverStage stage) {
  auto to = [this](CoverStage next) { return [this, next] { goTo(next); }; };
  switch (stage) {
    case CoverStage::game:
      return std::make_unique<CoverMainPage>(to(CoverStage::name), to(CoverStage::load),
                                             to(CoverStage::options));
    case CoverStage::name:
      return std::make_unique<CoverNamePage>(
          CoverActions{to(CoverStage::difficulty), to(CoverStage::game)});
    case CoverStage::difficulty:
      return std::make_unique<CoverDifficultyPage>(
          CoverActions{to(CoverStage::save), to(CoverStage::name)});
    case CoverStage::save:
      // Forward stays empty here and for the load page: both finish by sending an event to
      // GlobalBloc and use only `back`.
      return std::make_unique<CoverSavePage>(CoverActions{{}, to(CoverStage::difficulty)});
    case CoverStage::load:
      return std::make_unique<CoverLoadPage>(CoverActions{{}, to(CoverStage::game)});
    case CoverStage::options:
      return std::make_unique<OptionsPage>(to(CoverStage::game));
  }
  // Each CoverStage returns above, so build can dereference page_ without a test; a new stage
  // needs its own case.
  return nullptr;
}

ui::WidgetPtr CoverPage::build(ui::BuildContext&) {
  // The forms of the sub-pages sit on a dimmed picture so their small text stays readable.
  const bool dimmed = stage_ != CoverStage::game;
  return ui::stack({
      ui::positionedFill(ui::image("assets/images/cover.jpg", {.fit = ui::ImageFit::cover})),
      ui::positionedFill(ui::coloredBox(ui::colors::black.withAlpha(dimmed ? 0.5f : 0.f))),
      ui::positionedFill(ui::screenSlot(*page_)),
  });
}

}  // namespace qm
