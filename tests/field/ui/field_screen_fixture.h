#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "field/ui/field_game_page.h"
#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "support/recording_saver.h"
#include "support/recording_settings_saver.h"

namespace qm {

// A field visit on the tester: GlobalBloc (saving into memory) holds a play-through at the field
// stage, and the field screen shows it at 1280 × 720.
class FieldScreenTest : public ::testing::Test {
 protected:
  FieldScreenTest() {
    tester.host().provide(global);
    tester.host().provide(settings);
  }
  ~FieldScreenTest() override { tester.setRoot(nullptr); }

  // Loads `content` at the field stage and shows the field screen, whose world makes its pieces
  // with `pieces` (stand-ins where a factory is empty: nothing hurts, nothing is picked up).
  FieldGamePage& enterField(GameContent content, field::FieldPieces pieces = {}) {
    content.stage = GameStage::field;
    global.add(global::LoadGame{content});
    tester.loop().drainMicrotasks();
    return tester.pumpWidget(std::make_unique<FieldGamePage>(std::move(pieces)));
  }
  // Puts `items` into the visit's bag, in order, and lets the state arrive.
  void pick(FieldGamePage& page, const std::vector<PickableItem>& items) {
    for (const PickableItem& item : items) page.bloc().add(field::game::Pick{item});
    tester.pump();
  }
  // Shows the overlay `key` through the world, as the field's pieces do, and runs a frame.
  void show(FieldGamePage& page, const char* key) {
    page.game().showOverlay(key);
    tester.pump();
  }
  std::vector<std::string> overlays(FieldGamePage& page) const {
    return page.game().activeOverlays();
  }
  // A play-through that has seen the field's tutorial.
  static GameContent seasoned() {
    GameContent c("Job");
    c.hintShown.set(GameStage::field, true);
    return c;
  }

  ui::WidgetTester tester{{1280, 720}};
  RecordingSaver saver;
  GlobalBloc global{saver, tester.loop()};
  RecordingSettingsSaver settingsSaver;
  SettingsBloc settings{Settings{}, settingsSaver, tester.loop()};
};

}  // namespace qm
