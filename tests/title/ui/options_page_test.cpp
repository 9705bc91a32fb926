// The options page and the controls page: reached from the title and opened as dialogs, each
// control by the pointer and by the keyboard.

#include "title/ui/options_page.h"

#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/ui/dialog.h"
#include "platform/ui/layout.h"
#include "state/settings_table.h"
#include "support/menu_fixture.h"
#include "title/ui/controls_page.h"
#include "title/ui/cover_page.h"
#include "title/ui/effects_sample.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// Writes down the effects volume the settings hold each time the sample plays.
class RecordingSample final : public EffectsSample {
 public:
  explicit RecordingSample(const SettingsBloc& settings) : settings_(settings) {}
  // The volume is read at the moment of the call, so a recorded value shows that the setting had
  // already changed when the sample was asked to play.
  void play() override { volumes.push_back(settings_.state().effectsVolume); }
  // One entry per play, in order. The list is not cleared between steps, so tests compare it with
  // everything heard so far, and its length shows a sample played twice.
  std::vector<int> volumes;

 private:
  // A reference to the live settings, not a copy: the bloc must outlive the sample.
  const SettingsBloc& settings_;
};

// A screen with nothing on it but a way to open dialogs from, as the field's pause panel does.
class PlainScreen final : public ui::Screen {
 public:
  // The empty box fills the window, so nothing but the dialog can answer a tap or a key.
  ui::WidgetPtr build(ui::BuildContext&) override { return ui::sizedBoxExpand(); }
};

class OptionsTest : public MenuTest {
 protected:
  // The base has to be set up first, since the sample is built on its settings_. The recorder is
  // provided under the type EffectsSample, which is how the pages look it up, and before any page
  // is built.
  void SetUp() override {
    MenuTest::SetUp();
    sample_ = std::make_unique<RecordingSample>(*settings_);
    tester_.host().provide<EffectsSample>(*sample_);
  }
  // Opens the page by a tap on the title, as a player with a mouse would, so no control shows the
  // keyboard's focus at first. The page returned is the whole title, whose stage tells which
  // sub-page is up.
  CoverPage& showOptions() {
    CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
    tester_.pump(600ms);
    tap("cover-options");
    return page;
  }
  // Taps the button keyed `key`.
  void tap(const std::string& key) {
    tester_.tap(tester_.findByKey(key));
    tester_.pump(600ms);
  }
  void key(SDL_Keycode k) {
    tester_.sendKey(k);
    tester_.pump(600ms);
  }
  // Where the thumb of the slider with key `slider` stands at `volume` (a thumb 20 wide).
  ui::Point at(const std::string& slider, int volume) {
    const ui::Rect r = tester_.rectOf(tester_.findByKey(slider));
    // The thumb's centre travels between 10 inside the left edge and 10 inside the right one. For
    // a slider at x 100 and 420 wide, volume 60 gives 100 + 10 + 400 * 0.6 = 350, and the ends 0
    // and 100 give 110 and 510.
    return {r.x + 10 + (r.width - 20) * float(volume) / 100.f, r.center().y};
  }
  const Settings& settings() const { return settings_->state(); }
  // What the toggle of the setting `id` says when on, or off.
  static std::string toggleSays(SettingId id, bool on) { return settingRow(id).shown(on); }

  std::unique_ptr<RecordingSample> sample_;
};

TEST_F(OptionsTest, TheTitleOffersOptionsUnderLoadGameAndBackOrEscapeReturns) {
  CoverPage& page = showOptions();
  ASSERT_EQ(page.stage(), CoverStage::options);
  EXPECT_TRUE(tester_.exists(OptionsPage::sliderLabel(SettingId::musicVolume, 100)));
  EXPECT_TRUE(tester_.exists(OptionsPage::sliderLabel(SettingId::effectsVolume, 100)));
  tap("options-back");
  ASSERT_EQ(page.stage(), CoverStage::game);
  const ui::Rect load = tester_.rectOf(tester_.findByKey("cover-load-game"));
  const ui::Rect options = tester_.rectOf(tester_.findByKey("cover-options"));
  // The one pixel taken off allows the two buttons to touch.
  EXPECT_GT(options.y, load.bottom() - 1) << "Options is the entry below Load Game";
  EXPECT_NEAR(options.center().x, load.center().x, 1);

  tap("cover-options");
  key(SDLK_ESCAPE);
  EXPECT_EQ(page.stage(), CoverStage::game);
}

