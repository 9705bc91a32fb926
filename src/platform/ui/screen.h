#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/bloc/bloc.h"
#include "platform/core/event_loop.h"
#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Host;
class TickSource;

// Identifies a timer started by Screen::startTimer / startPeriodic.
using TimerId = std::uint64_t;

// A stateful piece of UI: owns its local state and rebuilds its widgets from it.
//
//   class CounterPage : public Screen {
//     WidgetPtr build(BuildContext&) override {
//       return center(textButton(std::to_string(count_), [this] { ++count_; markNeedsBuild(); }));
//     }
//     int count_ = 0;
//   };
//
// Lifetime: a screen is mounted (attached to the Host) the first time it is built, and
// `initState()` runs once just before that first build. It is disposed by destroying it: the
// root by the Host, a child screen by the parent that owns it, a dialog's screen when the dialog
// closes. Clean up in the destructor; timers, animations and watched Blocs stop by themselves.
class Screen {
 public:
  Screen() = default;
  virtual ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Describes what the screen shows now. Called on every frame that needs a build.
  virtual WidgetPtr build(BuildContext& context) = 0;
  // Called once, when the screen is first mounted and before its first build; context() works.
  virtual void initState() {}
  // Called when the window goes to the background (unfocused or minimised) and when it comes
  // back, for every mounted screen. Keys held down were already let go (as key-ups) before a
  // background call.
  virtual void appFocusChanged(AppFocus) {}

  // Asks for a rebuild before the next frame. Harmless before mounting.
  void markNeedsBuild();
  // True once the screen has been mounted by a Host.
  bool mounted() const { return host_ != nullptr; }
  // This screen's context: window size, theme, dialogs, lookup. Asserts that it is mounted.
  BuildContext& context();

 protected:
  // Calls fn once after `delay` on the run loop's clock, unless this screen is gone by then.
  TimerId startTimer(Duration delay, std::function<void()> fn);
  // Calls fn every `period` until cancelled or until this screen is gone.
  TimerId startPeriodic(Duration period, std::function<void()> fn);
  // Stops a timer of this screen; harmless if it already fired or was cancelled.
  void cancelTimer(TimerId id);
  // Rebuilds this screen on every state `bloc` emits, for as long as the screen lives.
  template <class B>
  void watch(B& bloc) {
    subscriptions_.push_back(bloc.listen([this](const auto&) { markNeedsBuild(); }));
  }
  // Keeps any subscription alive exactly as long as this screen.
  void keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
  // The run loop the screen's timers use (the Host's once mounted, else this thread's).
  EventLoop& loop() const;

 private:
  friend class BuildOwner;
  friend class TickSource;

  Host* host_ = nullptr;
  BuildContext context_;
  bool initialised_ = false;
  TimerId nextTimerId_ = 1;
  std::map<TimerId, Timer> timers_;
  std::vector<Subscription> subscriptions_;
  std::vector<TickSource*> tickSources_;  // animations and frame tickers owned by this screen
};

// Shows `screen` in place: it is built with the context of where it stands, and lives as long as
// its owner keeps it (the owner holds the unique_ptr and may replace it to dispose the old one).
WidgetPtr screenSlot(Screen& screen);

}  // namespace qm::ui
