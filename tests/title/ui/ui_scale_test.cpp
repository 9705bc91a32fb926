// The title screens at several window sizes: one layout in logical pixels, mapped to the window.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "support/menu_fixture.h"
#include "title/ui/cover_page.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

class UiScaleTest : public MenuTest {
 protected:
  // Shows the title at `width` × `height` window pixels with the UI scale fitted to the window.
  void showAt(float width, float height) {
    tester_.setWindowSize(width, height);
    tester_.setUiScale({.fitReference = true});
    if (!page_) page_ = &tester_.pumpWidget(std::make_unique<CoverPage>());
    tester_.pump(600ms);
  }
  // Where each text of the screen lies, in logical pixels.
  std::map<std::string, ui::Rect> textPlaces() {
    std::map<std::string, ui::Rect> out;
    for (const ui::Widget* w : tester_.findAll(
             {[](const ui::Widget& w) { return w.typeName() == "Text" && w.textContent(); }})) {
      out[*w->textContent()] = w->rect();
    }
    return out;
  }
  // Taps the button keyed `key`.
  void tap(const std::string& key) {
    tester_.tap(tester_.findByKey(key));
    tester_.pump(600ms);
  }
  // Taps what `finder` finds: the slot pages' Back, which has no key.
  void tap(const ui::Finder& finder) {
    tester_.tap(finder);
    tester_.pump(600ms);
  }

  CoverPage* page_ = nullptr;
};

TEST_F(UiScaleTest, TheTitleLaysOutAlikeAtEverySizeOfTheReferenceShape) {
  showAt(1280, 720);
  const auto reference = textPlaces();
  ASSERT_FALSE(reference.empty());
  for (const auto& [w, h] : {std::pair{1920.f, 1080.f}, std::pair{2560.f, 1440.f}}) {
    SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
    showAt(w, h);
    EXPECT_FLOAT_EQ(tester_.host().uiScaleFactor(), w / 1280);
    EXPECT_EQ(tester_.host().windowSize(), (ui::Size{1280, 720}));
    const auto places = textPlaces();
    ASSERT_EQ(places.size(), reference.size());
    // Text is measured as it is rasterised at each size, and glyph metrics round differently
    // from one size to the next: within a logical pixel is the same place.
    for (const auto& [text, rect] : reference) {
      EXPECT_NEAR(places.at(text).x, rect.x, 1.0) << text;
      EXPECT_NEAR(places.at(text).y, rect.y, 1.0) << text;
    }
  }
}

TEST_F(UiScaleTest, AClickAtTheScaledPlaceLandsOnTheSameButton) {
  showAt(1920, 1080);
  const ui::Point logical = tester_.rectOf(tester_.findByKey("cover-new-game")).center();
  tester_.tap(ui::Point{logical.x * 1.5f, logical.y * 1.5f});
  tester_.pump(600ms);
  EXPECT_EQ(page_->stage(), CoverStage::name);
}

TEST_F(UiScaleTest, AtTheSmallestWindowEveryButtonOfEveryTitlePageIsOnScreen) {
  showAt(800, 450);
  const ui::Rect window{0, 0, tester_.host().windowSize().width,
                        tester_.host().windowSize().height};
  const auto allInside = [&](const char* pageName) {
    const auto buttons = tester_.findAll(ui::Finder::type("Button"));
    EXPECT_FALSE(buttons.empty()) << pageName;
    for (const ui::Widget* w : buttons) {
      const ui::Rect r = w->rect();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= window.width && r.bottom() <= window.height)
          << pageName << ": a button at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
  };
  allInside("title");
  tap("cover-new-game");
  allInside("name");
  tester_.enterText(ui::Finder::type("TextField"), "Job");
  tap("name-confirm");
  allInside("name dialog");
  tap("name-ok");
  allInside("difficulty");
  tap("difficulty-confirm");
  allInside("save");
  tap(tester_.find(tr("Back")));
  tap("difficulty-back");
  tap("name-back");
  tap("cover-load-game");
  allInside("load");
}

}  // namespace
}  // namespace qm
