#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "state/global_bloc.h"
#include "storage/save_repo.h"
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

// The GlobalBloc the tower reports to. It needs somewhere to save: the tower's tests never send
// a saving event, so an empty store in a temporary folder serves.
class GlobalBlocHost {
 public:
  explicit GlobalBlocHost(EventLoop& loop)
      : dir_(std::filesystem::temp_directory_path() /
             ("quillmont-tower-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        repo_(prepare(dir_)),
        bloc_(repo_, loop) {
    EXPECT_TRUE(repo_.initSync().ok());
  }
  ~GlobalBlocHost() {
    repo_.flush();
    std::filesystem::remove_all(dir_);
  }

  GlobalBloc& bloc() { return bloc_; }

 private:
  static std::filesystem::path prepare(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    return dir;
  }

  std::filesystem::path dir_;
  SaveRepo repo_;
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
