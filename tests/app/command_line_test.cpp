/*
 * Tests how arguments are read and what the program then prints and returns. parse covers the
 * reading alone, while runProgramWith runs the whole program with its output captured. The display
 * check is tried first on a made-up environment, then through a full run with the process's own
 * display variables removed.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;

CommandLine parse(std::vector<const char*> args) {
  // argv[0] is the program's name, so the tests list only what follows it; parse({}) passes a
  // count of 1.
  args.insert(args.begin(), "quillmont");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, HelpVersionAndEverythingElse) {
  using Action = CommandLine::Action;
  EXPECT_EQ(parse({}).action, Action::play);
  EXPECT_EQ(parse({"--help"}).action, Action::help);
  EXPECT_EQ(parse({"-h"}).action, Action::help);
  EXPECT_EQ(parse({"--version"}).action, Action::version);
  const CommandLine unknown = parse({"--fullscreen"});
  EXPECT_EQ(unknown.action, Action::usageError);
  EXPECT_EQ(unknown.problem, "unknown option '--fullscreen'");
  EXPECT_EQ(parse({"save.store"}).problem, "unexpected argument 'save.store'");
  EXPECT_EQ(parse({"--bogus", "--help"}).action, Action::usageError) << "read in order";
}

// What the program prints and returns, run as the player runs it.
struct ProgramRun {
  int code;
  std::string out, err;
};
ProgramRun runProgramWith(std::vector<const char*> args) {
  args.insert(args.begin(), "quillmont");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = runProgram(static_cast<int>(args.size()), args.data());
  // Reading a capture also ends it, so both are read after the program has returned, and the next
  // call can start its own.
  return {code, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
}

TEST(CommandLine, HelpAndVersionPrintAndExitZeroAnUnknownOptionTwo) {
  ProgramRun help = runProgramWith({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("usage: quillmont")) << help.out;
  EXPECT_EQ(help.err, "");
  ProgramRun version = runProgramWith({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "quillmont 0.1.0\n");
  ProgramRun wrong = runProgramWith({"--bogus"});
  EXPECT_EQ(wrong.code, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_TRUE(wrong.err.starts_with("quillmont: unknown option '--bogus'\nusage: quillmont"))
      << wrong.err;
}

TEST(CommandLine, WithoutADisplayOneLineAndExitOneTouchingNoFile) {
  std::map<std::string, const char*> env;
  // Answers as getenv does, with null for a name that is not set, so the test can try environments
  // without touching the real one.
  const auto lookup = [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second;
  };
  EXPECT_TRUE(missingDisplay(lookup));
  env["DISPLAY"] = "";
  EXPECT_TRUE(missingDisplay(lookup)) << "set but empty names no display";
  env["DISPLAY"] = ":0";
  EXPECT_FALSE(missingDisplay(lookup));
  // Assigning the whole map drops DISPLAY, so this variable alone has to be enough.
  env = {{"WAYLAND_DISPLAY", "wayland-0"}};
  EXPECT_FALSE(missingDisplay(lookup));
  env = {{"SDL_VIDEODRIVER", "dummy"}};
  EXPECT_FALSE(missingDisplay(lookup)) << "a driver chosen on purpose (tests, the install check)";

  // The whole program, with no display in its environment.
  const fs::path home =
      fs::temp_directory_path() / ("quillmont-nodisplay-" + std::to_string(getpid()));
  // A folder left by an earlier run with the same process id would make the last check fail.
  fs::remove_all(home);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  // Copied into a string because the pointer from getenv may not be used once the variable is
  // unset.
  const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ProgramRun run = runProgramWith({});
  ::setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "quillmont: no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set "
            "(start Quillmont from a desktop session)\n");
  EXPECT_FALSE(fs::exists(home)) << "no save folder, no lock, no settings";
}

}  // namespace
}  // namespace qm
