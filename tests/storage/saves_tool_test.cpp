// quillmont-saves, run as the separate program it is.

#include <gtest/gtest.h>

#include "storage_test_support.h"

namespace qm {
namespace {

using test::Bytes;

namespace fs = std::filesystem;

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs quillmont-saves with `args`, and with XDG_DATA_HOME set to `dataHome` when it is given.
ToolRun runTool(const std::vector<std::string>& args, const test::TempDir& scratch,
                const std::optional<std::string>& dataHome = std::nullopt) {
  const fs::path outPath = scratch / "tool.out", errPath = scratch / "tool.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argStrings{QM_SAVES_TOOL};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    if (std::string_view(*e).starts_with("XDG_DATA_HOME=")) continue;
    envStrings.emplace_back(*e);
  }
  if (dataHome) envStrings.push_back("XDG_DATA_HOME=" + *dataHome);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  ToolRun run;
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto text = [](const fs::path& p) {
    Bytes b = test::readFile(p);
    return std::string(b.begin(), b.end());
  };
  run.out = text(outPath);
  run.err = text(errPath);
  return run;
}

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class SavesToolTest : public ::testing::Test {
 protected:
  test::TempDir scratch;
  test::TempDir saves;
};

TEST_F(SavesToolTest, EmptyStorePrintsThreeEmptySlots) {
  const ToolRun run = runTool({saves.path().string()}, scratch);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "0: empty\n1: empty\n2: empty\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(SavesToolTest, SavedSlotPrintsItsRecordAndTheFileStaysAsItWas) {
  const GameContent game = test::sampleGame("Ann");
  const Bytes log = test::gameFrame(1, game);
  test::writeFile(saves / "game.store", log);
  const ToolRun run = runTool({saves.path().string()}, scratch);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "0: empty\n1: " + game.toString() + "\n2: empty\n");
  EXPECT_EQ(test::readFile(saves / "game.store"), log);
}

TEST_F(SavesToolTest, DefaultDirectoryIsTheDocumentsDirectory) {
  GameContent game("Bob");
  game.savePosition = 2;
  fs::create_directories(scratch / "data/quillmont");
  test::writeFile(scratch / "data/quillmont/game.store", test::gameFrame(2, game));
  const ToolRun run = runTool({}, scratch, (scratch / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0: empty\n1: empty\n2: " + game.toString() + "\n");
}

TEST_F(SavesToolTest, StoreHeldByARunningGameFailsWithOneLine) {
  std::unique_ptr<Store> game;
  ASSERT_TRUE(test::openGameStore(saves.path(), game).isOk());
  const ToolRun run = runTool({saves.path().string()}, scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(lineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("in use by another running game"), std::string::npos) << run.err;
}

TEST_F(SavesToolTest, UnreadableRecordFailsWithItsOffsetAndTouchesNothing) {
  const Bytes good = test::gameFrame(0, test::sampleGame("A"));
  const Bytes log = test::concat({good, test::frameAround({1, 1, '1', 99}), Bytes{0, 0}});
  test::writeFile(saves / "game.store", log);
  const ToolRun run = runTool({saves.path().string()}, scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(lineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("offset " + std::to_string(good.size())), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no reader for type code 99"), std::string::npos) << run.err;
  EXPECT_EQ(test::readFile(saves / "game.store"), log);
}

TEST_F(SavesToolTest, DirectoryThatCannotBeCreatedFailsWithOneLine) {
  test::writeFile(scratch / "a-file", {});
  const fs::path impossible = scratch / "a-file/saves";
  for (const auto& run : {runTool({impossible.string()}, scratch),
                          runTool({}, scratch, (scratch / "a-file").string())}) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("cannot create the save directory"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace qm
