// libFuzzer target: whatever bytes a save slot's value holds, the game either finds no record
// there or plays the record: loaded from its slot, through every saving event of the day loop and
// the tower's rules, with each save written and read back as the store does. Nothing may crash,
// hang, trip an assertion or a sanitizer, save to another slot, or write a save it could not read.
//
// Input: one byte whose value modulo 3 is the slot, then the slot's typed value (a GameContent is
// type code 33, its field count and its pairs).
//
// Started on an empty corpus directory, the target first writes a few records into it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "storage/byte_reader.h"
#include "storage/byte_writer.h"
#include "storage/record_adapters.h"
#include "storage/save_repo.h"
#include "support/record_playthrough.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes seed(std::uint8_t slot, const qm::GameContent& record) {
  Bytes out{slot};
  qm::ByteWriter writer(out);
  qm::makeGameCodec()->writeValue(qm::gameContentValue(record), writer);
  return out;
}

// Writes seeds into the corpus directory (the first argument that is not a flag) if it is empty.
void seedCorpus(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    std::error_code error;
    if (!fs::is_directory(argv[i], error) || !fs::is_empty(argv[i], error)) return;
    qm::GameContent fresh("Ann");
    qm::GameContent played("Zoë");
    played.difficulty = qm::Difficulty::tough;
    played.stage = qm::GameStage::tower;
    played.day = 12;
    played.savePosition = 1;
    played.builtTower = played.builtTower.with(2, 5).with(4, 3);
    played.blocks = played.blocks.with(6, 2).with(3, 1);
    played.goods = played.goods.with(qm::allGoods::Shoe, true);
    played.money = Money::cents(325);
    played.health = 0.4;
    const std::pair<const char*, Bytes> seeds[] = {
        {"seed-new-game", seed(0, fresh)},
        {"seed-played", seed(1, played)},
        {"seed-no-name", seed(2, qm::GameContent(std::nullopt))},
    };
    for (const auto& [name, bytes] : seeds) {
      std::ofstream out(fs::path(argv[i]) / name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  seedCorpus(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto codec = qm::makeGameCodec();
  if (size == 0) return 0;
  const int slot = data[0] % 3;
  qm::ByteReader in(std::span(data + 1, size - 1));
  const auto value = codec->readValue(in);
  // Bytes that do not decode, or decode to something that is not a slot's value, make opening
  // fail before any record is loaded: the store's own fuzz target covers them.
  if (!value || !in.atEnd() || qm::checkGameValue(*value)) return 0;
  const auto loaded = qm::slotRecord(*value, slot);
  if (!loaded) return 0;  // an empty slot
  if (loaded->savePosition != slot) std::abort();

  qm::ManualClock clock;
  qm::EventLoop loop(clock);
  if (const auto fault = qm::test::playLoadedRecord(*loaded, slot, loop)) {
    std::fprintf(stderr, "record-fuzz: %s\n", fault->c_str());
    std::abort();
  }
  return 0;
}
