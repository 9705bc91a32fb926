// The difficulty page and the save slots: what each choice means, and what each slot holds.

#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "support/menu_fixture.h"
#include "title/save_summary.h"
#include "title/ui/cover_difficulty_page.h"
#include "title/ui/cover_page.h"
#include "title/ui/cover_slot_pages.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// Drives the cover pages by taps, as a player would. Every tap and every new page is followed by
// 600 ms of pumping, so positions and texts are read after that time has run, not in the frame of
// the tap.
class ChoicePagesTest : public MenuTest {
 protected:
  CoverPage& show() {
    CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
    tester_.pump(600ms);
    return page;
  }
  void tap(const ui::Finder& finder) {
    tester_.tap(finder);
    tester_.pump(600ms);
  }
  // Taps the button keyed `key`.
  void tap(const std::string& key) { tap(tester_.findByKey(key)); }
  // Needs the cover page on screen, so call show() first. A name has to be entered and confirmed
  // before the difficulty page comes up.
  void toDifficulty() {
    tap("cover-new-game");
    tester_.enterText(ui::Finder::type("TextField"), "Bob");
    tap("name-confirm");
    tap("name-ok");
  }
  // The texts laid out wholly inside what `area` finds.
  std::vector<std::string> textsWithin(const ui::Finder& area) const {
    // Texts are picked by where they are laid out, not by their parent, so this also finds a text
    // drawn over the area from another branch of the tree. They come back in the order findAll
    // gives, which the slot test compares exactly.
    const ui::Rect box = tester_.rectOf(area);
    std::vector<std::string> texts;
    const ui::Finder anyText{[](const ui::Widget& w) { return w.typeName() == "Text"; }, "text"};
    for (const ui::Widget* w : tester_.findAll(anyText)) {
      // rectOf takes a finder, so this one matches a single widget by its address; two texts with
      // the same words would otherwise be mixed up.
      const ui::Rect r =
          tester_.rectOf({[w](const ui::Widget& other) { return &other == w; }, "that text"});
      // Touching an edge still counts as inside, while a text that sticks out on one side is left
      // out. A label too wide for its slot therefore shows up as missing from the list.
      if (r.x >= box.x && r.right() <= box.right() && r.y >= box.y && r.bottom() <= box.bottom()) {
        texts.push_back(*w->textContent());
      }
    }
    return texts;
  }
  // Expects exactly one text in the cell. Any other count fails the test but lets it go on, and an
  // empty list gives "" so that front() is not called on it.
  std::string textWithin(const std::string& key) const {
    const std::vector<std::string> texts = textsWithin(tester_.findByKey(key));
    EXPECT_EQ(texts.size(), 1u) << key;
    return texts.empty() ? "" : texts.front();
  }
  // Both edges are inclusive: in a 1280 wide window a right edge at 1280 passes and one at 1281
  // fails.
  void expectInWindow(const ui::Finder& what, float width, float height) {
    const ui::Rect r = tester_.rectOf(what);
    EXPECT_GE(r.left(), 0) << what.description;
    EXPECT_GE(r.top(), 0) << what.description;
    EXPECT_LE(r.right(), width) << what.description;
    EXPECT_LE(r.bottom(), height) << what.description;
  }
};

// One row of the table. `row` is the first half of the cells' keys: "zombies" with "-simple" gives
// the key "zombies-simple".
struct Figure {
  const char* row;
  std::string simple;
  std::string real;
  std::string tough;
};

// A figure's words: every so many seconds, up to so many, every so many to so many seconds.
std::string every(const char* seconds) {
  // The number is passed as text, so "0.5" appears in the sentence just as it is written in the
  // table of figures.
  return fmt(tr(kEverySeconds), {{"seconds", seconds}});
}
std::string upTo(const char* count) {
  return fmt(tr(kUpTo), {{"count", count}});
}
std::string everyRange(const char* least, const char* most) {
  return fmt(tr(kEveryRange), {{"least", least}, {"most", most}});
}

