#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "fieldscreen/field_game_page.h"
#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "support/recording_saver.h"

namespace qm {

// A field visit on the tester: GlobalBloc (saving into memory) holds a play-through at the field
// stage, and the field screen shows it at 1280 × 720.
class FieldScreenTest : public ::testing::Test {
 protected:
  FieldScreenTest() { tester.host().provide(global); }
  ~FieldScreenTest() override { tester.setRoot(nullptr); }

  // Loads `content` at the field stage and shows the field screen.
  FieldGamePage& enterField(GameContent content) {
    content.stage = GameStage::field;
    global.add(global::LoadGame{content});
    tester.loop().drainMicrotasks();
    return tester.pumpWidget(std::make_unique<FieldGamePage>());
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
};

}  // namespace qm
