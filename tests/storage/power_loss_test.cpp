// A power cut at any moment of a run of saves leaves a store that opens with every save it
// acknowledged. A killed process keeps whatever the kernel already has, so only a model of the
// disk can show what the syncs are for: the file operations of a scripted run are recorded, and a
// crash image is built after every one of them, keeping only what a disk is bound to keep.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <random>

#include "file_op_recorder.h"
#include "storage_test_support.h"

namespace qm {
namespace {

using test::Bytes;
using test::RecordedOp;

namespace fs = std::filesystem;

// What a file system holds, as far as a power cut is concerned: each file's contents as written
// and as synced, and the directory's entries as changed and as synced.
class DiskModel {
 public:
  using Directory = std::map<std::string, int>;  // file name -> file

  void apply(const RecordedOp& op) {
    const std::string name = op.path.filename().string();
    switch (op.kind) {
      case FileOp::Kind::open: {
        auto it = current.find(name);
        int file;
        if (it != current.end()) {
          file = it->second;
          if (op.flags & O_TRUNC) files[file].written.clear();
        } else {
          file = static_cast<int>(files.size());
          files.push_back({});
          current[name] = file;
        }
        handles[op.handle] = file;
        break;
      }
      case FileOp::Kind::write: {
        Bytes& bytes = files[handles.at(op.handle)].written;
        if (bytes.size() < op.offset + op.bytes.size()) bytes.resize(op.offset + op.bytes.size());
        std::copy(op.bytes.begin(), op.bytes.end(), bytes.begin() + op.offset);
        break;
      }
      case FileOp::Kind::truncate:
        files[handles.at(op.handle)].written.resize(op.offset);
        break;
      case FileOp::Kind::syncData:
      case FileOp::Kind::syncAll: {
        File& file = files[handles.at(op.handle)];
        file.synced = file.written;
        break;
      }
      case FileOp::Kind::rename:
        current[op.target.filename().string()] = current.at(name);
        current.erase(name);
        break;
      case FileOp::Kind::remove:
        current.erase(name);
        break;
      case FileOp::Kind::syncDirectory:
        synced = current;
        break;
      case FileOp::Kind::read:
        break;
    }
  }

  struct File {
    Bytes written;  // what reads return now
    Bytes synced;   // what a power cut cannot take away
  };
  std::vector<File> files;
  std::map<std::uint64_t, int> handles;
  Directory current;
  Directory synced;
};

// One save of the scripted run: which slot, what, and when (in recorded operations).
struct Save {
  int slot = 0;
  GameContent record{std::nullopt};
  std::size_t started = 0;       // operations recorded before the put
  std::size_t acknowledged = 0;  // operations recorded when it returned
};

// How the last write before the cut may have reached the disk, beyond what was synced.
enum class LastWrite { dropped, whole, torn, zeroed, garbage };

const char* describe(LastWrite how) {
  switch (how) {
    case LastWrite::dropped:
      return "last write dropped";
    case LastWrite::whole:
      return "last write whole";
    case LastWrite::torn:
      return "last write torn";
    case LastWrite::zeroed:
      return "last write zero-filled";
    case LastWrite::garbage:
      return "last write filled with garbage";
  }
  return "?";
}

class PowerLossTest : public ::testing::Test {
 protected:
  // Saves going round the three slots, as many as two compactions take, each one recorded.
  void runScript() {
    std::unique_ptr<Store> store;
    ASSERT_TRUE(
        Store::open(live.path(), "Game", test::gameCodec(), checkGameValue, store, &recorder)
            .isOk());
    for (int i = 0; i < 2 * 64; ++i) {
      Save save{i % 3, test::sampleGame("P" + std::to_string(i % 3), i + 1), recorder.ops.size()};
      ASSERT_TRUE(store->put(Key{std::to_string(save.slot)}, gameContentValue(save.record)).isOk());
      save.acknowledged = recorder.ops.size();
      saves.push_back(std::move(save));
    }
  }

  // Writes the image of `disk` into the crash directory: the entries of `directory`, each file
  // with its synced bytes, except that `lastFile` (if any) gets `lastBytes`.
  void materialise(const DiskModel& disk, const DiskModel::Directory& directory, int lastFile,
                   const Bytes& lastBytes) {
    for (const auto& entry : fs::directory_iterator(crash.path())) fs::remove_all(entry.path());
    for (const auto& [name, file] : directory) {
      test::writeFile(crash / name, file == lastFile ? lastBytes : disk.files[file].synced);
    }
  }

