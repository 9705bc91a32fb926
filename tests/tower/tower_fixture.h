#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "state/global_bloc.h"
#include "support/recording_saver.h"
#include "tower/tower_bloc.h"

namespace qm {

// How failed expectations print the tower's maps and states.
inline void PrintTo(const IntMap& map, std::ostream* os) {
  *os << toString(map);
}
inline void PrintTo(const CellHeights& cells, std::ostream* os) {
  *os << toString(cells);
}
inline void PrintTo(const TowerState& state, std::ostream* os) {
  *os << state.toString();
}

// The GlobalBloc the tower reports to, saving into memory.
class GlobalBlocHost {
 public:
  explicit GlobalBlocHost(EventLoop& loop) : bloc_(saver_, loop) {}

  GlobalBloc& bloc() { return bloc_; }
  const RecordingSaver& saver() const { return saver_; }

 private:
  RecordingSaver saver_;
  GlobalBloc bloc_;
};

// A tower screen's visit: a play-through with a given tower and blocks loaded into GlobalBloc,
// and the TowerBloc made from it.
class TowerTest : public ::testing::Test {
 protected:
  // Loads a play-through with this tower and these blocks and opens the tower on it.
  void open(IntMap tower,
            IntMap blocks = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}) {
    GameContent content("Job");
    content.stage = GameStage::tower;
    content.savePosition = 0;
    content.builtTower = std::move(tower);
    content.blocks = std::move(blocks);
    sendGlobal(global::LoadGame{content});
    tower_ = std::make_unique<TowerBloc>(global_.bloc(), loop_);
  }

  // Sends events to the tower and lets them run.
  void send(std::initializer_list<TowerEvent> events) {
    for (const TowerEvent& e : events) tower_->add(e);
    loop_.runDue();
  }
  void sendGlobal(GlobalEvent event) {
    global_.bloc().add(std::move(event));
    loop_.runDue();
  }

  const TowerState& state() const { return tower_->state(); }
  TowerBloc& tower() { return *tower_; }
  GlobalBloc& globalBloc() { return global_.bloc(); }
  EventLoop& loop() { return loop_; }

 private:
  ManualClock clock_;
  EventLoop loop_{clock_};
  GlobalBlocHost global_{loop_};
  std::unique_ptr<TowerBloc> tower_;
};

}  // namespace qm
