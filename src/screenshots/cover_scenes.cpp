/*
 * Builds the pictures of the title and the pages reached from it: name entry, difficulty, saving,
 * loading, options and controls. A scene first puts saved games, settings or a larger text size
 * into its world, then shows the cover and walks to its page with taps and keys as a player would.
 * Time moves forward only when the tester is pumped, so the waits decide which moment the picture
 * catches.
 */
#include <SDL2/SDL_keycode.h>

#include <chrono>

#include "platform/ui/theme.h"
#include "platform/core/catalogue.h"
#include "screenshots/scene.h"
#include "title/ui/cover_page.h"

namespace qm::screenshots {

using namespace std::chrono_literals;

namespace {

void showCover(SceneWorld& w) {
  w.tester.pumpWidget(std::make_unique<CoverPage>());
  w.tester.pump(600ms);
}
// Finds the widget by its visible text, so callers pass tr(...) to make the walk work in whichever
// language is set.
void tap(SceneWorld& w, const std::string& text) {
  w.tester.tap(w.tester.find(text));
  w.tester.pump(600ms);
}
// The window as the game sizes its UI (fitted to its reference), every text at 150 %.
void largestText(SceneWorld& w) {
  w.tester.setUiScale({.fitReference = true});
  // Changes a copy of the current theme, so everything but the text scale stays as it was.
  ui::Theme theme = w.tester.host().theme();
  theme.textScale = 1.5f;
  w.tester.host().setTheme(theme);
}
// A game in slot 0 that the settings name as played last: the title offers Continue.
void playedBefore(SceneWorld& w) {
  GameContent last("Maria");
  last.day = 5;
  // Matches the slot passed to saveGame and the lastSlot setting below; the three have to agree.
  last.savePosition = 0;
  w.saves.saveGame(0, last);
  w.settings.add(settings::Set{SettingId::lastSlot, 0});
  w.tester.pump();
}
// Below the 1280 × 720 reference, above it, equal to it, and upright.
const std::vector<ui::Size> kTextSizeWindows = {{800, 450}, {1920, 1080}, {1280, 720}, {720, 1280}};

// Goes one step past cover-name-dialog: the last tap answers the dialog that CONFIRM opens.
void toDifficulty(SceneWorld& w) {
  showCover(w);
  tap(w, tr("New Game"));
  w.tester.enterText(ui::Finder::type("TextField"), "Job");
  tap(w, tr("CONFIRM"));
  tap(w, tr("OK"));
}

}  // namespace

// An entry is a name, a set-up and, optionally, its window sizes; without sizes the caller chooses
// them. The name becomes part of file and folder names, so it must be unique and fit in a path.
std::vector<Scene> coverScenes() {
  return {
      {"cover-title", showCover},
      {"cover-title-continue",
       [](SceneWorld& w) {
         playedBefore(w);
         showCover(w);
       }},
      {"cover-name-grid",
       [](SceneWorld& w) {
         showCover(w);
         tap(w, tr("New Game"));
         // The letters can be tapped only once the toggle has brought up the grid, hence the pump
         // between them.
         w.tester.tap(w.tester.findByKey("name-grid-toggle"));
         w.tester.pump(600ms);
         w.tester.tap(w.tester.findByKey("letter-B"));
         w.tester.tap(w.tester.findByKey("letter-O"));
         // The d-pad's focus on the next letter.
         w.tester.sendKey(SDLK_RIGHT);
         w.tester.pump(600ms);
       }},
      {"cover-options-assist",
       [](SceneWorld& w) {
         w.settings.add(settings::Set{SettingId::gameSpeed, 80});
         w.settings.add(settings::Set{SettingId::damageTaken, 60});
         showCover(w);
         tap(w, tr("Options"));
       }},
      {"text-150-title",
       [](SceneWorld& w) {
         largestText(w);
         playedBefore(w);
         showCover(w);
       },
       kTextSizeWindows},
      {"text-150-options",
       [](SceneWorld& w) {
         largestText(w);
         showCover(w);
         tap(w, tr("Options"));
       },
       kTextSizeWindows},
      {"text-150-name-grid",
       [](SceneWorld& w) {
         largestText(w);
         showCover(w);
         tap(w, tr("New Game"));
         w.tester.tap(w.tester.findByKey("name-grid-toggle"));
         w.tester.pump(600ms);
       },
       kTextSizeWindows},
      {"cover-name",
       [](SceneWorld& w) {
         showCover(w);
         tap(w, tr("New Game"));
         w.tester.enterText(ui::Finder::type("TextField"), "Job");
         w.tester.pump(600ms);
       }},
      {"cover-name-dialog",
       [](SceneWorld& w) {
         showCover(w);
         tap(w, tr("New Game"));
         w.tester.enterText(ui::Finder::type("TextField"), "Job");
         tap(w, tr("CONFIRM"));
       }},
      {"cover-difficulty", toDifficulty},
      {"cover-save",
       [](SceneWorld& w) {
         // The store starts empty, so this game makes slot 1 the one taken slot on the save page.
         GameContent old("Maria");
         old.day = 12;
         old.savePosition = 1;
         w.saves.saveGame(1, old);
         toDifficulty(w);
         tap(w, tr("CONFIRM"));
       }},
      {"cover-options",
       [](SceneWorld& w) {
         w.settings.add(settings::Set{SettingId::musicVolume, 30});
         w.settings.add(settings::Set{SettingId::fullscreen, true});
         showCover(w);
         tap(w, tr("Options"));
       }},
      {"cover-options-focus",
       [](SceneWorld& w) {
         // From the keyboard: the focus ring on the effects slider, stepped down to 70 %.
         showCover(w);
         // Two Downs and Return open the options. The count depends on the order in which the
         // title's entries take focus, so a new entry there can send the walk elsewhere.
         w.tester.sendKey(SDLK_DOWN);
         w.tester.sendKey(SDLK_DOWN);
         w.tester.sendKey(SDLK_RETURN);
         w.tester.pump(600ms);
         w.tester.sendKey(SDLK_DOWN);
         for (int i = 0; i < 3; ++i) w.tester.sendKey(SDLK_LEFT);
         w.tester.pump(600ms);
       }},
      {"cover-controls",
       [](SceneWorld& w) {
         showCover(w);
         tap(w, tr("Options"));
         tap(w, tr("Controls"));
       }},
      {"cover-controls-remapped",
       [](SceneWorld& w) {
         // Walk up moved to I, then Walk left to D, which Walk right gives up.
         showCover(w);
         tap(w, tr("Options"));
         tap(w, tr("Controls"));
         // The row is found by key, which does not change with the language. The pump comes before
         // the key press so that the row is already waiting for it.
         w.tester.tap(w.tester.findByKey("control-walk_up"));
         w.tester.pump();
         w.tester.sendKey(SDLK_i);
         w.tester.pump();
         w.tester.tap(w.tester.findByKey("control-walk_left"));
         w.tester.pump();
         w.tester.sendKey(SDLK_d);
         w.tester.pump(600ms);
       }},
      {"cover-controls-pad",
       [](SceneWorld& w) {
         showCover(w);
         tap(w, tr("Options"));
         tap(w, tr("Controls"));
         // Switched with the page already open, so the picture shows it following a change of
         // device.
         w.tester.host().setInputDevice(ui::InputDevice::playStationPad);
         w.tester.pump(600ms);
       }},
      {"cover-load",
       [](SceneWorld& w) {
         // Three play-throughs: early on Real, a finished tower on Simple, one on Tough.
         GameContent a("Job");
         a.difficulty = Difficulty::real;
         a.day = 3;
         a.money = Money::cents(750);
         w.saves.saveGame(0, a);
         GameContent b("Maria");
         b.difficulty = Difficulty::simple;
         b.day = 12;
         b.money = Money::cents(1235);
         b.stage = GameStage::ending;
         // Sets columns 0 to 4 to 6, the finished tower of this play-through.
         for (int column = 0; column < 5; ++column) b.builtTower.set(column, 6);
         // Saved to slot 2 before slot 1 is written, so the slots read Job, Tess, Maria.
         w.saves.saveGame(2, b);
         GameContent c("Tess");
         c.difficulty = Difficulty::tough;
         c.day = 1;
         c.money = Money::cents(300);
         w.saves.saveGame(1, c);
         showCover(w);
         tap(w, tr("Load Game"));
       }},
      {"cover-difficulty-tough",
       [](SceneWorld& w) {
         toDifficulty(w);
         w.tester.tap(w.tester.findByKey("difficulty-tough"));
         w.tester.pump(600ms);
       }},
  };
}

}  // namespace qm::screenshots