TEST_F(OptionsTest, TheMusicFollowsItsSliderWhileItMovesAndTheLabelShowsTheValue) {
  showOptions();
  // The volume starts at 100, so the press lands on the thumb where it stands and changes nothing
  // by itself.
  ui::TestGesture drag = tester_.press(at("setting-music_volume", 100));
  drag.moveTo(at("setting-music_volume", 60), 8);
  EXPECT_EQ(settings().musicVolume, 60) << "the volume changes during the drag, not after";
  EXPECT_TRUE(tester_.exists(OptionsPage::sliderLabel(SettingId::musicVolume, 60)));
  drag.moveTo(at("setting-music_volume", 30), 6);
  drag.up();
  tester_.pump();
  EXPECT_EQ(settings().musicVolume, 30);
  EXPECT_TRUE(tester_.exists(OptionsPage::sliderLabel(SettingId::musicVolume, 30)));
  EXPECT_EQ(settingsSaver_.saved.back().musicVolume, 30) << "every change goes to the saver";
  EXPECT_TRUE(sample_->volumes.empty()) << "the music slider plays no effect";

  // A press on the track sets it there at once.
  tester_.tap(at("setting-music_volume", 80));
  tester_.pump();
  EXPECT_EQ(settings().musicVolume, 80);
  EXPECT_EQ(settings().effectsVolume, 100);
}

TEST_F(OptionsTest, TheEffectsSliderPlaysTheSampleOnceWhenLetGoAtTheNewVolume) {
  showOptions();
  ui::TestGesture drag = tester_.press(at("setting-effects_volume", 100));
  drag.moveTo(at("setting-effects_volume", 40), 12);
  tester_.pump();
  EXPECT_EQ(settings().effectsVolume, 40);
  EXPECT_TRUE(sample_->volumes.empty()) << "silent while the slider is held";
  drag.up();
  tester_.pump();
  // One entry, although the drag passed through other volumes on its way to 40: it is the release
  // that plays the sample, after the last value is set.
  EXPECT_EQ(sample_->volumes, (std::vector<int>{40}));

  // A tap is a press and a release in one place, so it sets 70 and plays once.
  tester_.tap(at("setting-effects_volume", 70));
  tester_.pump();
  EXPECT_EQ(sample_->volumes, (std::vector<int>{40, 70}));

  // From the keyboard each step is let go at once, and sounds at the volume it chose.
  tester_.tap(ui::Point{5, 5});  // hides the focus
  // With the focus hidden, the first Down brings it out on the music slider and the second moves
  // it to the effects slider.
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  ASSERT_EQ(tester_.focused(), &tester_.widget(tester_.findByKey("setting-effects_volume")));
  // Each Left takes ten off, 70 to 60 and then 60 to 50, and each adds an entry of its own to the
  // list.
  key(SDLK_LEFT);
  key(SDLK_LEFT);
  EXPECT_EQ(settings().effectsVolume, 50);
  EXPECT_EQ(sample_->volumes, (std::vector<int>{40, 70, 60, 50}));
  EXPECT_TRUE(tester_.exists(OptionsPage::sliderLabel(SettingId::effectsVolume, 50)));
}

TEST_F(OptionsTest, FullscreenTogglesByClickAndByReturnAndFollowsTheWindowsKey) {
  showOptions();
  tester_.tap(tester_.findByKey("setting-fullscreen"));
  tester_.pump();
  EXPECT_TRUE(settings().fullscreen);
  // A click leaves no focus on the toggle, so there is no focused label to read; the new text is
  // looked for on the page instead.
  EXPECT_EQ(tester_.focusedLabel(), "");
  EXPECT_TRUE(tester_.exists(toggleSays(SettingId::fullscreen, true)));

  key(SDLK_DOWN);  // the focus comes out on the first control, the music slider
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  // The label still says on, as the click left it, so the Return that follows has to turn it off.
  ASSERT_EQ(tester_.focusedLabel(), toggleSays(SettingId::fullscreen, true));
  key(SDLK_RETURN);
  EXPECT_FALSE(settings().fullscreen);
  EXPECT_EQ(tester_.focusedLabel(), toggleSays(SettingId::fullscreen, false))
      << "the focus stays on the toggle";

  // F11 (or Alt+Return) changes the setting from outside the page: the page shows it.
  settings_->add(settings::Set{SettingId::fullscreen, true});
  tester_.pump();
  EXPECT_TRUE(tester_.exists(toggleSays(SettingId::fullscreen, true)));
}