// Goes through the page in a wide and a tall window, since the same columns must line up and stay
// in sight in both.
TEST_F(ChoicePagesTest, DifficultyPageHasAHeadingAndTheFiguresOfEachLevel) {
  // What the player reads is what the spawner and the night's rest use.
  const Figure figures[] = {
      {"zombies", every("5"), every("2"), every("1")},
      {"crowd", upTo("11"), upTo("21"), upTo("41")},
      {"ghosts", every("2"), every("1"), every("0.5")},
      {"mosquitoes", every("6"), every("3"), every("1.5")},
      {"explosions", everyRange("2.5", "5"), everyRange("1.2", "2.5"), everyRange("0.7", "1.2")},
      {"recovery", "60 %", "45 %", "30 %"},
  };
  const ui::Size windows[] = {{1280, 720}, {720, 1280}};
  for (const ui::Size window : windows) {
    SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
    // The size is set before the page is built, so the first layout is already made for this
    // window.
    tester_.setWindowSize(window.width, window.height);
    show();
    toDifficulty();
    EXPECT_TRUE(tester_.exists(tr("Choose a difficulty")));
    for (const Figure& f : figures) {
      EXPECT_EQ(textWithin(std::string(f.row) + "-simple"), f.simple) << f.row;
      EXPECT_EQ(textWithin(std::string(f.row) + "-real"), f.real) << f.row;
      EXPECT_EQ(textWithin(std::string(f.row) + "-tough"), f.tough) << f.row;
      // Each figure stands under its level's button.
      for (const char* level : {"simple", "real", "tough"}) {
        const ui::Rect cell = tester_.rectOf(tester_.findByKey(std::string(f.row) + "-" + level));
        const ui::Rect head = tester_.rectOf(tester_.findByKey(std::string("difficulty-") + level));
        // The middle of the cell must lie between the left and right edges of its level's button.
        // Comparing middles lets a cell be wider or narrower than the button and still pass.
        EXPECT_GE(cell.x + cell.width / 2, head.x) << f.row << " " << level;
        EXPECT_LE(cell.x + cell.width / 2, head.right()) << f.row << " " << level;
        EXPECT_GT(cell.y, head.y);
      }
    }
    for (const char* label : {"Zombies", "Zombies at once", "Ghosts", "Mosquitoes", "Explosions",
                              "Health back overnight"}) {
      EXPECT_TRUE(tester_.exists(tr(label))) << label;
    }
    for (const char* text : {"Choose a difficulty", "Health back overnight"}) {
      expectInWindow(tester_.find(tr(text)), window.width, window.height);
    }
    for (const char* button : {"difficulty-confirm", "difficulty-back"}) {
      expectInWindow(tester_.findByKey(button), window.width, window.height);
    }
    expectInWindow(tester_.findByKey("recovery-tough"), window.width, window.height);
    // The next round enters a name and reaches this page again from a new cover page, so the state
    // is told to quit and the old tree is dropped first.
    send(global::Quit{});
    tester_.setRoot(nullptr);
  }
}

// Real is the brighter column when the page opens, before any level is tapped; tapping Tough turns
// the comparison round.
TEST_F(ChoicePagesTest, TheChosenLevelsColumnIsTheBrightOne) {
  show();
  toDifficulty();
  tester_.paint();
  // Reads the red channel of 60 pixels, from 30 left of the middle to 29 right of it. The maximum
  // is used because many of these pixels fall between letters; an average would depend on the
  // words as well as on their opacity.
  const auto brightness = [&](const std::string& key) {
    // The brightest pixel across the middle of the cell's text, at full or faded opacity (each
    // pixel read paints the window, so one line of them).
    const ui::Rect r = tester_.rectOf(tester_.findByKey(key));
    const int y = int(r.y + r.height / 2);
    const int middle = int(r.x + r.width / 2);
    int best = 0;
    for (int x = middle - 30; x < middle + 30; ++x) {
      best = std::max(best, int(tester_.pixelAt(x, y).r));
    }
    return best;
  };
  EXPECT_GT(brightness("zombies-real"), brightness("zombies-tough"));
  tap(tester_.findByKey("difficulty-tough"));
  tester_.paint();
  EXPECT_GT(brightness("zombies-tough"), brightness("zombies-real"));
  EXPECT_TRUE(tester_.exists(difficultyDescription(Difficulty::tough)));
  tap("difficulty-confirm");
  // The level is looked up in the game's state after confirming, so this covers the way from the
  // button to the record and not just the look of the page.
  EXPECT_EQ(state().gameContent->difficulty, Difficulty::tough);
}

