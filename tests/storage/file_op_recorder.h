#pragma once

// A FileObserver for tests: keeps every file operation a store carries out, with the bytes it
// wrote, and fails the ones a test picks.

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "storage/file_observer.h"

namespace qm::test {

// One recorded operation: a FileOp that owns its bytes.
struct RecordedOp {
  FileOp::Kind kind = FileOp::Kind::open;
  std::uint64_t handle = 0;
  std::filesystem::path path;
  std::filesystem::path target;
  int flags = 0;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

// "write game.store @318 (318 bytes)", "syncData game.store": how an operation reads in a failure.
inline std::string describe(const RecordedOp& op) {
  const std::string name = op.path.filename().string();
  switch (op.kind) {
    case FileOp::Kind::open:
      return "open " + name;
    case FileOp::Kind::read:
      return "read " + name;
    case FileOp::Kind::write:
      return "write " + name + " @" + std::to_string(op.offset) + " (" +
             std::to_string(op.bytes.size()) + " bytes)";
    case FileOp::Kind::syncData:
      return "syncData " + name;
    case FileOp::Kind::syncAll:
      return "syncAll " + name;
    case FileOp::Kind::truncate:
      return "truncate " + name + " to " + std::to_string(op.offset);
    case FileOp::Kind::rename:
      return "rename " + name + " to " + op.target.filename().string();
    case FileOp::Kind::remove:
      return "remove " + name;
    case FileOp::Kind::syncDirectory:
      return "syncDirectory";
  }
  return "?";
}

class FileOpRecorder final : public FileObserver {
 public:
  // Returns the errno value to fail an operation with, or 0 to let it happen.
  using Injector = std::function<int(const FileOp&)>;

  int before(const FileOp& op) override { return inject ? inject(op) : 0; }

  void after(const FileOp& op, int error) override {
    if (error != 0 || op.kind == FileOp::Kind::read) return;
    ops.push_back(RecordedOp{op.kind, op.handle, op.path, op.target, op.flags, op.offset,
                             std::vector<std::uint8_t>(op.bytes.begin(), op.bytes.end())});
  }

  // The operations since the last call, as describe() reads them.
  std::vector<std::string> takeDescriptions() {
    std::vector<std::string> out;
    for (std::size_t i = taken_; i < ops.size(); ++i) out.push_back(describe(ops[i]));
    taken_ = ops.size();
    return out;
  }

  // Every operation that was carried out, reads left out, in order.
  std::vector<RecordedOp> ops;
  Injector inject;

 private:
  std::size_t taken_ = 0;
};

}  // namespace qm::test