TEST_F(OptionsTest, TheWholePageWorksFromTheKeyboardAloneAndEscapeStepsBack) {
  // Starting in the middle leaves room below: two steps of ten must end at 30.
  settings_->add(settings::Set{SettingId::musicVolume, 50});
  CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
  tester_.pump(600ms);
  // A fresh title has its focus on New Game, so the first Down reaches Load Game and the second
  // Options.
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  ASSERT_EQ(tester_.focusedLabel(), tr("Options"));
  key(SDLK_RETURN);
  ASSERT_EQ(page.stage(), CoverStage::options);
  // Opened by Return and not by a tap, the page puts the focus on its first control at once, and
  // the arrows work without another key.
  EXPECT_EQ(tester_.focused(), &tester_.widget(tester_.findByKey("setting-music_volume")));
  key(SDLK_LEFT);
  key(SDLK_LEFT);
  EXPECT_EQ(settings().musicVolume, 30);

  // Down the rows to the buttons, and into the controls.
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  ASSERT_EQ(tester_.focusedLabel(), toggleSays(SettingId::fullscreen, false));
  // The list follows the rows from top to bottom, one Down for each. A row added or moved on the
  // page has to be added or moved here too.
  for (SettingId id :
       {SettingId::textSize, SettingId::gameSpeed, SettingId::damageTaken, SettingId::language}) {
    key(SDLK_DOWN);
    ASSERT_EQ(tester_.focused(), &tester_.widget(tester_.findByKey(OptionsPage::controlKey(id))));
  }
  key(SDLK_DOWN);
  ASSERT_EQ(tester_.focusedLabel(), tr("Back")) << "the nearer of the two below the last slider";
  // Controls stands to the left of Back on the same row, so it takes a sideways step to reach it.
  key(SDLK_LEFT);
  ASSERT_EQ(tester_.focusedLabel(), tr("Controls"));
  key(SDLK_RETURN);
  EXPECT_TRUE(tester_.exists(tr("Controls")));
  EXPECT_TRUE(tester_.exists(tr(ui::actionInfo(ui::Action::moveBlockLeft).label)))
      << "the tower's keyboard placing is listed";
  // The keys are given in English as they stand, so this check depends on the test running in
  // English and on the default keys of walking up.
  EXPECT_EQ(tester_.focusedLabel(), "Up, W") << "the first control: Walk up's keys";

  key(SDLK_ESCAPE);
  EXPECT_EQ(page.stage(), CoverStage::options) << "Escape leaves the controls for the options";
  // The options come back with the value chosen before the visit to the controls.
  EXPECT_TRUE(tester_.exists(OptionsPage::sliderLabel(SettingId::musicVolume, 30)));
  key(SDLK_ESCAPE);
  EXPECT_EQ(page.stage(), CoverStage::game);
  EXPECT_EQ(settings().musicVolume, 30);
}

TEST_F(OptionsTest, TheLanguageButtonStepsThroughTheLanguagesEachInItsOwnName) {
  tester_.setWindowSize(1280, 1200);  // every row in sight
  showOptions();
  // The button is found by its key because its text changes with each tap, while the key stays the
  // same.
  const ui::Finder button = tester_.findByKey(OptionsPage::controlKey(SettingId::language));
  EXPECT_TRUE(tester_.exists(settingRow(SettingId::language).shown(0)))
      << "the system's language at first";
  // The third name is written in two pieces because a hex escape takes in as many hex digits as
  // follow it: joined up, the a of the second piece would be read as part of the escape.
  for (const char* name : {"English", "Deutsch",
                           "Fran\xc3\xa7"
                           "ais",
                           "Espa\xc3\xb1ol"}) {
    tester_.tap(button);
    tester_.pump();
    EXPECT_TRUE(tester_.exists(name)) << name;
  }
  // System comes first and four names follow it, so the fifth tap must wrap round to 0.
  tester_.tap(button);
  tester_.pump();
  EXPECT_TRUE(tester_.exists(settingRow(SettingId::language).shown(0))) << "System again";
  EXPECT_EQ(settings().language, 0) << "round from the last to the first";
}

TEST_F(OptionsTest, ControlsOpenFromTheOptionsAndBackReturnsThere) {
  showOptions();
  tap("options-controls");
  // The loop runs over the table itself, so an action added there is checked without a change
  // here.
  for (const ui::ActionInfo& a : ui::actionTable()) {
    EXPECT_TRUE(tester_.exists(tr(a.label))) << a.name;
  }
  tap("controls-back");
  EXPECT_TRUE(tester_.exists(tr(settingRow(SettingId::fullscreen).label)));
  // A label that belongs to the controls must be gone, which shows that Back replaced the page and
  // did not just draw the options as well.
  EXPECT_FALSE(tester_.exists(tr(ui::actionInfo(ui::Action::walkUp).label)));
}