// `slot` is kept inside the record as well. Pass the same number here and to saveGame, or the
// record will name another slot than the one that holds it.
GameContent record(const std::string& name, Difficulty difficulty, std::int64_t day,
                   std::int64_t cents, int slot) {
  GameContent c(name);
  c.difficulty = difficulty;
  c.day = day;
  c.money = Money::cents(cents);
  c.stage = GameStage::day;
  c.savePosition = slot;
  return c;
}

// The three records cover an unfinished tower, one finished by its heights and one finished by its
// stage. Bob and Cy must show the finished mark, Ann must not.
TEST_F(ChoicePagesTest, SlotsShowDifficultyDaySavingsAndAFinishedTower) {
  saves_->saveGame(0, record("Ann", Difficulty::tough, 4, 750, 0));
  GameContent built = record("Bob", Difficulty::simple, 12, 1234, 1);
  // Five columns of exactly six just reach the goal. The stage stays day, so the heights alone
  // make this tower count as built.
  for (int column = 0; column < 5; ++column) built.builtTower.set(column, 6);
  saves_->saveGame(1, built);
  GameContent ending = record("Cy", Difficulty::real, 9, 5, 2);
  // No column is set here, so the stage alone makes this one count as built.
  ending.stage = GameStage::ending;
  saves_->saveGame(2, ending);

  const ui::Size windows[] = {{1280, 720}, {720, 1280}};
  for (const ui::Size window : windows) {
    SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
    tester_.setWindowSize(window.width, window.height);
    show();
    tap("cover-load-game");
    using Texts = std::vector<std::string>;
    // The expected words are built from the same catalogue text the summary uses, so day(4)
    // follows a change of wording.
    const auto day = [](int n) { return fmt(tr(SaveSummary::kDay), {{"day", std::to_string(n)}}); };
    const std::string built = tr("Tower built");
    // The comparison covers order and number: a finished slot has its mark between the name and
    // the difficulty, giving five texts instead of four. Cents are padded to two digits, so 5
    // cents reads $0.05.
    EXPECT_EQ(textsWithin(tester_.findByKey("slot-0")),
              (Texts{"Ann", difficultyLabel(Difficulty::tough), day(4), "$7.50"}));
    EXPECT_EQ(textsWithin(tester_.findByKey("slot-1")),
              (Texts{"Bob", built, difficultyLabel(Difficulty::simple), day(12), "$12.34"}));
    EXPECT_EQ(textsWithin(tester_.findByKey("slot-2")),
              (Texts{"Cy", built, difficultyLabel(Difficulty::real), day(9), "$0.05"}));
    // Two slots carry this key, one for each finished record, so it is counted instead of looked
    // up as a single widget.
    EXPECT_EQ(tester_.count(tester_.findByKey("slot-finished")), 2u);
    for (const char* key : {"slot-0", "slot-1", "slot-2"}) {
      expectInWindow(tester_.findByKey(key), window.width, window.height);
    }
    expectInWindow(tester_.find(tr("Back")), window.width, window.height);
    tester_.setRoot(nullptr);
  }
}

}  // namespace
}  // namespace qm
