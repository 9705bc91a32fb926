/*
 * Sets up the pictures of the introduction, the days, the office and the messages. A play-through
 * is loaded into GlobalBloc first, since the screens read it when they are built; then the screen
 * is pumped and tapped forward to the wanted line. The numbers in the scenes are therefore counts
 * of taps from the start, and have to follow when lines are added or removed before them.
 */
#include <SDL2/SDL_keycode.h>

#include <chrono>

#include "platform/ui/theme.h"
#include "screenshots/scene.h"
#include "story/ui/day_page.h"
#include "story/ui/introduction_page.h"
#include "story/ui/message_zone.h"
#include "story/ui/office_zone.h"

namespace qm::screenshots {

using namespace std::chrono_literals;

namespace {

// Every story screen reads the play-through: load one, at the stage the scene belongs to.
void load(SceneWorld& w, GameStage stage, std::int64_t day = 1) {
  GameContent game("Job");
  game.savePosition = 0;
  game.stage = stage;
  game.day = day;
  w.send(global::LoadGame{game});
}

// Pumps after each tap, so that one is handled before the next arrives. With 0 taps it does
// nothing, not even a pump.
void tapTimes(SceneWorld& w, int taps) {
  for (int i = 0; i < taps; ++i) {
    w.tester.tap(ui::Point{10, 10});
    w.tester.pump();
  }
}

void showIntroductionAt(SceneWorld& w, int line) {
  load(w, GameStage::introduction);
  w.tester.pumpWidget(std::make_unique<IntroductionPage>());
  tapTimes(w, line);
}

void showOfficeAt(SceneWorld& w, int line) {
  load(w, GameStage::ending);
  // The zone's callback is empty: nothing is to follow the office in a picture.
  w.tester.pumpWidget(std::make_unique<OfficeZone>([] {}));
  tapTimes(w, line);
}

// Message `m` with its picture fully in and half zoomed, ~4 s after it started.
void showMessage(SceneWorld& w, int m) {
  load(w, GameStage::ending);
  w.tester.pumpWidget(std::make_unique<MessageZone>());
  // Each earlier message gets 3 s before the tap that passes it. For m = 3 that is 3 * 3 s, then 4
  // s on the message itself: 13 s besides the pumps of the taps.
  for (int i = 0; i < m; ++i) {
    w.tester.pump(3s);
    tapTimes(w, 1);
  }
  w.tester.pump(4s);
}

}  // namespace

std::vector<Scene> storyScenes() {
  return {
      {"story-intro", [](SceneWorld& w) { showIntroductionAt(w, 0); }},
      {"story-intro-richman", [](SceneWorld& w) { showIntroductionAt(w, 15); }},
      {"text-150-story",
       [](SceneWorld& w) {
         // The window as the game sizes its UI, every text at 150 %: the longest line.
         w.tester.setUiScale({.fitReference = true});
         // A changed copy of the theme is set before the page is built, so its first layout
         // already has the large text.
         ui::Theme theme = w.tester.host().theme();
         theme.textScale = 1.5f;
         w.tester.host().setTheme(theme);
         showIntroductionAt(w, 15);
       },
       {{800, 450}, {1920, 1080}, {720, 1280}}},
      {"story-intro-menu",
       [](SceneWorld& w) {
         showIntroductionAt(w, 1);
         w.tester.sendKey(SDLK_ESCAPE);
         w.tester.pump();
       }},
      {"story-day",
       [](SceneWorld& w) {
         load(w, GameStage::day, 3);
         w.tester.pumpWidget(std::make_unique<DayPage>());
         w.tester.pump(1s);
       }},
      {"story-day-one",
       [](SceneWorld& w) {
         load(w, GameStage::day, 1);
         w.tester.pumpWidget(std::make_unique<DayPage>());
         w.tester.pump(1s);
       }},
      {"story-office", [](SceneWorld& w) { showOfficeAt(w, 2); }},
      {"story-office-richman", [](SceneWorld& w) { showOfficeAt(w, 4); }},
      {"story-message", [](SceneWorld& w) { showMessage(w, 0); }},
      {"story-message-lesswaste", [](SceneWorld& w) { showMessage(w, 3); }},
      {"story-the-end", [](SceneWorld& w) { showMessage(w, 4); }},
  };
}

}  // namespace qm::screenshots