TEST_F(OptionsTest, AsADialogBackAndEscapeCloseItButEscapeOnTheControlsComesBackFirst) {
  auto& screen = tester_.pumpWidget(std::make_unique<PlainScreen>());
  ui::DialogHandle options = OptionsPage::show(screen.context());
  tester_.pump(600ms);
  // The point lies near the window's corner, outside the panel.
  tester_.tap(ui::Point{5, 5});
  EXPECT_TRUE(options.isOpen()) << "a tap beside the panel leaves it open";
  tap("options-back");
  EXPECT_FALSE(options.isOpen());

  options = OptionsPage::show(screen.context());
  tester_.pump(600ms);
  tap("options-controls");
  key(SDLK_ESCAPE);
  // The controls opened inside the same dialog, so the handle stays open through the first Escape,
  // which steps back to the options. The second Escape has nothing left to step back to and closes
  // the dialog.
  EXPECT_TRUE(options.isOpen());
  EXPECT_TRUE(tester_.exists(tr(settingRow(SettingId::fullscreen).label)));
  key(SDLK_ESCAPE);
  EXPECT_FALSE(options.isOpen());

  // The controls on their own, as the pause panel opens them.
  ui::DialogHandle controls = ControlsPage::show(screen.context());
  tester_.pump();
  tap("controls-back");
  EXPECT_FALSE(controls.isOpen());
  controls = ControlsPage::show(screen.context());
  tester_.pump();
  key(SDLK_ESCAPE);
  EXPECT_FALSE(controls.isOpen());
}

TEST_F(OptionsTest, TheControlsScrollWhenTheyDoNotFit) {
  tester_.setUiScale({.factor = 2});  // 640 x 360 logical pixels
  auto& screen = tester_.pumpWidget(std::make_unique<PlainScreen>());
  // The handle is not kept: the dialog stays open without it.
  ControlsPage::show(screen.context());
  tester_.pump();
  const ui::Rect list = tester_.rectOf(tester_.findByKey("controls-list"));
  // Measured anew at each call, because scrolling moves the heading. A smaller y means the list
  // has moved up.
  const auto storyTop = [&] { return tester_.rectOf(tester_.find(tr("Story"))).y; };
  const float before = storyTop();
  // The rest of the test depends on this: if the list fitted, there would be nothing to scroll.
  // The heading can be measured although it lies outside the visible part.
  ASSERT_GT(before, list.bottom()) << "the last section starts below the list's window";
  // Rectangles come in logical pixels but the wheel is placed in window pixels, so the centre is
  // doubled to match the scale of 2. A logical 320, 180 becomes 640, 360.
  const ui::Point centre{list.center().x * 2, list.center().y * 2};  // window pixels
  tester_.wheel(centre, 3);
  tester_.pump();
  EXPECT_LT(storyTop(), before);
  // Page Down scrolls it for the keyboard; Back stays on screen throughout.
  const float wheeled = storyTop();
  key(SDLK_PAGEDOWN);
  EXPECT_LT(storyTop(), wheeled);
  const ui::Rect back = tester_.rectOf(tester_.findByKey("controls-back"));
  EXPECT_LE(back.bottom(), tester_.host().windowSize().height);
}

// Every text, slider and button of the page lies inside the window, and no two texts overlap.
void expectTidy(ui::WidgetTester& tester, const std::string& where) {
  const ui::Size window = tester.host().windowSize();
  std::vector<const ui::Widget*> texts;
  for (const ui::Widget* w : tester.findAll({[](const ui::Widget& w) {
         return w.textContent() || w.typeName() == "Slider" || w.typeName() == "Button";
       }})) {
    const ui::Rect r = w->rect();
    // Touching the window's edge counts as inside.
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= window.width && r.bottom() <= window.height)
        << where << ": " << w->typeName() << " " << (w->textContent() ? *w->textContent() : "")
        << " at " << r.x << "," << r.y;
    // Empty texts are left out of the overlap check, since they draw nothing that could cover
    // another text. Sliders and buttons are checked against the window alone, because a button's
    // own label lies on top of it.
    if (w->textContent() && !w->textContent()->empty()) texts.push_back(w);
  }
  // Starting j after i compares each pair once and no text with itself: four texts make six pairs.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_TRUE(texts[i]->rect().intersect(texts[j]->rect()).empty())
          << where << ": \"" << *texts[i]->textContent() << "\" overlaps \""
          << *texts[j]->textContent() << "\"";
    }
  }
}

TEST_F(OptionsTest, BothPagesFitTheWindowWithoutOverlapsInBothOrientationsAndAtEveryScale) {
  // Two wide windows, an upright one and a small one. The upright one swaps the sides of the
  // first, so rows that fit across 1280 have to fit in 720.
  const std::pair<float, float> windows[] = {{1280, 720}, {720, 1280}, {1920, 1080}, {800, 450}};
  for (const auto& [w, h] : windows) {
    const std::string where = std::to_string(int(w)) + "x" + std::to_string(int(h));
    // The size and the scale are set before the page is built, so it is laid out for this window
    // from the start.
    tester_.setWindowSize(w, h);
    tester_.setUiScale({.fitReference = true});
    // Mounts a new title on each round, so the walk to the options starts from the same place for
    // each window.
    showOptions();
    expectTidy(tester_, where + " options");
    tap("options-controls");
    expectTidy(tester_, where + " controls");
    tap("controls-back");
  }
}

}  // namespace
}  // namespace qm
