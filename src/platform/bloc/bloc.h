#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/event_loop.h"

namespace qm {

// A listener's registration. Unsubscribes when destroyed or reset; may outlive the holder.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      cancel();
      cancel_ = std::move(other.cancel_);
    }
    return *this;
  }
  ~Subscription() { cancel(); }
  void cancel() {
    if (cancel_) std::exchange(cancel_, nullptr)();
  }

 private:
  template <class, class, class>
  friend class Bloc;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  std::function<void()> cancel_;
};

// A typed-event state holder.
//
//   struct CounterBloc : Bloc<CounterBloc, std::variant<Inc, Dec>, int> {
//     void on(const Inc&) { emit(state() + 1); }
//     void on(const Dec&) { emit(state() - 1); }
//   };
//
// Derived must offer one `on` per variant of Event (a missing one does not compile). `add` only
// queues: events are handled one at a time, in the order added, as microtasks on the run loop,
// after the code that sent them has returned. A state equal to the current one is not emitted.
template <class Derived, class Event, class State>
class Bloc {
 public:
  explicit Bloc(State initial, EventLoop& loop = EventLoop::current())
      : loop_(loop), state_(std::move(initial)), shared_(std::make_shared<Shared>()) {}
  virtual ~Bloc() { shared_->alive = false; }
  Bloc(const Bloc&) = delete;
  Bloc& operator=(const Bloc&) = delete;

  // The current state, readable at any time.
  const State& state() const { return state_; }

  // Queues an event and returns at once.
  void add(Event event) {
    pending_.push_back(std::move(event));
    std::weak_ptr<Shared> weak = shared_;
    loop_.post([this, weak] {
      if (auto shared = weak.lock(); shared && shared->alive) handleNext();
    });
  }

  // Calls `listener` with every state emitted from now on.
  [[nodiscard]] Subscription listen(std::function<void(const State&)> listener) {
    const std::uint64_t id = shared_->nextId++;
    shared_->listeners.emplace_back(id, std::move(listener));
    std::weak_ptr<Shared> weak = shared_;
    return Subscription([weak, id] {
      if (auto shared = weak.lock()) {
        std::erase_if(shared->listeners, [id](const auto& l) { return l.first == id; });
      }
    });
  }

 protected:
  // Makes `next` the current state and tells the listeners, unless it equals the current state.
  void emit(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    // Listeners may unsubscribe (or subscribe) while being told; call a snapshot.
    auto snapshot = shared_->listeners;
    for (const auto& [id, listener] : snapshot) {
      const bool stillListening = std::any_of(shared_->listeners.begin(), shared_->listeners.end(),
                                              [id = id](const auto& l) { return l.first == id; });
      if (stillListening) listener(state_);
    }
  }

  EventLoop& loop() const { return loop_; }

 private:
  struct Shared {
    bool alive = true;
    std::uint64_t nextId = 0;
    std::vector<std::pair<std::uint64_t, std::function<void(const State&)>>> listeners;
  };

  void handleNext() {
    assert(!pending_.empty() && "a queued event went missing");
    Event event = std::move(pending_.front());
    pending_.pop_front();
    std::visit([this](const auto& e) { static_cast<Derived*>(this)->on(e); }, event);
  }

  EventLoop& loop_;
  State state_;
  std::deque<Event> pending_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace qm
