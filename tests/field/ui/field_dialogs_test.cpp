/*
 * Drives the dialogs shown over the field, namely the bag, the refusal notices, the leave question
 * and the dead screen, and checks them on the widget tester. A test enters the field with a
 * play-through, brings a dialog up by its button or through the world's overlays, then compares
 * what the widgets show with the page's bloc, the game's pause and overlay list, or GlobalBloc.
 * Time passes only by the durations given to `pump`, so moments such as 1.799 s and 1.8 s can be
 * told apart. A drop is handled in the pump after its tap, so its results are read after that
 * pump.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "field/field_pieces.h"
#include "field/ui/bag_dialog.h"
#include "field/ui/cant_pick_dialog.h"
#include "field/ui/dead_dialog.h"
#include "field/ui/field_run.h"
#include "field_screen_fixture.h"
#include "platform/core/catalogue.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using Overlays = std::vector<std::string>;

// The fractional weight makes both the bag's header and the item's weight line show a decimal.
const NormalItem kWood{.description = "A piece of mouldy wood",
                       .image = "wood",
                       .weight = 1.5,
                       .price = Money::cents(40)};
// Index 3 is what the block factory has to be handed back when this item is dropped.
const BuildingItem kBlock3{.blockIndex = 3, .weight = 4};

class FieldDialogsTest : public FieldScreenTest {
 protected:
  // The bag's header for a load of `load` against `limit`.
  static std::string loadLine(const char* load, const char* limit) {
    // Built from the dialog's own template through the catalogue, so a test pins the numbers and
    // not the wording around them.
    return fmt(tr(BagDialog::kLoadLine), {{"load", load}, {"limit", limit}});
  }
  // The selected item's weight line.
  static std::string itemWeight(const char* weight) {
    return fmt(tr(BagDialog::kItemWeightLine), {{"weight", weight}});
  }
  // Goes through the real button, so whatever covers that button also stops the bag from opening.
  // The pump then builds the dialog, whose slots can be found only after it.
  void openBag() {
    tester.tap(tester.findByKey("bag-button"));
    tester.pump();
  }
  // Call this only while the bag is shown: the result of the cast is dereferenced as it is.
  BagDialog& bag(FieldGamePage& page) {
    return *dynamic_cast<BagDialog*>(page.overlayScreen(overlay::kBag));
  }
  // Counts the provider's direct children, which is where a dropped block is added.
  std::size_t worldPieces(FieldGamePage& page) { return page.game().provider()->children().size(); }
};

TEST_F(FieldDialogsTest, AnEmptyBagShowsThirtyEmptySlotsAndItsDropDoesNothing) {
  FieldGamePage& page = enterField(seasoned());
  tester.pump(100ms);
  // Taken before the bag opens, because the count covers the whole screen: equal counts afterwards
  // mean that the bag added no picture.
  const std::size_t pictures = tester.count(ui::Finder::type("Image"));
  openBag();
  EXPECT_TRUE(page.game().paused());
  EXPECT_EQ(overlays(page), (Overlays{overlay::kHealthBar, overlay::kBag}));
  for (int slot = 0; slot < field::kBagSlots; ++slot) {
    EXPECT_TRUE(tester.exists(tester.findByKey("bag-slot-" + std::to_string(slot)))) << slot;
  }
  // Slot keys count from 0, so `bag-slot-29` is the last of thirty and this key would be a
  // thirty-first.
  EXPECT_FALSE(tester.exists(tester.findByKey("bag-slot-30")));
  EXPECT_EQ(tester.count(ui::Finder::type("Image")), pictures) << "no slot shows a picture";
  EXPECT_TRUE(tester.exists(loadLine("0", "50")));
  EXPECT_TRUE(tester.exists(tr(BagDialog::kNothingSelected)));
  EXPECT_TRUE(tester.exists(itemWeight("--")));

  // A copy of the whole state, so that a change to any compared part of it shows up, not just one
  // to the items.
  const field::GameState before = page.bloc().state();
  const std::size_t pieces = worldPieces(page);
  tester.tap(tester.findByKey("bag-slot-0"));
  tester.tap(tester.findByKey("bag-drop"));
  tester.pump();
  EXPECT_EQ(page.bloc().state(), before);
  EXPECT_EQ(worldPieces(page), pieces);
  EXPECT_FALSE(bag(page).selected()) << "an empty slot cannot be selected";
}

TEST_F(FieldDialogsTest, TheBagsHeaderAddsUpTheWeightsItsSlotsShow) {
  const auto trash = [](double weight) {
    return PickableItem(NormalItem{
        .description = "A coke can.", .image = "can", .weight = weight, .price = Money::cents(30)});
  };
  // The sums are 1 + 1 + 0.7 = 2.7, 4 + 4 = 8 and 3.47 + 0.7 = 4.17: decimals appear as needed, up
  // to two here, and a whole load has none. The last case matters because 0.7 has no exact binary
  // form: ten of them added up may miss 7 by a rounding error, which the header must not show.
  const struct {
    const char* name;
    std::vector<PickableItem> items;
    std::string header;
  } cases[] = {
      {"a bottle, a bottle and a can", {trash(1.0), trash(1.0), trash(0.7)}, loadLine("2.7", "50")},
      {"blocks only", {PickableItem(kBlock3), PickableItem(kBlock3)}, loadLine("8", "50")},
      {"a bag of trash to the cent", {trash(3.47), trash(0.7)}, loadLine("4.17", "50")},
      {"ten cans, which add up to a whole", std::vector<PickableItem>(10, trash(0.7)),
       loadLine("7", "50")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FieldGamePage& page = enterField(seasoned());
    tester.pump(100ms);
    pick(page, c.items);
    openBag();
    EXPECT_TRUE(tester.exists(c.header))
        << *tester.widget(tester.findByKey("bag-load")).textContent();
    // Takes the page down before the next case loads a fresh play-through into the same
    // GlobalBloc.
    tester.setRoot(nullptr);
  }
}

TEST_F(FieldDialogsTest, DroppingTrashLosesItAndDroppingABlockPutsItBackUpAndLeftOfThePlayer) {
  // One call of the block factory: which block was asked for, and where.
  struct Made {
    int index;
    engine::Vec2 at;
  };
  std::vector<Made> made;
  field::FieldPieces pieces;
  // Records each request and still returns a component, which carries the same index and place, so
  // a drop can be checked both in `made` and among the provider's children.
  pieces.block = [&made](int index, engine::Vec2 at) {
    made.push_back({index, at});
    return std::make_unique<field::StandInComponent>("block", at, index);
  };
  GameContent content = seasoned();
  content.goods.set(allGoods::Basket, true);
  FieldGamePage& page = enterField(content, pieces);
  tester.pump(100ms);
  made.clear();  // the world's own blocks
  // Picks fill the lowest free slots in order: the wood goes to slot 0, the block to slot 1 and
  // the bag of trash to slot 2.
  pick(page, {kWood, kBlock3,
              NormalItem{.description = "A bag of trash",
                         .image = "bag",
                         .weight = 7.2,
                         .price = Money::cents(50)}});
  openBag();
  EXPECT_TRUE(tester.exists(loadLine("12.7", "70"))) << "1.5 + 4 + 7.2, against the Basket's limit";

  tester.tap(tester.findByKey("bag-slot-0"));
  EXPECT_TRUE(tester.exists(tr(kWood.description)));
  EXPECT_TRUE(tester.exists(itemWeight("1.5")));
  // Counted just before the drop, so that the comparison below is about the drop alone.
  const std::size_t pieceCount = worldPieces(page);
  tester.tap(tester.findByKey("bag-drop"));
  tester.pump();
  EXPECT_FALSE(page.bloc().state().items.contains(0));
  // Compared as a double within a few units of the last place, since taking 1.5 off a running sum
  // need not give exactly the same bits as 4 + 7.2.
  EXPECT_DOUBLE_EQ(page.bloc().state().weight, 4 + 7.2);
  EXPECT_TRUE(made.empty()) << "dropped trash is gone";
  EXPECT_EQ(worldPieces(page), pieceCount);
  EXPECT_EQ(bag(page).selected(), 0) << "the selection stays on the emptied slot";
  EXPECT_TRUE(tester.exists(tr(BagDialog::kNothingSelected)));
  EXPECT_TRUE(tester.exists(itemWeight("--")));

  // Taking the scaled vector away gives a smaller x and y, and y grows downwards, so the place is
  // up and left. The player does not walk in this test, so one value serves both drops.
  const engine::Vec2 expected = page.bloc().state().position - page.game().scale().v196();
  // The second round drops a block of the same kind on the same spot, to show that the pieces
  // neither merge nor shift aside.
  for (int drop = 0; drop < 2; ++drop) {
    if (drop == 1) pick(page, {kBlock3});  // into the lowest free slot, the wood's
    tester.tap(tester.findByKey(drop == 0 ? "bag-slot-1" : "bag-slot-0"));
    EXPECT_TRUE(tester.exists(tr(PickableItem(kBlock3).description())));
    EXPECT_TRUE(tester.exists(itemWeight("4")));
    tester.tap(tester.findByKey("bag-drop"));
    tester.pump();
    ASSERT_EQ(made.size(), std::size_t(drop + 1));
    EXPECT_EQ(made.back().index, 3);
    EXPECT_EQ(made.back().at, expected) << "each drop at the same offset from the player";
    int droppedHere = 0;  // under the provider, beside the other pickups
    for (const auto& child : page.game().provider()->children()) {
      const auto* block = dynamic_cast<const field::StandInComponent*>(child.get());
      // Other pieces make the cast null, so that test comes first. The resulting bool adds 0 or 1
      // to the count, which ends at 1 in the first round and 2 in the second.
      droppedHere += block && block->blockIndex == 3 && block->position == expected;
    }
    EXPECT_EQ(droppedHere, drop + 1);
  }
  // Only the bag of trash is left: 12.7 - 1.5 - 4, and the second block's 4 was added and taken
  // off again.
  EXPECT_DOUBLE_EQ(page.bloc().state().weight, 7.2);
}

TEST_F(FieldDialogsTest, TheBagIsSixSlotsOfAtMost400PixelsAcrossAndShrinksToFitALowWindow) {
  struct Case {
    ui::Size window;
    float side;
  };
  // 12 pixels of padding inside the box and 16 of margin around it; the bag wants a height of
  // 10/6 of its inner width.
  for (const Case c : {Case{{1280, 720}, (400 - 24) / 6.f}, Case{{300, 800}, (300 - 32 - 24) / 6.f},
                       Case{{1280, 400}, (400 - 32 - 24) * 0.6f / 6}}) {
    SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
    // Width decides the first two cases and height the third: 376 / 6 is about 62.7, 244 / 6 about
    // 40.7, and 344 × 0.6 / 6 is 34.4. At 1280x720 the height would allow 664 × 0.6 = 398.4
    // across, more than the 376 inside the 400-pixel box, so the cap wins.
    EXPECT_FLOAT_EQ(BagDialog::slotSide(c.window), c.side);
    tester.setWindowSize(c.window.width, c.window.height);
    FieldGamePage& page = enterField(seasoned());
    // An empty slot cannot be selected, so the frame check at the end needs an item in slot 0.
    pick(page, {kBlock3});
    openBag();
    // The first and last slots are opposite corners of the grid, so their outer edges measure all
    // of it.
    const ui::Rect first = tester.rectOf(tester.findByKey("bag-slot-0"));
    const ui::Rect last = tester.rectOf(tester.findByKey("bag-slot-29"));
    EXPECT_NEAR(first.width, c.side, 0.01);
    EXPECT_NEAR(last.x + last.width - first.x, 6 * c.side, 0.01) << "six to a row";
    EXPECT_NEAR(last.y + last.height - first.y, 5 * c.side, 0.01) << "five rows";
    const ui::Rect box = tester.rectOf(tester.findByKey("bag"));
    EXPECT_NEAR(box.center().x, c.window.width / 2, 1);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.y + box.height, c.window.height) << "the whole bag is on screen";

    // The selected slot's frame is white and 3 pixels wide, 4 pixels in from the slot's edge.
    const int x = int(first.x + 4 + 1), y = int(first.center().y);
    // Read before the tap, because selecting the slot changes the colour at this very point.
    const ui::Color idle = tester.pixelAt(x, y);
    tester.tap(tester.findByKey("bag-slot-0"));
    EXPECT_EQ(tester.pixelAt(x, y), ui::colors::white);
    EXPECT_NE(idle, ui::colors::white) << "an idle frame is half-transparent and 1 pixel wide";
  }
}

TEST_F(FieldDialogsTest, ClosingTheBagOverTheLeaveQuestionKeepsTheFieldPaused) {
  FieldGamePage& page = enterField(seasoned());
  show(page, overlay::kLeave);
  EXPECT_TRUE(page.game().paused());
  openBag();
  EXPECT_EQ(overlays(page), (Overlays{overlay::kHealthBar, overlay::kLeave, overlay::kBag}));
  // A close that simply resumed the game would set the field running under the question. The pause
  // has to depend on what is still shown.
  tester.tap(tester.findByKey("bag-close"));
  tester.pump();
  EXPECT_EQ(overlays(page), (Overlays{overlay::kHealthBar, overlay::kLeave}));
  EXPECT_TRUE(page.game().paused()) << "the question still waits for its answer";
}

TEST_F(FieldDialogsTest, TheBagShowsItsRealLimitAndADoublePressDropsOnce) {
  for (bool basket : {false, true}) {
    SCOPED_TRACE(basket ? "with the Basket" : "without the Basket");
    // Declared inside the loop, and captured by reference, so each round counts its own blocks
    // from 0.
    int made = 0;
    field::FieldPieces pieces;
    pieces.block = [&made](int index, engine::Vec2 at) {
      ++made;
      return std::make_unique<field::StandInComponent>("block", at, index);
    };
    GameContent content = seasoned();
    content.goods.set(allGoods::Basket, basket);
    FieldGamePage& page = enterField(content, pieces);
    tester.pump(100ms);
    made = 0;  // the world's own blocks
    pick(page, {kBlock3});
    openBag();
    EXPECT_TRUE(tester.exists(basket ? loadLine("4", "70") : loadLine("4", "50")));
    tester.tap(tester.findByKey("bag-slot-0"));
    // Two presses before the drop is handled: one block goes back to the field, not two.
    tester.tap(tester.findByKey("bag-drop"));
    // No pump may come between the two taps: it would handle the first drop, and the second tap
    // would then meet an emptied slot instead of a drop still pending.
    tester.tap(tester.findByKey("bag-drop"));
    tester.pump();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(page.bloc().state().items.empty());
    tester.setRoot(nullptr);
  }
}

TEST_F(FieldDialogsTest, NoticesHideThemselvesAfterTwoSecondsOfWallClockEvenWhilePaused) {
  FieldGamePage& page = enterField(seasoned());
  const std::string tooHeavy = CantPickDialog::message(Refusal::tooHeavy);
  const std::string bagFull = CantPickDialog::message(Refusal::bagFull);
  // What the notices say, in English.
  EXPECT_EQ(tooHeavy, "The weight of the bag would exceed your limit.");
  EXPECT_EQ(bagFull, "The number of items in your bag has reached the maximum.");

  show(page, overlay::kOverload);
  EXPECT_FALSE(page.game().paused()) << "the field runs on under a notice";
  // The first notice goes up at 0 s and the second at 1 s. Adding the pumps, the first must be
  // there at 1.999 s and gone at 2 s, while the second lasts until 3 s, so each has its own timer.
  tester.pump(1s);
  show(page, overlay::kOveritem);
  EXPECT_EQ(overlays(page),
            (Overlays{overlay::kHealthBar, overlay::kOverload, overlay::kOveritem}));
  // Both are up, the later one drawn above the earlier.
  const auto texts = tester.findAll(ui::Finder::type("Text"));
  // Gives the place of the words in the list of Text widgets, or the list's size if they are not
  // there.
  const auto at = [&texts](const std::string& words) {
    return std::find_if(texts.begin(), texts.end(),
                        [&words](const ui::Widget* w) { return *w->textContent() == words; }) -
           texts.begin();
  };
  EXPECT_LT(at(tooHeavy), at(bagFull));
  // An index below the size proves that the second notice was found. With the check before it, the
  // first must have been found too.
  EXPECT_LT(at(bagFull), std::ptrdiff_t(texts.size()));
  // In a window of 1280 × 720 the notice is centred at x = 640, and its bottom edge lies between
  // 616 and 656.
  const ui::Rect lower = tester.rectOf(tester.find(tooHeavy));
  EXPECT_NEAR(lower.center().x, 640, 1);
  EXPECT_GT(lower.y + lower.height, 720 - 64 - 40);
  EXPECT_LT(lower.y + lower.height, 720 - 64);

  // Stops game time while both notices are up: a timer run by the game's clock would now leave
  // them on screen.
  page.game().pause();
  tester.pump(999ms);
  EXPECT_TRUE(tester.exists(tooHeavy));
  tester.pump(1ms);
  EXPECT_FALSE(tester.exists(tooHeavy)) << "2 s after it was shown, paused or not";
  EXPECT_TRUE(tester.exists(bagFull));
  tester.pump(1s);
  EXPECT_FALSE(tester.exists(bagFull));
  EXPECT_EQ(overlays(page), (Overlays{overlay::kHealthBar}));
}

TEST_F(FieldDialogsTest, TheLeaveQuestionPausesTheFieldAndItsAnswerEndsOrResumesTheVisit) {
  struct Case {
    const char* answer;
    Overlays after;
    bool paused;
  };
  // "No" takes the question away, and with nothing covering the field it runs again. "Yes" puts
  // the summary in its place, which keeps the field paused.
  for (const Case& c : {Case{"leave-no", {overlay::kHealthBar}, false},
                        Case{"leave-yes", {overlay::kHealthBar, overlay::kSummary}, true}}) {
    SCOPED_TRACE(c.answer);
    FieldGamePage& page = enterField(seasoned());
    tester.pump(100ms);
    show(page, overlay::kLeave);
    EXPECT_TRUE(page.game().paused());
    EXPECT_TRUE(tester.exists(tester.findByKey("leave-question")));
    tester.tap(tester.findByKey(c.answer));
    tester.pump();
    EXPECT_EQ(overlays(page), c.after);
    EXPECT_EQ(page.game().paused(), c.paused);
    EXPECT_EQ(global.state().stage, GameStage::field) << "neither answer leaves by itself";
  }
}

TEST_F(FieldDialogsTest, TheArrowsWalkTheWorkerAndTheKeyboardAnswersTheLeaveQuestion) {
  FieldGamePage& page = enterField(seasoned());
  tester.pump(100ms);
  tester.sendKey(SDLK_DOWN);
  EXPECT_EQ(tester.focused(), nullptr) << "the arrows are the worker's, not the bag button's";
  // An arrow still held from the walk repeats to the worker, not to the question.
  tester.pressKey(SDLK_RIGHT);
  show(page, overlay::kLeave);
  EXPECT_EQ(tester.focusedLabel(), tr("Yes")) << "the question's first answer, nothing under it";
  tester.pressKey(SDLK_RIGHT);
  EXPECT_EQ(tester.focusedLabel(), tr("Yes"));
  tester.releaseKey(SDLK_RIGHT);
  // Going back from the first answer wraps round to the last. If a widget under the question could
  // take focus, the step would land there instead of on "No".
  tester.sendKey(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(tester.focusedLabel(), tr("No")) << "the answers are all the keyboard reaches";
  // Tab wraps forward to "Yes", then Right moves on to "No": after its release the arrow is a
  // fresh press and no longer a repeat of the walk.
  tester.sendKey(SDLK_TAB);
  tester.sendKey(SDLK_RIGHT);
  EXPECT_EQ(tester.focusedLabel(), tr("No"));
  tester.sendKey(SDLK_RETURN);
  EXPECT_EQ(overlays(page), (Overlays{overlay::kHealthBar}));
  EXPECT_FALSE(page.game().paused());
}

TEST_F(FieldDialogsTest, TheDeadScreenReddensThenOffersItsAnswersAtOnePointEightSeconds) {
  FieldGamePage& page = enterField(seasoned());
  page.game().pause();  // as the dead check does
  show(page, overlay::kDead);
  // The reference is good only while the dead screen is shown. Nothing reads it after the tap
  // below that leaves the field.
  const auto& dead = *dynamic_cast<DeadDialog*>(page.overlayScreen(overlay::kDead));
  EXPECT_FLOAT_EQ(dead.redOpacity(), 0.1f);
  tester.pump(100ms);
  EXPECT_FLOAT_EQ(dead.redOpacity(), 0.1f) << "the change starts at 0.1 s";
  // This is 0.85 s after the start, so 0.75 s into the change: 0.1 + 0.8 × 0.5 = 0.5. The next 750
  // ms complete it at 1.6 s.
  tester.pump(750ms);
  EXPECT_NEAR(dead.redOpacity(), 0.5f, 1e-4) << "halfway through 1.5 s";
  tester.pump(750ms);
  EXPECT_FLOAT_EQ(dead.redOpacity(), 0.9f);
  // 100 + 750 + 750 + 199 = 1799 ms, one millisecond before the answers may appear.
  tester.pump(199ms);
  EXPECT_FALSE(tester.exists(tr("You are dead")));
  EXPECT_FALSE(tester.exists(tester.findByKey("dead-title")));
  EXPECT_FALSE(tester.exists(tester.findByKey("dead-try-again")));
  tester.tap(tester.findByKey("bag-button"));  // the red layer takes every tap
  EXPECT_FALSE(page.game().isOverlayShown(overlay::kBag));
  tester.pump(1ms);
  EXPECT_TRUE(tester.exists(tr("You are dead")));
  EXPECT_FLOAT_EQ(dead.redOpacity(), 0.9f);

  // This answer goes to the cover and clears the play-through, whereas `dead-try-again` keeps one
  // and goes to the day stage.
  tester.tap(tester.findByKey("dead-title"));
  tester.pump();
  EXPECT_EQ(global.state().stage, GameStage::cover);
  EXPECT_FALSE(global.state().gameContent) << "leaving drops the play-through";
}

TEST_F(FieldDialogsTest, TheDeadScreenSaysWhatIsLostAndWhereLoadingStartsAgain) {
  GameContent content = seasoned();
  content.day = 3;
  content.money = Money::cents(450);
  // Pairs of a block's index and how many are at home: 1 + 2 gives the 3 in the text. The block
  // picked below is part of the lost walk and must not be counted.
  content.blocks = {{2, 1}, {5, 2}};
  FieldGamePage& page = enterField(content);
  pick(page, {PickableItem(kBlock3), PickableItem(kWood)});
  page.game().pause();
  show(page, overlay::kDead);
  tester.pump(DeadDialog::kTextAt);
  // The loss in English words, with the day, the savings and the blocks filled in.
  EXPECT_TRUE(tester.exists(tester.find(
      "Today's walk is lost, with all the bag held. Job's game is kept as of the morning of day "
      "3, with savings of $4.50 and 3 blocks at home: loading it starts there.")));
}

TEST_F(FieldDialogsTest, TryingTheDayAgainStartsTheDayOverAsTheSlotKeepsIt) {
  GameContent content = seasoned();
  content.day = 2;
  content.money = Money::cents(310);
  content.blocks = {{4, 1}};
  content.savePosition = 1;
  FieldGamePage& page = enterField(content);
  pick(page, {PickableItem(kBlock3), PickableItem(kWood)});
  page.game().pause();
  show(page, overlay::kDead);
  tester.pump(DeadDialog::kTextAt);
  // Counted just before the answer, so saves made earlier do not matter.
  const std::size_t saves = saver.saves.size();
  tester.tap(tester.findByKey("dead-try-again"));
  tester.pump();
  EXPECT_EQ(global.state().stage, GameStage::day) << "the day's card, then the field again";
  // An ASSERT, since the comparison below dereferences the content.
  ASSERT_TRUE(global.state().gameContent);
  // `enterField` took its own copy, so `content` still holds the values from before the walk, and
  // only the stage has to differ.
  GameContent morning = content;
  morning.stage = GameStage::day;
  EXPECT_EQ(*global.state().gameContent, morning) << "nothing of the lost walk is kept";
  EXPECT_EQ(saver.saves.size(), saves) << "the slot already holds the morning";
}

}  // namespace
}  // namespace qm