  // Opens the crash directory and checks every slot against the saves made before operation
  // `cut`. Returns a description of the first fault, or nothing.
  std::optional<std::string> check(std::size_t cut) {
    std::unique_ptr<Store> store;
    const Status opened = test::openGameStore(crash.path(), store);
    if (!opened.isOk()) return "does not open: " + opened.message();
    for (int slot = 0; slot < 3; ++slot) {
      // Any save begun before the cut and not older than the last acknowledged one may be there;
      // nothing else may.
      std::vector<const Save*> allowed;
      bool emptyAllowed = true;
      for (const Save& save : saves) {
        if (save.slot != slot || save.started >= cut) continue;
        if (save.acknowledged <= cut) {
          allowed.clear();
          emptyAllowed = false;
        }
        allowed.push_back(&save);
      }
      const auto found = test::slotOf(*store, slot);
      if (!found) {
        if (!emptyAllowed) return "slot " + std::to_string(slot) + " lost an acknowledged save";
        continue;
      }
      const bool ok = std::any_of(allowed.begin(), allowed.end(),
                                  [&](const Save* s) { return s->record == *found; });
      if (!ok) {
        return "slot " + std::to_string(slot) + " holds " + found->toString() +
               ", which is not its latest acknowledged save or a later one";
      }
    }
    return std::nullopt;
  }

  test::TempDir live{test::TempDirOn::memory};
  test::TempDir crash{test::TempDirOn::memory};
  test::FileOpRecorder recorder;
  std::vector<Save> saves;
};

TEST_F(PowerLossTest, EveryCrashImageOpensWithEveryAcknowledgedSave) {
  runScript();
  ASSERT_FALSE(HasFailure());
  ASSERT_GE(std::count_if(recorder.ops.begin(), recorder.ops.end(),
                          [](const RecordedOp& op) { return op.kind == FileOp::Kind::rename; }),
            2)
      << "the script must go through compactions";

  std::mt19937 random(7);  // fixed, so a failure can be reproduced
  DiskModel disk;
  int images = 0;
  ::testing::internal::CaptureStderr();  // repairs of damaged images are reported there
  for (std::size_t cut = 0; cut <= recorder.ops.size(); ++cut) {
    if (cut > 0) disk.apply(recorder.ops[cut - 1]);
    // The last operation, if it is a write not yet synced, may have reached the disk in part.
    int lastFile = -1;
    Bytes before;
    if (cut > 0 && recorder.ops[cut - 1].kind == FileOp::Kind::write) {
      const RecordedOp& write = recorder.ops[cut - 1];
      lastFile = disk.handles.at(write.handle);
      before = disk.files[lastFile].synced;
    }
    std::vector<std::pair<LastWrite, Bytes>> contents{{LastWrite::dropped, {}}};
    if (lastFile >= 0) {
      const RecordedOp& write = recorder.ops[cut - 1];
      auto with = [&](std::size_t length, auto fill) {
        Bytes bytes = before;
        if (bytes.size() < write.offset + length) bytes.resize(write.offset + length);
        for (std::size_t i = 0; i < length; ++i) bytes[write.offset + i] = fill(i);
        return bytes;
      };
      const std::size_t size = write.bytes.size();
      contents = {
          {LastWrite::dropped, before},
          {LastWrite::whole, with(size, [&](std::size_t i) { return write.bytes[i]; })},
          {LastWrite::torn, with(size / 2, [&](std::size_t i) { return write.bytes[i]; })},
          {LastWrite::zeroed, with(size, [](std::size_t) { return std::uint8_t{0}; })},
          {LastWrite::garbage,
           with(size, [&](std::size_t) { return static_cast<std::uint8_t>(random()); })},
      };
    }
    // The directory as last synced (a rename or creation since then undone), and as it is now.
    for (const DiskModel::Directory* directory : {&disk.synced, &disk.current}) {
      if (directory == &disk.current && disk.current == disk.synced) continue;
      for (const auto& [how, bytes] : contents) {
        materialise(disk, *directory, lastFile, bytes);
        ++images;
        if (auto fault = check(cut)) {
          (void)::testing::internal::GetCapturedStderr();
          FAIL() << "power cut after operation " << cut << " ("
                 << (cut > 0 ? test::describe(recorder.ops[cut - 1]) : "none") << "), "
                 << (directory == &disk.synced ? "directory as synced" : "directory as changed")
                 << ", " << describe(how) << ": " << *fault;
        }
      }
    }
  }
  (void)::testing::internal::GetCapturedStderr();
  RecordProperty("images", std::to_string(images));
  EXPECT_GT(images, 3 * static_cast<int>(recorder.ops.size()));
}

}  // namespace
}  // namespace qm
