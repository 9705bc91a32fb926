#include "platform/engine/view/game_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/drag_handler.h"
#include "platform/engine/rectangle_component.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"

namespace qm::engine {
namespace {

using namespace std::chrono_literals;

// A box in view coordinates that records the drags it gets.
class DragBox final : public RectangleComponent, public DragHandler {
 public:
  DragBox() : RectangleComponent(Color{255, 0, 0, 255}, {.position = {20, 10}, .size = {40, 30}}) {}
  void onDragStart(const DragEvent& e) override { log.push_back(e.viewPoint); }
  void onDragUpdate(const DragEvent& e) override { log.push_back(e.viewPoint); }
  std::vector<Vec2> log;
};

// A screen with a 300 × 200 game view 50 px in from the left and 20 px from the top.
class ViewScreen : public ui::Screen {
 public:
  ViewScreen() { box = &game.camera().viewport().add(std::make_unique<DragBox>()); }
  ui::WidgetPtr build(ui::BuildContext&) override {
    return ui::stack(
        {ui::positioned({.left = 50, .top = 20, .width = 300, .height = 200}, view.widget())});
  }
  Game game;
  DragBox* box = nullptr;
  GameView view{*this, game};
};

struct GameViewTest : ::testing::Test {
  ui::WidgetTester tester{{400, 300}};
  ViewScreen& screen = tester.pumpWidget(std::make_unique<ViewScreen>());
};

TEST_F(GameViewTest, TheGameGetsTheViewsSizeAndIsAdvancedInFixedStepsByFrameTime) {
  EXPECT_EQ(screen.game.size(), (Vec2{300, 200}));
  const double before = screen.game.elapsed();
  tester.pump(500ms);  // frames of 16 ms
  EXPECT_NEAR(screen.game.elapsed() - before, 0.5, 0.02);
  // Whole steps of 1/60 s, whatever the frames' length.
  const double steps = (screen.game.elapsed() - before) * 60;
  EXPECT_NEAR(steps, std::round(steps), 1e-9);
  // Paused, the game keeps its time; the view keeps drawing it.
  screen.game.pause();
  tester.pump(500ms);
  EXPECT_NEAR(screen.game.elapsed() - before, 0.5, 0.02);
  screen.view.stop();
  screen.game.resume();
  tester.pump(500ms);
  EXPECT_NEAR(screen.game.elapsed() - before, 0.5, 0.02);
}

TEST_F(GameViewTest, DrawsWhereTheViewIsAndDragsArriveInViewCoordinates) {
  // The box sits at (20, 10) in the view, so at (70, 30) in the window.
  EXPECT_EQ(tester.pixelAt(75, 35), (ui::Color{255, 0, 0, 255}));
  EXPECT_NE(tester.pixelAt(65, 35), (ui::Color{255, 0, 0, 255}));
  tester.drag({80, 40}, {180, 140}, 4);
  ASSERT_FALSE(screen.box->log.empty());
  EXPECT_EQ(screen.box->log.front(), (Vec2{30, 20}));
  EXPECT_EQ(screen.box->log.back(), (Vec2{130, 120}));
}

// A view that fills the window, as the field's does: the window is then not cleared before each
// frame, so the view itself must paint the background wherever its game does not cover it.
class FullWindowScreen : public ui::Screen {
 public:
  FullWindowScreen() {
    box = &game.camera().viewport().add(std::make_unique<RectangleComponent>(
        Color{255, 0, 0, 255}, PositionOptions{.position = {20, 10}, .size = {40, 30}}));
  }
  ui::WidgetPtr build(ui::BuildContext&) override { return view.widget(); }
  Game game;
  RectangleComponent* box = nullptr;
  GameView view{*this, game};
};

TEST(GameViewPaintTest, WhereAGameDrawsNothingTheViewShowsTheBackgroundNotAnOldFrame) {
  ui::WidgetTester tester{{400, 300}};
  FullWindowScreen& screen = tester.pumpWidget(std::make_unique<FullWindowScreen>());
  const ui::Color background = tester.pixelAt(300, 200);
  ASSERT_EQ(tester.pixelAt(25, 15), (ui::Color{255, 0, 0, 255}));
  screen.box->position = {200, 100};
  tester.pump(16ms);
  EXPECT_EQ(tester.pixelAt(205, 105), (ui::Color{255, 0, 0, 255}));
  EXPECT_EQ(tester.pixelAt(25, 15), background);
}

TEST_F(GameViewTest, KeysAreHeldUntilReleasedOrUntilTheWindowLosesFocus) {
  tester.pressKey(SDLK_LEFT);
  tester.pressKey(SDLK_q);
  EXPECT_EQ(screen.game.keysHeld(), (KeySet{KeyCode::arrowLeft, KeyCode{'q'}}));
  tester.releaseKey(SDLK_q);
  EXPECT_EQ(screen.game.keysHeld(), (KeySet{KeyCode::arrowLeft}));
  tester.setAppFocus(ui::AppFocus::background);
  EXPECT_TRUE(screen.game.keysHeld().empty());
}

TEST_F(GameViewTest, TheWalkingActionsAreTheArrowsOfTheGameWhateverTheirInputs) {
  tester.pressKey(SDLK_a);
  EXPECT_EQ(screen.game.keysHeld(), (KeySet{KeyCode::arrowLeft}));
  tester.pressKey(SDLK_LEFT);
  tester.releaseKey(SDLK_a);
  EXPECT_EQ(screen.game.keysHeld(), (KeySet{KeyCode::arrowLeft})) << "Left still holds it";
  tester.releaseKey(SDLK_LEFT);
  EXPECT_TRUE(screen.game.keysHeld().empty());
  tester.pressKey(ui::padButton(SDL_CONTROLLER_BUTTON_DPAD_UP));
  EXPECT_EQ(screen.game.keysHeld(), (KeySet{KeyCode::arrowUp}));
  tester.releaseKey(ui::padButton(SDL_CONTROLLER_BUTTON_DPAD_UP));
}

}  // namespace
}  // namespace qm::engine
