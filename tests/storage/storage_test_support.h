#pragma once

// Helpers shared by the storage tests: temporary save directories, file bytes, sample records,
// hand-built frames, and child processes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "state/game_content.h"
#include "storage/frame_encoder.h"
#include "storage/record_adapters.h"
#include "storage/store.h"

extern char** environ;

namespace qm {

// Failures show records in their text form rather than as raw bytes.
inline void PrintTo(const GameContent& content, std::ostream* os) {
  *os << content.toString();
}

}  // namespace qm

namespace qm::test {

using Bytes = std::vector<std::uint8_t>;

// Where a TempDir lies. Tests about durability ordering and recovery logic do not need a disk
// that really syncs; those that repeat thousands of syncs use memory to stay fast.
enum class TempDirOn { disk, memory };

// A fresh directory under the system's temporary directory (or /dev/shm when memory is asked for
// and there is one), removed with everything in it.
class TempDir {
 public:
  explicit TempDir(TempDirOn on = TempDirOn::disk) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (on == TempDirOn::memory && access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string pattern = (base / "qm-storage-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Builds bytes by hand, independently of the store's own writer, for byte-exact expectations.
struct ByteBuilder {
  Bytes bytes;
  ByteBuilder& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  ByteBuilder& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  ByteBuilder& f64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  ByteBuilder& text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  ByteBuilder& raw(const Bytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
};

inline std::uint32_t zlibCrc(const std::uint8_t* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

// A frame around `body` (key and value bytes): length in front, zlib's CRC-32 behind.
inline Bytes frameAround(const Bytes& body) {
  ByteBuilder b;
  b.u32(static_cast<std::uint32_t>(body.size() + 8)).raw(body);
  b.u32(zlibCrc(b.bytes.data(), b.bytes.size()));
  return b.bytes;
}

// The key bytes of a slot: 01 01 '0'.
inline Bytes slotKeyBytes(int slot) {
  return {1, 1, static_cast<std::uint8_t>('0' + slot)};
}

// A record that differs in every field from a new game's, so a mix of two is detectable.
inline GameContent sampleGame(const std::string& name, std::int64_t day = 3) {
  GameContent c(name);
  c.difficulty = Difficulty::tough;
  c.hintShown = c.hintShown.with(GameStage::tower, true);
  c.builtTower = c.builtTower.with(2, 4);
  c.blocks = c.blocks.with(5, 2).with(6, 1);
  c.stage = GameStage::shop;
  c.day = day;
  c.goods = c.goods.with(allGoods::Phone, true);
  c.savePosition = 1;
  c.money = Money::cents(1275);
  c.health = 0.5;
  return c;
}

inline std::shared_ptr<const ValueCodec> gameCodec() {
  static const auto codec = makeGameCodec();
  return codec;
}

// The frame a put of `content` under slot key `slot` writes.
inline Bytes gameFrame(int slot, const GameContent& content) {
  const Value value = gameContentValue(content);
  return encodeFrame(*gameCodec(), Key{std::to_string(slot)}, &value);
}

// Opens the "Game" store in `dir` as the game does.
inline Status openGameStore(const std::filesystem::path& dir, std::unique_ptr<Store>& out) {
  return Store::open(dir, "Game", gameCodec(), checkGameValue, out);
}

// The record in `slot` of an open store, or nothing.
inline std::optional<GameContent> slotOf(const Store& store, int slot) {
  const Value* v = store.get(Key{std::to_string(slot)});
  if (!v) return std::nullopt;
  if (const auto* c = v->recordOf<GameContent>(kGameContentTypeId)) return *c;
  return std::nullopt;
}

// Whether a child's stderr goes to ours or nowhere.
enum class ChildStderr { inherit, discard };

// A program started with pipes on its stdin and stdout; killed and reaped when dropped.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& args,
                        ChildStderr childStderr = ChildStderr::inherit) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (childStderr == ChildStderr::discard) {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      wait();
    }
    closeStdin();
    if (stdout_ >= 0) close(stdout_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads stdout up to and including the next newline (or to the end); without the newline.
  std::string readLine() {
    std::string line;
    char c;
    while (read(stdout_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // Everything left on stdout, up to the child's end.
  std::string readRest() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(stdout_, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
  }
  void closeStdin() {
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
  }
  void killNow() { kill(pid_, SIGKILL); }
  // Waits for the child; its raw wait status.
  int wait() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
};

// Lowers the largest file this process may write to `bytes` until destroyed: writes past it fail
// with EFBIG, a real platform failure in the middle of a save.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);  // fail the write instead of killing the process
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

}  // namespace qm::test
