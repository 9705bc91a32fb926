/*
 * Drives dialogs and snack bars through a simulated 800 by 600 window. Taps on the page's buttons
 * open them, and the tests then look at what is on screen, at the host's dialog count and current
 * message, and at the handles and answers the page has recorded. Time passes only through the
 * tester's pump calls, which is how the snack bar's four seconds are measured without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

using namespace std::chrono_literals;

// A page with a button behind any dialog, and buttons that open dialogs.
class PageScreen : public Screen {
 public:
  WidgetPtr build(BuildContext&) override {
    return column({textButton("Behind", [this] { ++behindTaps; }),
                   textButton("Ask", [this] { ask(Dismissible::byTapOutside); }),
                   textButton("Insist", [this] { ask(Dismissible::notDismissible); }),
                   textButton("Toast", [this] { showSnackBar(context(), "Please input a name"); }),
                   textButton("Other toast", [this] { showSnackBar(context(), "Saved"); })},
                  {.main = MainAxisAlignment::start});
  }
  void ask(Dismissible how) {
    // Handles are kept in opening order, so back() is the newest dialog and, when two are stacked,
    // index 0 is the lower one.
    handles.push_back(showDialog(
        context(),
        [this](BuildContext& dialog) {
          // OK records an answer and closes, Cancel closes without recording, and More leaves this
          // dialog open and puts a second one on top. The actions hold the dialog's context by
          // reference, so each closes the dialog it was built for.
          return alertDialog({.title = "Your name is Ann",
                              .content = "You cannot edit this in the future",
                              .actions = {{"OK",
                                           [this, &dialog] {
                                             answers.push_back("OK");
                                             dialog.closeDialog();
                                           }},
                                          {"Cancel", [&dialog] { dialog.closeDialog(); }},
                                          {"More", [this] { ask(Dismissible::notDismissible); }}}});
        },
        how));
  }
  int behindTaps = 0;
  std::vector<std::string> answers;
  std::vector<DialogHandle> handles;
};

TEST(Dialog, ScrimBlocksTheScreenAndATapOutsideDismissesWhenAllowed) {
  WidgetTester tester({800, 600});
  auto& page = tester.pumpWidget(std::make_unique<PageScreen>());
  tester.tap(tester.find("Ask"));
  ASSERT_TRUE(tester.exists("Your name is Ann"));
  tester.tap(tester.find("Behind"));  // lands on the scrim
  EXPECT_EQ(page.behindTaps, 0);
  EXPECT_FALSE(tester.exists("Your name is Ann"));
  // The same tap now reaches the button, which shows that the earlier zero came from the scrim and
  // not from a missed target.
  tester.tap(tester.find("Behind"));
  EXPECT_EQ(page.behindTaps, 1);
}

TEST(Dialog, NotDismissibleStaysUntilAnActionClosesIt) {
  WidgetTester tester({800, 600});
  auto& page = tester.pumpWidget(std::make_unique<PageScreen>());
  tester.tap(tester.find("Insist"));
  // A point near the bottom left corner, away from the card, where a tap would close a dialog
  // opened with byTapOutside.
  tester.tap(Point{5, 590});
  EXPECT_TRUE(tester.exists("Your name is Ann"));
  EXPECT_TRUE(page.handles.back().isOpen());
  tester.tap(tester.find("OK"));
  EXPECT_FALSE(tester.exists("Your name is Ann"));
  EXPECT_FALSE(page.handles.back().isOpen());
  EXPECT_EQ(page.answers, std::vector<std::string>{"OK"});
}

TEST(Dialog, StackedDialogsOnlyTheTopTakesInput) {
  WidgetTester tester({800, 600});
  auto& page = tester.pumpWidget(std::make_unique<PageScreen>());
  tester.tap(tester.find("Ask"));
  tester.tap(tester.find("More"));
  ASSERT_EQ(tester.host().openDialogCount(), 2u);
  // Both dialogs come from the same builder, so each label is found twice while they are stacked.
  EXPECT_EQ(tester.count(tester.find("OK")), 2u);
  // Both cards sit at the same place: the tap reaches the top one (drawn last) only.
  const auto oks = tester.findAll(tester.find("OK"));
  tester.tap(oks.back()->rect().center());
  EXPECT_EQ(tester.host().openDialogCount(), 1u);
  EXPECT_TRUE(page.handles[0].isOpen());
  EXPECT_FALSE(page.handles[1].isOpen());
  // Only one dialog is left, so "Cancel" is a single match again. It adds no answer, which leaves
  // the one OK from the upper dialog in the list below.
  tester.tap(tester.find("Cancel"));
  EXPECT_EQ(tester.host().openDialogCount(), 0u);
  EXPECT_EQ(page.answers, std::vector<std::string>{"OK"});
}

TEST(Dialog, ClosesWhenTheScreenThatOpenedItGoes) {
  WidgetTester tester({800, 600});
  auto& page = tester.pumpWidget(std::make_unique<PageScreen>());
  tester.tap(tester.find("Ask"));
  // Copied out of the page because setRoot replaces that screen, and the page reference must not
  // be used afterwards.
  const DialogHandle handle = page.handles.back();
  tester.setRoot(testing::screenOf([](BuildContext&) { return text("Next"); }));
  EXPECT_FALSE(handle.isOpen());
  EXPECT_FALSE(tester.exists("Your name is Ann"));
  EXPECT_TRUE(tester.exists("Next"));
}

TEST(SnackBar, ANewMessageTakesThePlaceOfTheOneShownAndNoneWaitsItsTurn) {
  WidgetTester tester({800, 600});
  tester.pumpWidget(std::make_unique<PageScreen>());
  // The player presses for the same message again and again: one bar, gone four seconds after
  // the last press, with nothing queued behind it.
  for (int press = 0; press < 22; ++press) {
    // Presses come 100 ms apart, well within the four seconds, so each one finds the previous bar
    // still showing and has to restart its time.
    tester.tap(tester.find("Toast"));
    tester.pump(100ms);
  }
  EXPECT_EQ(tester.count(tester.find("Please input a name")), 1u) << "one at a time";
  EXPECT_GT(tester.rectOf(tester.find("Please input a name")).y, 500) << "at the bottom";
  // The loop already pumped 100 ms after the last press, so this reaches 3.9 seconds and the next
  // pump 4.1, on either side of the limit.
  tester.pump(3800ms);
  EXPECT_TRUE(tester.exists("Please input a name")) << "four seconds from the last press";
  tester.pump(200ms);
  EXPECT_FALSE(tester.exists("Please input a name"));
  EXPECT_FALSE(tester.host().currentSnackBar().has_value()) << "nothing waited its turn";

  // A different message replaces the one shown at once.
  tester.tap(tester.find("Toast"));
  tester.tap(tester.find("Other toast"));
  tester.pump();
  EXPECT_EQ(tester.host().currentSnackBar(), "Saved");
  EXPECT_FALSE(tester.exists("Please input a name"));
}

TEST(SnackBar, AMessageGoesWithTheScreenItWasShownOn) {
  WidgetTester tester({800, 600});
  tester.pumpWidget(std::make_unique<PageScreen>());
  tester.tap(tester.find("Toast"));
  tester.pump(1s);
  ASSERT_TRUE(tester.exists("Please input a name"));
  // Only one second has passed, so the message cannot have run out by itself: its going is due to
  // the change of screen.
  tester.setRoot(testing::screenOf([](BuildContext&) { return text("Next"); }));
  EXPECT_FALSE(tester.host().currentSnackBar().has_value());
  EXPECT_FALSE(tester.exists("Please input a name"));
  EXPECT_TRUE(tester.exists("Next"));
}

}  // namespace
}  // namespace qm::ui
