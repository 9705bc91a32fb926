// quillmont-saves [--help] [--version] [--] [DIR]: prints the three save slots of the store in DIR
// (by default the game's own save directory) as they are on disk at this moment, each as the game
// would load it.
//
// It only reads: it never creates, locks, repairs or writes anything, so it shows a store on
// read-only media and one that a running game holds just as well. Damage that the game would set
// aside when it opens is left as it is and reported on stderr. Names are printed with control
// characters escaped, so a crafted name can neither forge a line nor reach the terminal as an
// escape sequence. Exit status 0 when the slots could be read (or help or the version was asked
// for), 1 with one line on stderr saying why they could not, 2 with the usage on stderr for an
// unknown option or more than one folder.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/documents_directory.h"
#include "platform/core/utf8.h"
#include "storage/record_adapters.h"
#include "storage/save_repo.h"
#include "storage/store.h"

#ifndef QM_VERSION
#define QM_VERSION "unknown"
#endif

namespace {

// `text` with every invisible control written out: "\n" as \x0a, U+202E as \u{202e}, and a
// backslash doubled so that an escape in the text cannot pass for one of ours.
std::string escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const qm::utf8::Decoded d = qm::utf8::decodeAt(text, i);
    char buffer[16];
    if (!d.valid) {
      std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned char>(text[i]));
      out += buffer;
    } else if (d.codePoint == '\\') {
      out += "\\\\";
    } else if (qm::utf8::isInvisibleControl(d.codePoint)) {
      if (d.codePoint < 0x80) {
        std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(d.codePoint));
      } else {
        std::snprintf(buffer, sizeof buffer, "\\u{%04x}", static_cast<unsigned>(d.codePoint));
      }
      out += buffer;
    } else {
      out.append(text.substr(i, d.length));
    }
    i += d.length;
  }
  return out;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "quillmont-saves: %s\n", escaped(why).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: quillmont-saves [--help] [--version] [--] [DIR]\n"
      "prints the three save slots of the Quillmont saves in DIR (default: the game's own)\n";
  // Options first; "--" ends them, so a folder whose name starts with '-' can still be given.
  std::vector<std::string_view> operands;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || !arg.starts_with('-') || arg == "-") {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("quillmont-saves %s\n", QM_VERSION);
      return 0;
    } else {
      std::fprintf(stderr, "quillmont-saves: unknown option '%s'\n%s", escaped(arg).c_str(),
                   kUsage);
      return 2;
    }
  }
  if (operands.size() > 1) {
    std::fprintf(stderr, "quillmont-saves: one folder at most\n%s", kUsage);
    return 2;
  }
  std::filesystem::path directory;
  if (!operands.empty()) {
    directory = operands.front();
  } else {
    // Where the game keeps its saves, without creating it as the game would.
    auto documents = qm::documentsDirectoryLocation();
    if (!documents) return fail("there is no home directory to find the saves in");
    directory = *documents;
  }

  qm::Store::Inspection inspection;
  const qm::Status status =
      qm::Store::inspect(directory, "Game", *qm::makeGameCodec(), qm::checkGameValue, inspection);
  if (!status.isOk()) return fail(status.message());

  const qm::LogScan& scan = inspection.scan;
  for (const qm::DamagedRange& range : scan.damaged) {
    std::fprintf(stderr,
                 "quillmont-saves: damaged bytes at offset %llu (%llu bytes): the game will set "
                 "them aside when it opens\n",
                 static_cast<unsigned long long>(range.offset),
                 static_cast<unsigned long long>(range.length));
  }
  if (scan.hasDamagedTail()) {
    std::fprintf(stderr,
                 "quillmont-saves: damaged tail at offset %llu: the game will set it aside when "
                 "it opens\n",
                 static_cast<unsigned long long>(scan.validLength));
  }
  for (int slot = 0; slot < 3; ++slot) {
    std::optional<qm::GameContent> game;
    if (auto it = scan.entries.find(qm::Key{std::to_string(slot)}); it != scan.entries.end()) {
      game = qm::slotRecord(it->second.value, slot);
    }
    std::printf("%d: %s\n", slot, game ? escaped(game->toString()).c_str() : "empty");
  }
  return 0;
}
