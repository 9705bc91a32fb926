#include "platform/bloc/bloc.h"

#include <gtest/gtest.h>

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

TEST(BlocLifetime, EventsQueuedForADestroyedHolderAreDropped) {
  ManualClock clock;
  EventLoop loop{clock};
  auto bloc = std::make_unique<CounterBloc>(0, loop);
  bloc->add(Set{3});
  bloc.reset();
  loop.runDue();  // must not touch the freed holder (ASan catches it if it does)
  SUCCEED();
}

}  // namespace
}  // namespace qm
