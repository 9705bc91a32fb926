// quillmont-saves [DIR]: prints the three save slots of the store in DIR (by default the game's
// own save directory), opening it exactly as the game does. Exit status 0 when it opened, else 1
// with one line on stderr saying why.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/documents_directory.h"
#include "storage/save_repo.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: quillmont-saves [DIR]\n");
    return 2;
  }
  std::filesystem::path directory;
  if (argc == 2) {
    directory = argv[1];
  } else {
    std::string why;
    auto documents = qm::documentsDirectory(&why);
    if (!documents) {
      std::fprintf(stderr, "quillmont-saves: %s\n", why.c_str());
      return 1;
    }
    directory = *documents;
  }

  qm::SaveRepo repo(directory);
  const qm::StoreStatus status = repo.initSync();
  if (!status.ok()) {
    std::fprintf(stderr, "quillmont-saves: %s\n", status.message.c_str());
    return 1;
  }
  for (int slot = 0; slot < 3; ++slot) {
    auto game = repo.getGame(slot);
    std::printf("%d: %s\n", slot, game ? game->toString().c_str() : "empty");
  }
  return 0;
}
