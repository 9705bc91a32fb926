#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qm {

// What the command line asks of the program.
struct CommandLine {
  enum class Action { play, help, version, usageError };
  Action action = Action::play;
  std::string problem;  // for usageError: "unknown option '--fast'"
};

// Reads the arguments after the program's name: none plays; --help (-h) and --version print;
// anything else is a usage error.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The help text: how to start the program and where it keeps its files.
std::string usageText();
// "quillmont 0.1.0".
std::string versionText();

// Why no window can be opened, or nothing when one can: neither DISPLAY nor WAYLAND_DISPLAY names
// a display server and SDL's video driver is not chosen through SDL_VIDEODRIVER (as tests and the
// install check choose its dummy driver). `getenv` reads the environment (replaceable in tests).
std::optional<std::string> missingDisplay(
    const std::function<const char*(const char*)>& getenv = {});

// The program: carries out the command line (help and version on stdout, exit 0; a usage error on
// stderr, exit 2), refuses to start without a display (one line, exit 1, before any file of the
// game is touched), and otherwise plays (runGame). Returns the exit code.
int runProgram(int argc, const char* const* argv);

}  // namespace qm
