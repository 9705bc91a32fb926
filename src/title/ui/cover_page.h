#pragma once

#include <functional>
#include <memory>

#include "platform/ui/screen.h"

namespace qm {

// The title screen's sub-pages, by index (the cover's private `_CoverStage`: a leading
// underscore and capital are reserved in C++).
enum class CoverStage { game, name, difficulty, save, load, options };

// The screen of the cover stage: the title, and the pages that start a new play-through (name,
// difficulty, slot), load a saved one, or change the settings. It switches among its sub-pages
// itself; only the final choices go to GlobalBloc. Its state is lost when the title screen is left,
// so every return to the cover starts at the main page.
class CoverPage final : public ui::Screen {
 public:
  CoverPage();
  ui::WidgetPtr build(ui::BuildContext& context) override;

  CoverStage stage() const { return stage_; }

 private:
  // Disposes the current sub-page (with its local state) and shows the one for `stage`.
  void goTo(CoverStage stage);
  std::unique_ptr<ui::Screen> makePage(CoverStage stage);

  CoverStage stage_ = CoverStage::game;
  std::unique_ptr<ui::Screen> page_;
};

// What every sub-page gets from CoverPage: where its two actions lead.
struct CoverActions {
  std::function<void()> forward;
  std::function<void()> back;
};

}  // namespace qm
