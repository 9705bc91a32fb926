#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "state/settings_bloc.h"
#include "storage/save_repo.h"
#include "support/recording_settings_saver.h"

namespace qm {

// A screen test's world: a tester window, a save store in a fresh folder, the game's GlobalBloc
// and the player's settings (kept in memory), all published to the screens as the game publishes
// them.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quillmont-menu-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    saves_ = std::make_unique<SaveRepo>(dir_);
    ASSERT_TRUE(saves_->initSync().ok());
    bloc_ = std::make_unique<GlobalBloc>(*saves_, tester_.loop());
    settings_ = std::make_unique<SettingsBloc>(Settings{}, settingsSaver_, tester_.loop());
    tester_.host().provide(*saves_);
    tester_.host().provide(*bloc_);
    tester_.host().provide(*settings_);
  }
  void TearDown() override {
    tester_.setRoot(nullptr);
    settings_.reset();
    bloc_.reset();
    saves_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Sends an event as a screen would and lets it be handled.
  void send(GlobalEvent event) {
    bloc_->add(std::move(event));
    tester_.pump();
  }
  const GlobalState& state() const { return bloc_->state(); }

  ui::WidgetTester tester_{{1280, 720}};
  std::filesystem::path dir_;
  std::unique_ptr<SaveRepo> saves_;
  std::unique_ptr<GlobalBloc> bloc_;
  RecordingSettingsSaver settingsSaver_;
  std::unique_ptr<SettingsBloc> settings_;
};

}  // namespace qm
