/*
 * Checks the status line under the health bar and the sign that a pickup raises over the worker.
 * Items go into the bag through the page's bloc, and the tests read the resulting text and places
 * from the widgets. The expected line is built by `status` for the play-through that `dayThree`
 * makes, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "field/ui/health_bar_widget.h"
#include "field_screen_fixture.h"
#include "platform/core/catalogue.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// The half in 2.5 gives loads such as 10.5, which show whether the status line cuts or rounds.
const NormalItem kCan{
    .description = "An empty can", .image = "can", .weight = 2.5, .price = Money::cents(30)};
const BuildingItem kBlock1{.blockIndex = 1, .weight = 4};

class FieldStatusTest : public FieldScreenTest {
 protected:
  // The health bar must be shown, as the result of the cast is dereferenced unchecked.
  HealthBarWidget& overlayOf(FieldGamePage& page) {
    return *dynamic_cast<HealthBarWidget*>(page.overlayScreen(overlay::kHealthBar));
  }
  // The status line of day 3 with savings of $4.30, a load of `load` against `limit` and
  // `blocks` blocks picked today.
  static std::string status(const char* load, const char* limit, const char* blocks) {
    return fmt(
        tr(HealthBarWidget::kStatusLine),
        {{"day", "3"}, {"savings", "$4.30"}, {"load", load}, {"limit", limit}, {"blocks", blocks}});
  }
  // The day and the money must match the "3" and "$4.30" written into `status`.
  static GameContent dayThree() {
    GameContent c = seasoned();
    c.day = 3;
    c.money = Money::cents(430);
    return c;
  }
};

TEST_F(FieldStatusTest, TheStatusLineTellsDaySavingsLoadAndBlocksPickedToday) {
  FieldGamePage& page = enterField(dayThree());
  tester.pump(100ms);
  EXPECT_TRUE(tester.exists(status("0", "50", "0")));
  // 4 + 2.5 + 4 = 10.5 shows as 10, and the can does not count as a block.
  pick(page, {kBlock1, kCan, kBlock1});
  EXPECT_TRUE(tester.exists(status("10", "50", "2")))
      << "the load is cut to a whole number, as the bag shows it";
  // Slot 0 holds the first block. Without it the load is 6.5, shown as 6, and the count of blocks
  // goes down too.
  page.bloc().add(field::game::Drop{0});
  tester.pump();
  EXPECT_TRUE(tester.exists(status("6", "50", "1")));
}

TEST_F(FieldStatusTest, TheStatusLineShowsTheBasketsLimit) {
  GameContent content = dayThree();
  // The Basket raises the limit from 50 to 70.
  content.goods.set(allGoods::Basket, true);
  enterField(content);
  tester.pump(100ms);
  EXPECT_TRUE(tester.exists(status("0", "70", "0")));
}

TEST_F(FieldStatusTest, APickupShowsItsSignOverTheWorkerThatFadesAway) {
  FieldGamePage& page = enterField(dayThree());
  tester.pump(100ms);
  EXPECT_FALSE(tester.exists(tester.findByKey("pickup-sign")));
  for (const auto& [item, sign] :
       {std::pair<PickableItem, std::string>{kBlock1, tr(HealthBarWidget::kBlockSign)},
        std::pair<PickableItem, std::string>{kCan, "+$0.30"}}) {
    // One item at a time, so the sign can be traced to this pickup: a block has fixed words, trash
    // its price.
    pick(page, {item});
    EXPECT_EQ(overlayOf(page).sign(), sign);
    EXPECT_TRUE(tester.exists(sign));
    // Over the worker, where the view shows him.
    const engine::Vec2 worker =
        page.bloc().state().position - page.game().camPosition() + page.game().viewSize() * 0.5;
    // The camera looks at the middle of the view, hence the half view size in the worker's place
    // on screen. The sign must be centred on him, with its bottom edge less than 100 pixels above.
    const ui::Rect at = tester.rectOf(tester.findByKey("pickup-sign"));
    EXPECT_NEAR(at.x + at.width / 2, worker.x, 2);
    EXPECT_LT(at.y + at.height, worker.y);
    EXPECT_GT(at.y + at.height, worker.y - 100);
    // Slightly longer than the sign's time, so the next item also starts with no sign up.
    tester.pump(HealthBarWidget::kSignFor + 20ms);
    EXPECT_FALSE(tester.exists(sign)) << "gone after its time";
  }
  // A drop is no pickup.
  page.bloc().add(field::game::Drop{0});
  // The can is still in the bag, so a sign raised by just any change of the items would show here.
  tester.pump();
  EXPECT_FALSE(tester.exists(tester.findByKey("pickup-sign")));
}

TEST_F(FieldStatusTest, TheRowStaysClearOfTheArrowsAtEverySize) {
  for (const ui::Size size : {ui::Size{1280, 720}, ui::Size{1920, 1080}, ui::Size{1366, 768},
                              ui::Size{720, 1280}, ui::Size{640, 480}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    // Set before the field is entered, so the page is laid out for this size from its first frame.
    tester.setWindowSize(size.width, size.height);
    FieldGamePage& page = enterField(dayThree());
    tester.pump(100ms);
    const ui::Rect status = tester.rectOf(tester.findByKey("field-status"));
    const ui::Rect bar = tester.rectOf(tester.findByKey("health-bar"));
    const ui::Rect bag = tester.rectOf(tester.findByKey("bag-button"));
    EXPECT_GE(status.y, bar.y + bar.height) << "under the health bar";
    EXPECT_LE(status.x + status.width, bag.x) << "clear of the bag button";
    // `coveredTop` has to reach below the status line, not just below the bar, for the arrows to
    // stay clear of the text.
    EXPECT_LT(status.y + status.height, page.game().coveredTop()) << "the arrows keep below it";
    tester.setRoot(nullptr);
  }
}

}  // namespace
}  // namespace qm
