#include "platform/bloc/bloc.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace qm {
namespace {

struct Set {
  int value;
};
struct Add {
  int amount;
};

struct CounterBloc : Bloc<CounterBloc, std::variant<Set, Add>, int> {
  using Bloc::Bloc;
  std::vector<std::string> handled;
  void on(const Set& e) {
    handled.push_back("set " + std::to_string(e.value));
    emit(e.value);
  }
  void on(const Add& e) {
    handled.push_back("add " + std::to_string(e.amount));
    // An event sent from a handler waits for the events already queued.
    if (e.amount == 100) add(Set{-1});
    emit(state() + e.amount);
  }
};

struct BlocTest : ::testing::Test {
  ManualClock clock;
  EventLoop loop{clock};
  CounterBloc bloc{0, loop};
};

TEST_F(BlocTest, AddQueuesAndHandlesOneAtATimeInOrderAfterTheSenderReturns) {
  std::vector<int> seen;
  Subscription sub = bloc.listen([&](const int& s) { seen.push_back(s); });
  bloc.add(Add{100});
  bloc.add(Add{2});
  EXPECT_TRUE(bloc.handled.empty());
  EXPECT_EQ(bloc.state(), 0);
  loop.runDue();
  EXPECT_EQ(bloc.handled, (std::vector<std::string>{"add 100", "add 2", "set -1"}));
  EXPECT_EQ(seen, (std::vector<int>{100, 102, -1}));
}

TEST_F(BlocTest, StateEqualToTheCurrentOneIsNotEmitted) {
  int emissions = 0;
  Subscription sub = bloc.listen([&](const int&) { ++emissions; });
  bloc.add(Set{5});
  bloc.add(Set{5});
  bloc.add(Add{0});
  loop.runDue();
  EXPECT_EQ(bloc.handled.size(), 3u);
  EXPECT_EQ(emissions, 1);
}

TEST_F(BlocTest, UnsubscribedListenerIsNotCalledEvenMidNotification) {
  std::vector<std::string> calls;
  Subscription second;
  Subscription first = bloc.listen([&](const int&) {
    calls.push_back("first");
    second.cancel();
  });
  second = bloc.listen([&](const int&) { calls.push_back("second"); });
  bloc.add(Set{1});
  loop.runDue();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// Queues an event for a holder, destroys the holder with the event still queued, builds a successor
// in the same storage and runs the loop. True when the successor was left alone. Were the dead
// holder's turn not dropped, it would land on the successor, which has no event queued and stops
// on an assertion: the mistake shows without a sanitizer, and no freed memory is touched.
bool successorUntouchedByTheDeadHoldersEvent() {
  bool untouched = false;
  {
    ManualClock clock;
    EventLoop loop{clock};
    alignas(CounterBloc) std::byte storage[sizeof(CounterBloc)];
    CounterBloc* holder = new (storage) CounterBloc(0, loop);
    holder->add(Set{3});
    holder->~CounterBloc();
    CounterBloc* successor = new (storage) CounterBloc(0, loop);
    loop.runDue();
    untouched = successor->handled.empty() && successor->state() == 0;
    successor->~CounterBloc();
  }
  return untouched;
}

TEST(BlocLifetime, EventsQueuedForADestroyedHolderAreDropped) {
  // In a child process, so a stray call fails this test instead of stopping the whole program.
  EXPECT_EXIT(std::exit(successorUntouchedByTheDeadHoldersEvent() ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qm
