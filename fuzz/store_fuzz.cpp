// libFuzzer target: whatever bytes game.store holds, opening the store must either succeed or fail
// with a status, never crash, hang or trip a sanitizer; a failed open must leave the file as it
// was; an open that changed the log must have kept a copy of it; a store that opened must hold
// only game records, open again as it was left, and keep taking saves.
//
// Input: one mode byte, then the file's bytes.
//   bit 0 set: the checksum of every frame the length fields lead to is recomputed first, so that
//              mutations reach the decoders instead of always ending as a damaged tail;
//   bit 1 set: the bytes are written as game.storec alone (an interrupted compaction).
//
// Started on an empty corpus directory, the target first writes a few valid logs into it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_work_directory.h"
#include "storage/frame_encoder.h"
#include "storage/record_adapters.h"
#include "storage/store.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path workDirectory;

void writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void rechecksum(Bytes& log) {
  std::size_t pos = 0;
  while (log.size() - pos >= qm::frame::kMinFrameLength) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= std::uint32_t{log[pos + i]} << (8 * i);
    if (length < qm::frame::kMinFrameLength || length > log.size() - pos) return;
    const std::uint32_t crc =
        qm::frame::checksum(std::span(log).subspan(pos, length - qm::frame::kChecksumSize));
    for (int i = 0; i < 4; ++i) {
      log[pos + length - qm::frame::kChecksumSize + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    pos += length;
  }
}

Bytes seedLog(bool manySuperseded) {
  const auto codec = qm::makeGameCodec();
  Bytes log;
  auto append = [&](const qm::Key& key, const qm::Value* value) {
    const Bytes frame = qm::encodeFrame(*codec, key, value);
    log.insert(log.end(), frame.begin(), frame.end());
  };
  const qm::Value null = qm::Value::null();
  // Small null frames bring the superseded count to the edge of compaction within -max_len.
  for (int i = 0; manySuperseded && i < 61; ++i) append(qm::Key{"0"}, &null);
  qm::GameContent game("Ann");
  game.difficulty = qm::Difficulty::real;
  game.savePosition = 0;
  for (int slot = 0; slot < 3; ++slot) {
    const qm::Value value = qm::gameContentValue(game);
    append(qm::Key{std::to_string(slot)}, &value);
  }
  return log;
}

// Writes seeds into the corpus directory (the first argument that is not a flag) if it is empty.
void seedCorpus(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    std::error_code error;
    if (!fs::is_directory(argv[i], error) || !fs::is_empty(argv[i], error)) return;
    const Bytes plain = seedLog(false), crowded = seedLog(true);
    auto withMode = [](std::uint8_t mode, const Bytes& log) {
      Bytes input{mode};
      input.insert(input.end(), log.begin(), log.end());
      return input;
    };
    writeFile(fs::path(argv[i]) / "seed-three-slots", withMode(0, plain));
    writeFile(fs::path(argv[i]) / "seed-three-slots-rechecksum", withMode(1, plain));
    writeFile(fs::path(argv[i]) / "seed-near-compaction", withMode(1, crowded));
    writeFile(fs::path(argv[i]) / "seed-compacted-copy", withMode(2, plain));
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  seedCorpus(*argc, *argv);
  workDirectory = makeFuzzWorkDirectory("quillmont-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto codec = qm::makeGameCodec();
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  Bytes log(data + 1, data + size);
  if (mode & 1) rechecksum(log);

  const fs::path store = workDirectory / "game.store", copy = workDirectory / "game.storec",
                 damaged = workDirectory / "game.store.damaged";
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(workDirectory, ignored)) {
    fs::remove(entry.path(), ignored);
  }
  const fs::path& written = (mode & 2) ? copy : store;
  writeFile(written, log);

  std::unique_ptr<qm::Store> opened;
  const qm::Status status =
      qm::Store::open(workDirectory, "Game", codec, qm::checkGameValue, opened);
  if (!status.isOk()) {
    if (status.message().empty()) std::abort();
    if (readFile(written) != log) std::abort();         // a failed open touched the file
    if ((mode & 2) && fs::exists(store)) std::abort();  // ...or promoted the compacted copy
    return 0;
  }
  for (const qm::Key& key : opened->keys()) {
    if (qm::checkGameValue(*opened->get(key))) std::abort();
  }
  // Repair never destroys a byte.
  const Bytes after = readFile(store);
  if (after != log && readFile(damaged) != log) std::abort();
  if (opened->logLength() != after.size()) std::abort();
  // What was left opens again, untouched, with the same keys.
  const std::vector<qm::Key> keys = opened->keys();
  opened.reset();
  if (!qm::Store::open(workDirectory, "Game", codec, qm::checkGameValue, opened).isOk()) {
    std::abort();
  }
  if (opened->keys() != keys || readFile(store) != after) std::abort();
  // Saving still works, and may compact what was read.
  if (!opened->put(qm::Key{"1"}, qm::gameContentValue(qm::GameContent("Fuzz"))).isOk())
    std::abort();
  return 0;
}
