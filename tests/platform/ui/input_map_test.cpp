/*
 * Checks the table that ties actions to keys and pad buttons, and the map that players can change.
 * The first tests read the default table, which must be complete and free of clashes; the rest go
 * through the shared inputMap(), remapping, saving and loading bindings and naming them for the
 * device in hand. As that map outlives each test, the tests that alter it hold an InputMapGuard.
 * Bindings have two texts: bindingText for storage, which parseBinding reads back, and a displayed
 * name that follows the language.
 */
#include "platform/ui/input_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/catalogue.h"
#include "platform/services/asset_paths.h"
#include "support/input_map_guard.h"

namespace qm::ui {
namespace {

constexpr InputCode kPadA = padButton(SDL_CONTROLLER_BUTTON_A);
constexpr InputCode kPadB = padButton(SDL_CONTROLLER_BUTTON_B);

TEST(InputMap, TheTableListsEveryActionOnceWithANameAnInputAndALabel) {
  std::set<std::string_view> names;
  ASSERT_EQ(actionTable().size(), std::size_t(kActionCount));
  for (int i = 0; i < kActionCount; ++i) {
    const ActionInfo& a = actionTable()[i];
    // Entry i must describe the action whose value is i, so reordering the enum or the table alone
    // fails here.
    EXPECT_EQ(int(a.action), i) << a.name;
    // Insertion reports false for a name already seen, which is how duplicates are caught.
    EXPECT_TRUE(names.insert(a.name).second) << a.name;
    EXPECT_FALSE(a.label.empty()) << a.name;
    EXPECT_FALSE(a.keys.empty()) << a.name << " has no key";
    EXPECT_EQ(actionNamed(a.name), a.action);
  }
  EXPECT_EQ(actionNamed("fly"), std::nullopt);
}

TEST(InputMap, NoTwoActionsThatMeetShareAnInputByDefault) {
  for (const ActionInfo& a : actionTable()) {
    for (const ActionInfo& b : actionTable()) {
      // The comparison skips an action paired with itself and the mirrored half of the pairs.
      // Actions whose places do not meet may share an input.
      if (a.action >= b.action || !placesMeet(a.place, b.place)) continue;
      for (const auto* list : {&a.keys, &a.buttons}) {
        for (const Binding& input : *list) {
          // Both of b's lists are searched for each input, and the two counts must add up to zero.
          EXPECT_FALSE(std::ranges::count(b.keys, input) + std::ranges::count(b.buttons, input))
              << a.name << " and " << b.name << " share " << bindingText(input);
        }
      }
    }
  }
}

TEST(InputMap, WasdWalksAndMovesABlockBesideTheArrows) {
  InputMapGuard guard;
  // The left arrow and A serve both walking and moving a block, as do their right-hand
  // counterparts. That is allowed only between actions that never meet.
  const struct {
    Action action;
    InputCode arrow, letter;
  } cases[] = {
      {Action::walkUp, SDLK_UP, SDLK_w},          {Action::walkDown, SDLK_DOWN, SDLK_s},
      {Action::walkLeft, SDLK_LEFT, SDLK_a},      {Action::walkRight, SDLK_RIGHT, SDLK_d},
      {Action::moveBlockLeft, SDLK_LEFT, SDLK_a}, {Action::moveBlockRight, SDLK_RIGHT, SDLK_d},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(isAction(c.action, c.arrow)) << actionInfo(c.action).name;
    EXPECT_TRUE(isAction(c.action, c.letter)) << actionInfo(c.action).name;
  }
}

TEST(InputMap, ModifiersTellShiftTabAndAltReturnApart) {
  InputMapGuard guard;
  EXPECT_TRUE(isAction(Action::focusNext, SDLK_TAB));
  // A modifier held down makes a different input, so plain Tab's action must not fire as well.
  EXPECT_FALSE(isAction(Action::focusNext, SDLK_TAB, KMOD_LSHIFT));
  EXPECT_TRUE(isAction(Action::focusPrevious, SDLK_TAB, KMOD_LSHIFT));
  EXPECT_FALSE(isAction(Action::focusPrevious, SDLK_TAB));
  EXPECT_TRUE(isAction(Action::confirm, SDLK_RETURN));
  EXPECT_FALSE(isAction(Action::confirm, SDLK_RETURN, KMOD_LALT));
  // The right Alt here and the left Alt above show that either side counts as Alt.
  EXPECT_TRUE(isAction(Action::fullscreen, SDLK_RETURN, KMOD_RALT));
  EXPECT_TRUE(isAction(Action::confirm, kPadA));
  EXPECT_TRUE(isAction(Action::back, kPadB));
  EXPECT_FALSE(isAction(Action::confirm, SDLK_a)) << "a key is never a button";
}

TEST(InputMap, ARemapIsTakenMovedFromAnotherActionOrRefused) {
  // A key held by another action is moved only if that action keeps at least one: Down is left
  // when S goes, but nothing would be left if the only Up went. The last column names the action
  // that lost the key or blocked the change, and is empty where no other action is involved.
  const struct {
    const char* what;
    Action action;
    Binding input;
    InputMap::Remap outcome;
    std::optional<Action> other;
  } cases[] = {
      {"a free key", Action::walkUp, {SDLK_i}, InputMap::Remap::taken, {}},
      {"another action's second key",
       Action::walkUp,
       {SDLK_s},
       InputMap::Remap::movedFromOther,
       Action::walkDown},
      {"another action's only key",
       Action::focusNext,
       {SDLK_UP},
       InputMap::Remap::refused,
       Action::focusUp},
      {"the key of an action that never meets it",
       Action::walkUp,
       {SDLK_TAB},
       InputMap::Remap::taken,
       {}},
      {"a pad button for a key-only action",
       Action::fullscreen,
       {kPadA},
       InputMap::Remap::refused,
       {}},
      {"the only key of the window's action",
       Action::walkUp,
       {SDLK_F3},
       InputMap::Remap::refused,
       Action::frameFigure},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that one case's remap does not carry over into the next.
    InputMapGuard guard;
    const auto before = inputMap().changed();
    const InputMap::RemapResult r = inputMap().remap(c.action, c.input);
    EXPECT_EQ(r.outcome, c.outcome) << c.what;
    EXPECT_EQ(r.other, c.other) << c.what;
    if (c.outcome == InputMap::Remap::refused) {
      EXPECT_EQ(inputMap().changed(), before) << c.what << ": a refusal changes nothing";
      continue;
    }
    EXPECT_EQ(inputMap().keys(c.action), std::vector<Binding>{c.input}) << c.what;
    if (c.other) {
      EXPECT_FALSE(inputMap().is(*c.other, c.input.code)) << c.what;
      EXPECT_FALSE(inputMap().keys(*c.other).empty()) << c.what;
    }
  }
}

TEST(InputMap, ChangedBindingsReadBackAndUnreadableLinesKeepTheirDefaults) {
  InputMapGuard guard;
  inputMap().remap(Action::walkUp, {SDLK_i});
  inputMap().remap(Action::back, {padButton(SDL_CONTROLLER_BUTTON_Y)});
  inputMap().remap(Action::focusNext, {SDLK_COMMA});
  const auto changed = inputMap().changed();
  // Keys and buttons are replaced separately. A new key leaves the D-pad button in place, and a
  // new button for back leaves its two keys.
  EXPECT_EQ(changed.at("walk_up"), "I,PadUp");
  EXPECT_EQ(changed.at("back"), "Escape,AC Back,PadY");
  EXPECT_EQ(changed.at("focus_next"), "Comma");
  inputMap().resetToDefaults();
  EXPECT_TRUE(inputMap().changed().empty());
  inputMap().load(changed);
  EXPECT_EQ(inputMap().changed(), changed);

  // An unknown key, an empty item in a list, an unknown action, a pad button for an action that
  // takes keys only, and an empty value. One bad item rejects the whole line, even where F11 or W
  // beside it could be read.
  const struct {
    const char* name;
    const char* value;
  } bad[] = {{"walk_up", "Nonsense"},
             {"walk_up", "W,,Up"},
             {"fly", "W"},
             {"fullscreen", "F11,PadA"},
             {"walk_up", ""}};
  for (const auto& b : bad) {
    testing::internal::CaptureStderr();
    inputMap().load({{b.name, b.value}});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(inputMap().changed().empty()) << b.name << "=" << b.value;
    // Exactly one line of complaint for each bad entry, and it must name the action so that the
    // player can find it in the file.
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_NE(said.find(b.name), std::string::npos) << said;
  }
  // A line of keys only keeps the default buttons.
  inputMap().load({{"walk_up", "K"}});
  EXPECT_TRUE(isAction(Action::walkUp, SDLK_k));
  EXPECT_FALSE(isAction(Action::walkUp, SDLK_UP));
  EXPECT_TRUE(isAction(Action::walkUp, padButton(SDL_CONTROLLER_BUTTON_DPAD_UP)));
}

TEST(InputMap, EveryDefaultInputReadsBackFromItsText) {
  for (const ActionInfo& a : actionTable()) {
    for (const auto* list : {&a.keys, &a.buttons}) {
      for (const Binding& b : *list) {
        // Text that could not be read would not compare equal to the binding, so this covers
        // failure as well as a wrong result.
        EXPECT_EQ(parseBinding(bindingText(b)), b) << bindingText(b);
      }
    }
  }
}

TEST(InputMap, PromptsNameTheControlsOfTheDeviceInHand) {
  InputMapGuard guard;
  // The bindings are the same in every row and only the wording changes: the one confirm button
  // reads A, Cross or B, depending on the pad. A keyboard prompt lists every key, while a pad
  // prompt leaves the keys out.
  const struct {
    InputDevice device;
    const char* confirm;
    const char* walkUp;
  } cases[] = {
      {InputDevice::keyboard, "Enter, Keypad Enter, Space", "Up, W"},
      {InputDevice::xboxPad, "A", "D-pad up"},
      {InputDevice::playStationPad, "Cross", "D-pad up"},
      {InputDevice::nintendoPad, "B", "D-pad up"},
  };
  for (const auto& c : cases) {
    inputMap().setDevice(c.device);
    EXPECT_EQ(inputMap().prompt(Action::confirm), c.confirm);
    EXPECT_EQ(inputMap().prompt(Action::walkUp), c.walkUp);
  }
  // A pad names an action without buttons by its keys.
  inputMap().setDevice(InputDevice::xboxPad);
  EXPECT_EQ(inputMap().prompt(Action::focusNext), "Tab");
}

// Keys read under the names printed on a keyboard in the player's language; the settings file
// keeps SDL's English names whatever the language.
TEST(InputMap, KeysAreNamedInThePlayersLanguageAndKeptInEnglish) {
  InputMapGuard guard;
  // Puts English back in a destructor, because a failed ASSERT returns from the test early and the
  // language would otherwise stay German for later tests.
  struct Restore {
    ~Restore() { setLanguage("en", localeDirectory()); }
  } restore;
  ASSERT_TRUE(setLanguage("de", localeDirectory()));
  inputMap().setDevice(InputDevice::keyboard);
  EXPECT_EQ(inputMap().prompt(Action::confirm), "Eingabe, Eingabe (Num), Leertaste");
  EXPECT_EQ(inputMap().prompt(Action::walkUp), "Hoch, W");
  // KMOD_ALT is the mask of both Alt keys, so the binding does not depend on the side.
  const Binding altEnter{SDLK_RETURN, KMOD_ALT};
  EXPECT_EQ(inputName(altEnter), "Alt+Eingabe");
  EXPECT_EQ(inputName({SDLK_DELETE, KMOD_CTRL}), "Strg+Entf");
  EXPECT_EQ(bindingText(altEnter), "Alt+Return") << "the file's names do not follow the language";
  // Read back while German is still set, so the stored text must parse whatever the language.
  EXPECT_EQ(parseBinding(bindingText(altEnter)), altEnter);
}

}  // namespace
}  // namespace qm::ui
