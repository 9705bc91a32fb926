#include <gtest/gtest.h>

#include <vector>

#include "field/control_component.h"
#include "field_fixture.h"

namespace qm::field {
namespace {

using engine::Vec2;

// A view whose shorter side is 960: ratio 1, so the joystick's distances are its plain numbers.
constexpr Vec2 kView{1280, 960};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST_F(FieldTest, TheControlCoversTheViewAboveEverything) {
  openAndSettle(kView);
  EXPECT_EQ(control().size, kView);
  EXPECT_EQ(control().priority(), 1000);
  EXPECT_EQ(control().position, game().camPosition());
  EXPECT_EQ(game().scale().vratio(), 1);
  // A drag anywhere on the view reaches it, corners included.
  for (Vec2 at : {Vec2{0, 0}, Vec2{1280, 960}, Vec2{640, 480}}) {
    game().dragStart(at);
    EXPECT_EQ(game().dragTarget(), &control());
    game().dragCancel();
  }
}

TEST_F(FieldTest, JoystickDistances) {
  struct Row {
    const char* what;
    Vec2 offset;  // of the pointer from the drag's start
    Vec2 move;    // the direction sent
    bool shown;   // ring and knob
    Vec2 knob;    // its offset from the start while shown
  };
  const std::vector<Row> rows = {
      {"30 right", {30, 0}, {1, 0}, true, {30, 0}},
      {"on the start", {0, 0}, {0, 0}, true, {0, 0}},
      {"a short pull up and left", {-3, -4}, {-0.6, -0.8}, true, {-3, -4}},
      {"100 right: the knob stops at 48", {100, 0}, {1, 0}, true, {48, 0}},
      {"a long diagonal", {60, 80}, {0.6, 0.8}, true, {28.8, 38.4}},
      {"196 exactly keeps the joystick", {196, 0}, {1, 0}, true, {48, 0}},
      {"beyond 196: the joystick goes, the walk goes on", {197, 0}, {1, 0}, false, {}},
      {"and stays hidden when the pointer comes back", {10, 0}, {1, 0}, false, {}},
  };
  openAndSettle(kView);
  const Vec2 start{400, 300};
  game().dragStart(start);
  step();
  ASSERT_NE(control().ring(), nullptr);
  EXPECT_EQ(control().ring()->radius(), 64);
  EXPECT_EQ(control().knob()->radius(), 32);
  EXPECT_EQ(control().ring()->position, start);
  for (const Row& row : rows) {
    game().dragUpdate(start + row.offset);
    settle();
    step();
    expectNear(state().speed, row.move, row.what);
    ASSERT_EQ(control().ring() != nullptr, row.shown) << row.what;
    ASSERT_EQ(control().knob() != nullptr, row.shown) << row.what;
    if (row.shown) expectNear(control().knob()->position, start + row.knob, row.what);
  }
  game().dragEnd();
  settle();
  EXPECT_EQ(state().speed, (Vec2{0, 0}));

  // The next drag shows the joystick again.
  game().dragStart({100, 100});
  step();
  EXPECT_NE(control().ring(), nullptr);
  game().dragCancel();
  settle();
  step();
  EXPECT_EQ(control().ring(), nullptr);
  EXPECT_EQ(state().speed, (Vec2{0, 0}));
}

TEST_F(FieldTest, TheJoystickIsDrawnWhereThePointerIsWhileTheCameraMoves) {
  openAndSettle(kView);
  const Vec2 start{900, 700};
  game().dragStart(start);
  game().dragUpdate(start + Vec2{-20, 0});  // walking left: the camera follows every frame
  settle();
  for (int frame = 0; frame < 30; ++frame) {
    step();
    const engine::RecordingTarget target = render();
    std::vector<engine::DrawRecord> circles;
    for (const auto& r : target.records()) {
      if (r.kind == engine::DrawRecord::Kind::circle) circles.push_back(r);
    }
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].center(), start);  // the ring first, the knob over it
    EXPECT_EQ(circles[0].radius(), 64);
    EXPECT_EQ(circles[0].color, engine::Color::argb(0x8AFFFFFF));
    EXPECT_EQ(circles[1].center(), (start + Vec2{-20, 0}));
    EXPECT_EQ(circles[1].radius(), 32);
    EXPECT_EQ(circles[1].color, engine::Color::argb(0x99FFFFFF));
  }
  EXPECT_LT(game().camPosition().x, 2100 - 100);  // it did move, from the middle of the area
}

}  // namespace
}  // namespace qm::field
