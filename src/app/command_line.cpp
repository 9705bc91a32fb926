/*
 * Turns the process arguments into one action and carries it out. runProgram parses first, then
 * either prints and returns an exit code at once, or goes on to the display check and finally to
 * runGame, whose result it passes on. The parsing, text and display functions only return values,
 * so all the printing is done in runProgram.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/app.h"
#include "platform/core/documents_directory.h"
#include "storage/settings_file.h"

#ifndef QM_VERSION
#define QM_VERSION "unknown"
#endif

namespace qm {

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // Each branch returns, so the first argument decides and later ones are not looked at:
  // "--version --fast" prints the version, while "--fast --help" is a usage error. With no
  // arguments the loop is skipped and the default action, play, stands.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::version;
      return line;
    }
    line.action = CommandLine::Action::usageError;
    line.problem = arg.starts_with('-') ? "unknown option '" + std::string(arg) + "'"
                                        : "unexpected argument '" + std::string(arg) + "'";
    return line;
  }
  return line;
}

std::string usageText() {
  // Either location can be empty, and the text then shows a placeholder in place of the path.
  const auto saves = documentsDirectoryLocation();
  const auto settings = settingsFileLocation();
  return "usage: quillmont [--help] [--version]\n"
         "Quillmont, a story game about building a tower on a garbage mountain.\n"
         "\n"
         "  -h, --help     print this help and exit\n"
         "  --version      print the version and exit\n"
         "\n"
         "Saved games: " +
         (saves ? saves->string() : std::string("(no home folder)")) +
         "\n"
         "Settings:    " +
         (settings ? settings->string() : std::string("(no home folder)")) + "\n";
}

std::string versionText() {
  return std::string("quillmont ") + QM_VERSION;
}

std::optional<std::string> missingDisplay(const std::function<const char*(const char*)>& getenv) {
  const auto read = [&getenv](const char* name) {
    // An empty `getenv` falls back to the process environment.
    const char* value = getenv ? getenv(name) : std::getenv(name);
    // A variable set to an empty string counts as unset, so DISPLAY="" alone does not pass for a
    // display.
    return value != nullptr && value[0] != '\0';
  };
  if (read("DISPLAY") || read("WAYLAND_DISPLAY") || read("SDL_VIDEODRIVER")) return std::nullopt;
  return "no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set (start "
         "Quillmont from a desktop session)";
}

int runProgram(int argc, const char* const* argv) {
  const CommandLine line = parseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::help:
      std::fputs(usageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::version:
      std::printf("%s\n", versionText().c_str());
      return 0;
    case CommandLine::Action::usageError:
      std::fprintf(stderr, "quillmont: %s\n%s", line.problem.c_str(), usageText().c_str());
      return 2;
    case CommandLine::Action::play:
      break;
  }
  // Before anything else: no settings read, no save folder made, no lock taken.
  if (const auto why = missingDisplay()) {
    std::fprintf(stderr, "quillmont: %s\n", why->c_str());
    return 1;
  }
  return runGame();
}

}  // namespace qm
