/*
 * Checks the bloc that holds the player's settings: an event changes one setting, and the new
 * state goes to the listeners and to the saver. Values are first brought into range and onto the
 * nearest step, and the result is then compared with the present state, so a change that rounds
 * away has no effect at all. Events wait in the loop until it runs and are then handled one by
 * one. The last test covers the text form of the settings themselves.
 */
#include "state/settings_bloc.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

using namespace settings;

// Keeps every settings it is handed, in order.
struct RecordingSettingsSaver : SettingsSaver {
  void saveSettings(const Settings& settings) override { saved.push_back(settings); }
  std::vector<Settings> saved;
};

class SettingsBlocTest : public ::testing::Test {
 protected:
  // Sends `event` and lets the loop handle it.
  void send(SettingsEvent event) {
    bloc.add(std::move(event));
    loop.runDue();
  }

  ManualClock clock;
  EventLoop loop{clock};
  RecordingSettingsSaver saver;
  // Declared before bloc, which is built from it. The volumes are away from the default of 100, so
  // a setting that fell back to its default by mistake would show.
  Settings initial = [] {
    Settings s;
    s.musicVolume = 70;
    s.effectsVolume = 50;
    return s;
  }();
  SettingsBloc bloc{initial, saver, loop};
};

TEST_F(SettingsBlocTest, EachEventChangesItsSettingOnlyAndHandsTheNewStateToTheSaver) {
  struct Case {
    const char* name;
    SettingsEvent event;
    Settings expected;
  };
  // Builds an expectation from the initial settings with one change made, so comparing whole
  // states also proves that the other settings were left alone.
  const auto with = [this](auto change) {
    Settings s = initial;
    change(s);
    return s;
  };
  // Values between steps go to the nearest one: 14 becomes 10, 77 becomes 80, 130 becomes 125, and
  // 35, halfway, goes up to 40. Values outside the range stop at its end: -20 becomes 0, 250
  // becomes 100, and a game speed of 30 becomes 60. A window position may be negative and is kept
  // as given.
  const std::vector<Case> cases = {
      {"music", Set{SettingId::musicVolume, 30}, with([](Settings& s) { s.musicVolume = 30; })},
      {"music off", Set{SettingId::musicVolume, 0}, with([](Settings& s) { s.musicVolume = 0; })},
      {"music between steps", Set{SettingId::musicVolume, 35},
       with([](Settings& s) { s.musicVolume = 40; })},
      {"music below 0", Set{SettingId::musicVolume, -20},
       with([](Settings& s) { s.musicVolume = 0; })},
      {"effects above 100", Set{SettingId::effectsVolume, 250},
       with([](Settings& s) { s.effectsVolume = 100; })},
      {"effects", Set{SettingId::effectsVolume, 14},
       with([](Settings& s) { s.effectsVolume = 10; })},
      {"fullscreen", Set{SettingId::fullscreen, true},
       with([](Settings& s) { s.fullscreen = true; })},
      {"text size between steps", Set{SettingId::textSize, 130},
       with([](Settings& s) { s.textSize = 125; })},
      {"text size above its most", Set{SettingId::textSize, 200},
       with([](Settings& s) { s.textSize = 150; })},
      {"game speed below its least", Set{SettingId::gameSpeed, 30},
       with([](Settings& s) { s.gameSpeed = 60; })},
      {"damage taken", Set{SettingId::damageTaken, 77},
       with([](Settings& s) { s.damageTaken = 80; })},
      {"window", SetWindowGeometry{{-300, 40, 1024, 600}}, with([](Settings& s) {
         s.window = WindowGeometry{-300, 40, 1024, 600};
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own bloc, so changes do not add up from one to the next. The saver is
    // shared with the fixture, which is why its list is cleared before the event.
    SettingsBloc fresh(initial, saver, loop);
    std::vector<Settings> heard;
    Subscription listening = fresh.listen([&](const Settings& s) { heard.push_back(s); });
    saver.saved.clear();
    fresh.add(c.event);
    loop.runDue();
    EXPECT_EQ(fresh.state(), c.expected) << fresh.state().toString();
    // Exactly one entry is expected, so subscribing must not itself deliver the current state.
    EXPECT_EQ(heard, std::vector<Settings>{c.expected});
    EXPECT_EQ(saver.saved, std::vector<Settings>{c.expected});
  }
}

TEST_F(SettingsBlocTest, ASettingThatDoesNotChangeIsNeitherEmittedNorSaved) {
  int heard = 0;
  Subscription listening = bloc.listen([&](const Settings&) { ++heard; });
  send(Set{SettingId::musicVolume, 70});
  // 72 is rounded to 70 before the comparison, and 70 is the present value.
  send(Set{SettingId::musicVolume, 72});  // the same step
  send(Set{SettingId::fullscreen, false});
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(saver.saved.empty());

  send(SetWindowGeometry{{10, 20, 1280, 720}});
  // The first geometry is a change from no window to a window. The second is equal to it and is
  // dropped, which leaves both counts at 1.
  send(SetWindowGeometry{{10, 20, 1280, 720}});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(saver.saved.size(), 1u);
}

TEST_F(SettingsBlocTest, EventsAreHandledInOrderAndTheSaverSeesEveryStep) {
  bloc.add(Set{SettingId::musicVolume, 30});
  bloc.add(Set{SettingId::fullscreen, true});
  bloc.add(Set{SettingId::musicVolume, 60});
  EXPECT_EQ(bloc.state(), initial) << "nothing changes before the loop runs";
  loop.runDue();
  // Three events queued together still make three saves: they are not merged into one final state.
  ASSERT_EQ(saver.saved.size(), 3u);
  EXPECT_EQ(saver.saved[0].musicVolume, 30);
  // The first save was made before the fullscreen event was handled. Later saves build on earlier
  // ones, so the third holds both the volume of 60 and fullscreen.
  EXPECT_FALSE(saver.saved[0].fullscreen);
  EXPECT_TRUE(saver.saved[1].fullscreen);
  EXPECT_EQ(saver.saved[2].musicVolume, 60);
  EXPECT_TRUE(saver.saved[2].fullscreen);
}

TEST(SettingsTest, TextFormNamesEveryField) {
  Settings s;
  EXPECT_EQ(s.toString(),
            "Settings(musicVolume: 100, effectsVolume: 100, fullscreen: false, textSize: 100, "
            "gameSpeed: 100, damageTaken: 100, lastSlot: -1, language: system, window: null)");
  s.musicVolume = 30;
  s.fullscreen = true;
  // A window prints as its position and then its size, and the sign of a negative coordinate is
  // kept. Without a window the field prints as null, as above.
  s.window = WindowGeometry{10, -20, 1280, 720};
  EXPECT_EQ(
      s.toString(),
      "Settings(musicVolume: 30, effectsVolume: 100, fullscreen: true, textSize: 100, "
      "gameSpeed: 100, damageTaken: 100, lastSlot: -1, language: system, window: 10,-20 1280x720)");
}

}  // namespace
}  // namespace qm
