/*
 * Builds the pictures of the field: its tutorial, bag, status, warnings, death, day summary and
 * pause panel. A scene loads a prepared game, puts up the field page, then brings it to the wanted
 * state by sending events to the page's bloc, raising overlays directly or tapping widgets. Nobody
 * has to walk or collect anything, so the pictures do not depend on play.
 */
#include <chrono>

#include "field/bag_items.h"
#include "field/trash.h"
#include "field/ui/field_game_page.h"
#include "field/ui/field_run.h"
#include "platform/core/random.h"
#include "platform/core/catalogue.h"
#include "screenshots/scene.h"

namespace qm::screenshots {

using namespace std::chrono_literals;

namespace {

// A play-through in the field on day 3, with the field's tutorial read unless `tutorialRead` is
// false. The same ground in every picture.
FieldGamePage& showField(SceneWorld& w, GameContent game, bool tutorialRead = true) {
  // Seeded before the page is built, since a page that had already drawn its random numbers would
  // show other ground.
  defaultRandom().seed(7);
  // Stage, day and slot are overwritten here, so a scene can vary only the rest of the game it
  // passes, such as health or money.
  game.stage = GameStage::field;
  game.day = 3;
  game.savePosition = 0;
  game.hintShown.set(GameStage::field, tutorialRead);
  w.send(global::LoadGame{game});
  // The page now belongs to the tester; the reference returned is good only while the page stays
  // there.
  FieldGamePage& page = w.tester.pumpWidget(std::make_unique<FieldGamePage>());
  w.tester.pump(300ms);
  return page;
}

FieldGamePage& showField(SceneWorld& w) {
  return showField(w, GameContent("Job"));
}

// Puts blocks of these shapes and one piece of each kind of trash into the bag.
void fillBag(SceneWorld& w, FieldGamePage& page, std::initializer_list<int> blocks,
             bool withTrash = true) {
  // One event for each index, so a repeated index puts in that shape again: {3, 3, 5} gives two
  // blocks of shape 3.
  for (int index : blocks) page.bloc().add(field::game::Pick{field::itemOfBlock(index)});
  if (withTrash) {
    for (const field::Trash& kind : page.game().trashKinds()) {
      page.bloc().add(field::game::Pick{field::itemOfTrash(kind, page.game().random())});
    }
  }
  w.tester.pump();
}

// Raises the overlay directly, without the condition that would bring it up in play. The default
// wait of 0 ms still pumps once, so the overlay is built before anything on it is looked for.
void show(SceneWorld& w, FieldGamePage& page, const char* key, Duration wait = 0ms) {
  page.game().showOverlay(key);
  w.tester.pump(wait);
}

// A last bite, then the dead screen as the dead check shows it, `wait` later.
void die(SceneWorld& w, FieldGamePage& page, Duration wait) {
  // Larger than the health left even if scaled by 0.7: at health 1 it is 0.2 + 1.43 = 1.63, and
  // 0.7 × 1.63 is still 1.14.
  page.bloc().add(field::game::Damage{0.2 + page.bloc().state().health / 0.7});
  page.game().pause();
  show(w, page, overlay::kDead, wait);
}

// The day summary after leaving through the portal.
void leave(SceneWorld& w, FieldGamePage& page) {
  show(w, page, overlay::kLeave);
  // The question has to be on screen before its answer can be found, which the pump inside show
  // sees to.
  w.tester.tap(w.tester.find(tr("Yes")));
  w.tester.pump();
}

}  // namespace

std::vector<Scene> fieldScenes() {
  return {
      {"field-tutorial", [](SceneWorld& w) { showField(w, GameContent("Job"), false); }},
      {"field-health",
       [](SceneWorld& w) {
         GameContent game("Job");
         // Set before loading, as the page starts from the loaded game.
         game.health = 0.65;
         showField(w, game);
       }},
      {"field-bag",
       [](SceneWorld& w) {
         FieldGamePage& page = showField(w);
         fillBag(w, page, {0, 3, 6});
         w.tester.tap(w.tester.findByKey("bag-button"));
         w.tester.pump();
         // The slot can be tapped only after the bag has opened, hence the pump after the button.
         w.tester.tap(w.tester.findByKey("bag-slot-4"));
         w.tester.pump();
       }},
      {"field-bag-empty",
       [](SceneWorld& w) {
         showField(w);
         w.tester.tap(w.tester.findByKey("bag-button"));
         w.tester.pump();
       }},
      {"field-status",
       [](SceneWorld& w) {
         GameContent game("Job");
         game.money = Money::cents(430);
         FieldGamePage& page = showField(w, game);
         // Blocks only: the last argument leaves out the trash.
         fillBag(w, page, {0, 3}, false);
         w.tester.pump(2s);
       }},
      {"field-pickup-sign",
       [](SceneWorld& w) {
         FieldGamePage& page = showField(w);
         page.bloc().add(field::game::Pick{field::itemOfBlock(2)});
         // A short wait, to catch the sign soon after the pick.
         w.tester.pump(250ms);
       }},
      {"field-overload", [](SceneWorld& w) { show(w, showField(w), overlay::kOverload, 500ms); }},
      {"field-overitem", [](SceneWorld& w) { show(w, showField(w), overlay::kOveritem, 500ms); }},
      {"field-leave", [](SceneWorld& w) { show(w, showField(w), overlay::kLeave); }},
      {"field-dead-fading", [](SceneWorld& w) { die(w, showField(w), 800ms); }},
      {"field-dead", [](SceneWorld& w) { die(w, showField(w), 2s); }},
      {"field-summary",
       [](SceneWorld& w) {
         FieldGamePage& page = showField(w);
         fillBag(w, page, {3, 3, 5, 0, 1, 6, 2});
         leave(w, page);
       }},
      {"field-summary-trash-only",
       [](SceneWorld& w) {
         FieldGamePage& page = showField(w);
         // No blocks, but fillBag still adds one piece of each kind of trash.
         fillBag(w, page, {});
         leave(w, page);
       }},
      {"field-summary-narrow",
       [](SceneWorld& w) {
         // The same bag as field-summary, so the two pictures differ only in the window, here 480
         // × 800.
         FieldGamePage& page = showField(w);
         fillBag(w, page, {3, 3, 5, 0, 1, 6, 2});
         leave(w, page);
       },
       {{480, 800}}},
      {"field-summary-no-money",
       [](SceneWorld& w) {
         GameContent game("Job");
         game.money = Money::cents(120);
         FieldGamePage& page = showField(w, game);
         // Leaves without filling the bag, so the summary has just the 120 cents to work with.
         leave(w, page);
       }},
      // The pause panel, its question to leave, and the options and the controls it opens.
      {"field-pause", [](SceneWorld& w) { show(w, showField(w), overlay::kPause); }},
      {"field-pause-leave",
       [](SceneWorld& w) {
         show(w, showField(w), overlay::kPause);
         // This entry is on the pause panel, so the panel has to be up first.
         w.tester.tap(w.tester.find(tr("Leave to title")));
         w.tester.pump();
       }},
      {"field-options-dialog",
       [](SceneWorld& w) {
         show(w, showField(w), overlay::kPause);
         w.tester.tap(w.tester.find(tr("Options")));
         w.tester.pump(600ms);
       }},
      {"field-controls-dialog",
       [](SceneWorld& w) {
         show(w, showField(w), overlay::kPause);
         w.tester.tap(w.tester.find(tr("Controls")));
         w.tester.pump();
       }},
  };
}

}  // namespace qm::screenshots
