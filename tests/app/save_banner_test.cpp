// A save that fails is on screen, over whatever screen the game shows, until a save of its slot
// succeeds or the player dismisses it: the real store with its disk failing, the game's router.

#include "app/save_banner.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "app/app.h"
#include "app/main_page.h"
#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "state/save_notice.h"
#include "storage/file_op_recorder.h"
#include "storage/save_repo.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class SaveBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quillmont-banner-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    saves_ = std::make_unique<SaveRepo>(dir_, &disk_);
    ASSERT_TRUE(saves_->initSync().ok());
    bloc_ = std::make_unique<GlobalBloc>(*saves_, tester_.loop());
    notice_ = std::make_unique<SaveNoticeBloc>(*saves_, tester_.loop());
    connectSaveNotice(*saves_, *notice_, tester_.loop());
    tester_.host().provide(*saves_);
    tester_.host().provide(*bloc_);
    tester_.host().provide(*notice_);
  }
  void TearDown() override {
    tester_.setRoot(nullptr);
    notice_.reset();
    bloc_.reset();
    saves_.reset();
    fs::remove_all(dir_);
  }

  // Lets queued writes finish and their outcomes reach the screen.
  void settle() {
    tester_.pump();
    saves_->flush();
    tester_.pump();
    tester_.pump();
  }
  void diskFull(bool full) {
    disk_.inject = [full](const FileOp& op) {
      return full && op.kind == FileOp::Kind::write ? ENOSPC : 0;
    };
  }
  void startNewGame(const std::string& name, int slot) {
    bloc_->add(global::SetName{name});
    bloc_->add(global::SetDifficulty{Difficulty::real});
    bloc_->add(global::SetSavePosition{slot});
    settle();
  }

  ui::WidgetTester tester_{{1280, 720}};
  fs::path dir_;
  test::FileOpRecorder disk_;
  std::unique_ptr<SaveRepo> saves_;
  std::unique_ptr<GlobalBloc> bloc_;
  std::unique_ptr<SaveNoticeBloc> notice_;
};

TEST_F(SaveBannerTest, AFailedSaveStaysOverEveryScreenUntilTryAgainSucceeds) {
  MainPage& router = tester_.pumpWidget(std::make_unique<MainPage>());
  EXPECT_FALSE(tester_.exists(ui::Finder::key("save-banner")));
  ::testing::internal::CaptureStderr();
  diskFull(true);
  startNewGame("Ann", 1);
  ASSERT_EQ(router.shownStage(), GameStage::introduction);
  const std::string message =
      "Your game could not be saved: the disk is full. Nothing of it is kept yet.";
  EXPECT_TRUE(tester_.exists(message));
  EXPECT_FALSE(saves_->getGame(1)) << "never shown as saved";

  // The story goes on to the day card: the banner goes with it.
  bloc_->add(global::ChangeStage{GameStage::day});
  settle();
  ASSERT_EQ(router.shownStage(), GameStage::day);
  EXPECT_TRUE(tester_.exists(ui::Finder::textContaining("the disk is full")));

  // Still full: trying again fails again, and says so.
  tester_.tap(ui::Finder::key("save-try-again"));
  settle();
  EXPECT_TRUE(tester_.exists(ui::Finder::textContaining("the disk is full")));
  EXPECT_TRUE(tester_.exists(ui::Finder::key("save-try-again")));

  // Room again: the next try writes the game as it is now, and the banner goes.
  diskFull(false);
  tester_.tap(ui::Finder::key("save-try-again"));
  settle();
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(tester_.exists(ui::Finder::key("save-banner")));
  ASSERT_TRUE(saves_->getGame(1));
  EXPECT_EQ(saves_->getGame(1)->stage, GameStage::day);
  SaveRepo reopened(dir_);
  tester_.pump();
}

TEST_F(SaveBannerTest, AFailureOverASavedSlotSaysWhatItStillHoldsAndCanBeDismissed) {
  tester_.pumpWidget(std::make_unique<MainPage>());
  startNewGame("Bo", 0);
  bloc_->add(global::ChangeStage{GameStage::day});
  settle();
  EXPECT_FALSE(tester_.exists(ui::Finder::key("save-banner")));

  ::testing::internal::CaptureStderr();
  diskFull(true);
  bloc_->add(global::ChangeStage{GameStage::tower});
  settle();
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(tester_.exists(
      "Your game could not be saved: the disk is full. It is kept as of the morning of day 1."));
  tester_.tap(ui::Finder::key("save-dismiss"));
  tester_.pump();
  EXPECT_FALSE(tester_.exists(ui::Finder::key("save-banner")));
  EXPECT_EQ(saves_->getGame(0)->stage, GameStage::day) << "the slot as it is on disk";
}

// The game ignores SIGXFSZ at start: a save past a file-size limit (ulimit -f) is a failed save
// that the player is told of, not the end of the game. Run in a child process, which the signal
// would kill.
TEST(FileSizeLimit, EndsInAFailedSaveNotAKilledGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path home =
      fs::temp_directory_path() / ("quillmont-fsize-" + std::to_string(::getpid()));
  fs::remove_all(home);
  EXPECT_EXIT(
      {
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;  // smaller than any save
        setrlimit(RLIMIT_FSIZE, &limit);
        bool told = false;
        Timer deadline;
        Subscription watching;
        GameOptions options;
        options.window.renderer = ui::RendererChoice::software;
        options.onStarted = [&](RunningGame& game) {
          game.saves.whenReady([&](const StoreStatus&) {
            GameContent record("Gus");
            record.savePosition = 0;
            game.saves.saveGame(0, record);
          });
          watching = game.saveNotice.listen([&](const SaveNoticeState& state) {
            told = state.failure && state.failure->problem == SaveProblem::fileTooLarge;
            if (told) game.host.requestQuit();
          });
          deadline = game.host.loop().startTimer(20s, [&] { game.host.requestQuit(); });
        };
        const int code = runGame(std::move(options));
        std::exit(code == 0 && told ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  fs::remove_all(home);
}

}  // namespace
}  // namespace qm
