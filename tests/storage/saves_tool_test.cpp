// quillmont-saves, run as the separate program it is. It only ever reads: every test also checks
// that the save directory is exactly as it was.

#include <gtest/gtest.h>

#include <map>

#include "storage_test_support.h"

namespace qm {
namespace {

using test::Bytes;

namespace fs = std::filesystem;

// Runs the saves tool as a child process and gathers its exit code and both output streams into
// one value. The runner builds the arguments, environment and user for the child, sends its output
// to two files in a folder the caller names, and reads them back once the child has ended. Tests
// lay out a save folder from hand-made frames or a live store, run the tool on it and compare the
// text. Where a folder must stay unchanged, the output files have to go into a different one, so
// the fixture supplies two.
struct ToolRun {
  // Stays -1 when the child could not be started or was ended by a signal. A normal exit gives 0
  // to 255, so the two cannot be confused.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Who runs the tool: the test's own user, or one who may read the saves but not change them.
enum class RunAs { tester, readOnly };

// The uid and gid of nobody, a user that owns nothing here.
constexpr uid_t kNobody = 65534;

// Runs quillmont-saves with `args`, and with XDG_DATA_HOME set to `dataHome` when it is given.
ToolRun runTool(const std::vector<std::string>& args, const test::TempDir& scratch,
                const std::optional<std::string>& dataHome = std::nullopt,
                RunAs runAs = RunAs::tester) {
  // With files instead of pipes, the child cannot block on a full pipe while the parent waits for
  // it to end.
  const fs::path outPath = scratch / "tool.out", errPath = scratch / "tool.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out these opens itself before the tool starts. O_TRUNC matters because tests
  // with several cases reuse one folder: a short output would otherwise keep the end of a longer
  // earlier one.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // nobody may not reach the build: under a private folder (root's home is one) the tool cannot
  // even be started. The read-only run starts a copy of it from a folder anyone may enter.
  std::optional<test::TempDir> toolCopy;
  std::string program = QM_SAVES_TOOL;
  // Only root can switch to another user. For anyone else a read-only run is an ordinary run, held
  // back just by the permissions the test has set.
  if (runAs == RunAs::readOnly && geteuid() == 0) {
    // The optional is declared outside this block so that the copy is still there when the child
    // is started further down.
    toolCopy.emplace();
    const fs::path copy = *toolCopy / "quillmont-saves";
    fs::copy_file(program, copy);
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(toolCopy->path(), open);
    fs::permissions(copy, open);
    program = copy.string();
  }
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into argStrings, so it must be complete before this loop: adding a string
  // later could move the others and leave the pointers dangling. The same holds for envStrings
  // below.
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    // The variable is dropped even when no dataHome is given, so a value set on the tester's
    // machine cannot decide which folder the tool reads.
    if (std::string_view(*e).starts_with("XDG_DATA_HOME=")) continue;
    envStrings.emplace_back(*e);
  }
  if (dataHome) envStrings.push_back("XDG_DATA_HOME=" + *dataHome);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  ToolRun run;
  pid_t pid;
  if (runAs == RunAs::readOnly && geteuid() == 0) {
    // Root may write anywhere, so the read-only run drops to nobody, as a player would be.
    posix_spawn_file_actions_destroy(&actions);
    // Opened while still root, since nobody may have no right to create files in the scratch
    // folder. O_CLOEXEC closes these descriptors when the tool starts; the copies made by dup2 do
    // not inherit the flag and stay open.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid = fork();
    if (pid == 0) {
      // The group has to change before the user: once the uid is no longer root's, setgid to
      // another group is refused.
      if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 || setgid(kNobody) != 0 ||
          setuid(kNobody) != 0) {
        // _exit skips the exit handlers and the buffered output that the fork copied from the test
        // program, which would otherwise run or be written a second time.
        _exit(127);
      }
      execve(argv[0], argv.data(), envp.data());
      // Reached only when execve fails, so a tool that cannot be started shows up as exit code
      // 127.
      _exit(127);
    }
    ::close(out);
    ::close(err);
    if (pid < 0) return run;
  } else {
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
  }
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

// Counts newline characters, so an unfinished last line does not count: "a\nb" gives 1. A check
// for one line therefore also requires that the line is ended.
int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Every file under `dir` (with its bytes), to compare before and after a run.
std::map<std::string, Bytes> snapshot(const fs::path& dir) {
  std::map<std::string, Bytes> files;
  std::error_code error;
  // Given an error code, the iterator is simply empty for a folder that cannot be opened, where it
  // would otherwise throw.
  for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
    // Folders are entered too, with no bytes, so a newly made empty folder also makes two
    // snapshots differ.
    files[fs::relative(entry.path(), dir).string()] =
        entry.is_regular_file() ? test::readFile(entry.path()) : Bytes{};
  }
  return files;
}

class SavesToolTest : public ::testing::Test {
 protected:
  // Normally takes the tool's output files, which keeps them out of snapshots of the saves folder.
  test::TempDir scratch;
  test::TempDir saves;
};

TEST_F(SavesToolTest, EmptyStorePrintsThreeEmptySlots) {
  const ToolRun run = runTool({saves.path().string()}, scratch);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "0: empty\n1: empty\n2: empty\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(snapshot(saves.path()), (std::map<std::string, Bytes>{}));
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
  // The record names the same slot as the frame's key, so the expected text holds whichever of the
  // two the reader goes by.
  game.savePosition = 2;
  fs::create_directories(scratch / "data/quillmont");
  test::writeFile(scratch / "data/quillmont/game.store", test::gameFrame(2, game));
  const ToolRun run = runTool({}, scratch, (scratch / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0: empty\n1: empty\n2: " + game.toString() + "\n");
}

TEST_F(SavesToolTest, StoreHeldByARunningGameIsShownAsItIsOnDisk) {
  // A game that is playing holds the lock; what it has written so far is what the tool shows.
  const GameContent first = test::sampleGame("A");
  std::unique_ptr<Store> game;
  ASSERT_TRUE(test::openGameStore(saves.path(), game).isOk());
  ASSERT_TRUE(game->put(Key{"1"}, gameContentValue(first)).isOk());
  // Taken with the store already open, so whatever files opening it made are in both snapshots and
  // only changes by the tool would show.
  const auto before = snapshot(saves.path());
  const ToolRun run = runTool({saves.path().string()}, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0: empty\n1: " + first.toString() + "\n2: empty\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(snapshot(saves.path()), before);
  // The game goes on saving, undisturbed.
  EXPECT_TRUE(game->put(Key{"2"}, gameContentValue(first)).isOk());
}

TEST_F(SavesToolTest, ReadOnlyStoreIsShownAndNothingIsCreated) {
  const GameContent game = test::sampleGame("Ann");
  test::writeFile(saves / "game.store", test::gameFrame(1, game));
  fs::permissions(saves / "game.store",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Without write permission on the folder no file can be created in it, so a tool that needed a
  // lock or a temporary file there would fail here.
  fs::permissions(saves.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  const auto before = snapshot(saves.path());
  const ToolRun run = runTool({saves.path().string()}, scratch, std::nullopt, RunAs::readOnly);
  // Gives the owner write permission back, which an ordinary user needs before the folder's
  // contents can be removed.
  fs::permissions(saves.path(), fs::perms::owner_all);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0: empty\n1: " + game.toString() + "\n2: empty\n");
  EXPECT_EQ(snapshot(saves.path()), before);
}

// Damage is not a failure: the exit code stays 0, the frames that survive are printed, and the
// damage is told on stderr only. Slot 0 shows as empty in both cases because its one record is the
// damaged one.
TEST_F(SavesToolTest, DamageIsReportedAndLeftForTheGame) {
  const Bytes a = test::gameFrame(0, test::sampleGame("A"));
  GameContent bInTwo = test::sampleGame("B");
  bInTwo.savePosition = 2;
  const Bytes b = test::gameFrame(2, bInTwo);
  Bytes damagedA = a;
  // Flips a single bit and keeps the length, so the next frame still starts at a.size(). That is
  // the number of damaged bytes the second case expects from offset 0.
  damagedA[30] ^= 4;
  const struct {
    const char* what;
    Bytes log;
    std::string out;
    std::vector<std::string> reports;
  } cases[] = {
      {"a torn tail",
       test::concat({b, Bytes(a.begin(), a.begin() + 100)}),
       "0: empty\n1: empty\n2: " + bInTwo.toString() + "\n",
       {"damaged tail at offset " + std::to_string(b.size()) +
        ": the game will set it aside when it opens"}},
      {"a damaged first frame",
       test::concat({damagedA, b}),
       "0: empty\n1: empty\n2: " + bInTwo.toString() + "\n",
       {"damaged bytes at offset 0 (" + std::to_string(a.size()) +
        " bytes): the game will set them aside when it opens"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeFile(saves / "game.store", c.log);
    const auto before = snapshot(saves.path());
    const ToolRun run = runTool({saves.path().string()}, scratch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(lineCount(run.err), static_cast<int>(c.reports.size())) << run.err;
    for (const auto& report : c.reports) {
      EXPECT_NE(run.err.find(report), std::string::npos) << run.err;
    }
    EXPECT_EQ(snapshot(saves.path()), before);
  }
}

// The name holds a newline, a terminal escape, a text-direction override, a control character and
// a typed backslash sequence. The newline must come out as \x0a, keeping the output at three lines
// instead of four. The typed \x0a must come out with its backslash doubled, so that it cannot be
// taken for an escaped newline.
TEST_F(SavesToolTest, NamesCannotForgeLinesOrReachTheTerminal) {
  GameContent crafted("Eve\n1: Mallory\x1b[2J\xe2\x80\xae\\x0a\xc2\x9b");
  crafted.savePosition = 0;
  test::writeFile(saves / "game.store", test::gameFrame(0, crafted));
  const ToolRun run = runTool({saves.path().string()}, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(lineCount(run.out), 3) << run.out;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.out.find("\xe2\x80\xae"), std::string::npos);
  EXPECT_EQ(run.out.find("\xc2\x9b"), std::string::npos);
  EXPECT_NE(
      run.out.find("0: GameContent(name: Eve\\x0a1: Mallory\\x1b[2J\\u{202e}\\\\x0a\\u{009b}, "),
      std::string::npos)
      << run.out;
}

TEST_F(SavesToolTest, UnreadableRecordFailsWithItsOffsetAndTouchesNothing) {
  const Bytes good = test::gameFrame(0, test::sampleGame("A"));
  // Unlike a damaged frame, the second one is reported for its unknown type code 99, and that
  // fails the whole run: not even the good slot 0 is printed. The two stray bytes behind it add no
  // report of their own.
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

TEST_F(SavesToolTest, PathThatIsNoSaveDirectoryFailsWithOneLineAndCreatesNothing) {
  test::writeFile(scratch / "a-file", {});
  const auto before = snapshot(scratch.path());
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::optional<std::string> dataHome;
  } cases[] = {
      {"a mistyped directory", {(scratch / "no-such-saves").string()}, std::nullopt},
      {"a path through a file", {(scratch / "a-file/saves").string()}, std::nullopt},
      {"a file", {(scratch / "a-file").string()}, std::nullopt},
      {"a data home without saves", {}, (scratch / "no-such-home").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's folders swap roles here: scratch is the one being compared, so the output
    // files go into saves.
    const ToolRun run = runTool(c.args, saves, c.dataHome);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("cannot read the save directory"), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
}

TEST_F(SavesToolTest, LogThatCannotBeReadFailsWithOneLine) {
  test::writeFile(saves / "game.store", test::gameFrame(0, test::sampleGame("A")));
  // The file's owner may write it but not read it, and others may do neither. Root would read it
  // regardless of these bits, hence the read-only run.
  fs::permissions(saves / "game.store", fs::perms::owner_write);
  fs::permissions(saves.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  const ToolRun run = runTool({saves.path().string()}, scratch, std::nullopt, RunAs::readOnly);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(lineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("cannot open " + (saves / "game.store").string()), std::string::npos)
      << run.err;
}

// Exit code 2 marks a command line that is refused, apart from the 1 that other tests expect for
// saves that cannot be read.
TEST_F(SavesToolTest, CommandLineAsksForHelpOrTheVersionOrIsRefusedWithItsUsage) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* out;  // the start of what it prints on stdout
    const char* err;  // the start of what it prints on stderr
  } cases[] = {
      {{"--help"}, 0, "usage: quillmont-saves", ""},
      {{"-h"}, 0, "usage: quillmont-saves", ""},
      {{"--version"}, 0, "quillmont-saves ", ""},
      {{"--fast"}, 2, "", "quillmont-saves: unknown option '--fast'\nusage: quillmont-saves"},
      {{"-x", saves.path().string()}, 2, "", "quillmont-saves: unknown option '-x'"},
      {{saves.path().string(), saves.path().string()}, 2, "", "quillmont-saves: one folder"},
      // "--" ends the options: what follows is the folder, whatever it starts with.
      {{"--", saves.path().string()}, 0, "0: empty\n1: empty\n2: empty\n", ""},
  };
  for (const auto& c : cases) {
    // Takes the first argument as the label, so a case added here needs at least one.
    SCOPED_TRACE(c.args.front());
    const ToolRun run = runTool(c.args, scratch);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    // Any text starts with the empty string, so the check above proves nothing for these cases and
    // silence on stderr has to be compared exactly.
    if (*c.err == '\0') {
      EXPECT_EQ(run.err, "");
    }
  }
  // Checked once after the loop, since a file left behind by any of the runs would still be there.
  EXPECT_EQ(snapshot(saves.path()), (std::map<std::string, Bytes>{}));
}

}  // namespace
}  // namespace qm
