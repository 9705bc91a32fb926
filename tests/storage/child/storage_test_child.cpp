// A helper the storage tests start as a separate process.
//
//   storage_test_child hold DIR       opens the "Game" store in DIR, prints "open" (or "failed:
//   why")
//                                     and keeps it (with its lock) until stdin closes.
//   storage_test_child save-loop DIR  opens DIR as the game does and saves forever: round after
//                                     round, each slot gets a record whose every field follows from
//                                     (slot, day). After each flushed save it prints "slot day".
//                                     The crash test kills it at random moments.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "crash_record.h"
#include "storage/record_adapters.h"
#include "storage/save_repo.h"
#include "storage/store.h"

namespace {

int hold(const char* dir) {
  std::unique_ptr<qm::Store> store;
  const qm::Status status =
      qm::Store::open(dir, "Game", qm::makeGameCodec(), qm::checkGameValue, store);
  const std::string line = status.isOk() ? "open\n" : "failed: " + status.message() + "\n";
  if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  char c;
  while (read(STDIN_FILENO, &c, 1) > 0) {
  }
  return status.isOk() ? 0 : 1;
}

int saveLoop(const char* dir) {
  qm::SaveRepo repo(dir);
  const qm::StoreStatus status = repo.initSync();
  if (!status.ok()) {
    std::fprintf(stderr, "storage_test_child: %s\n", status.message.c_str());
    return 1;
  }
  // Carry on from what the last run left, so days only ever grow.
  std::int64_t day = 0;
  for (int slot = 0; slot < 3; ++slot) {
    if (auto game = repo.getGame(slot)) day = std::max(day, game->day);
  }
  for (;;) {
    ++day;
    for (int slot = 0; slot < 3; ++slot) {
      repo.saveGame(slot, qm::test::crashRecord(slot, day));
      repo.flush();
      char line[64];
      const int n =
          std::snprintf(line, sizeof line, "%d %lld\n", slot, static_cast<long long>(day));
      if (write(STDOUT_FILENO, line, static_cast<std::size_t>(n)) < 0) return 1;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "hold") == 0) return hold(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "save-loop") == 0) return saveLoop(argv[2]);
  std::fprintf(stderr, "usage: storage_test_child hold|save-loop DIR\n");
  return 2;
}
