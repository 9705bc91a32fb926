#include "storage/save_repo.h"

#include <cassert>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/event_loop.h"
#include "storage/console_log.h"
#include "storage/record_adapters.h"
#include "storage/store.h"
#include "storage/store_writer.h"

namespace qm {

namespace {

constexpr const char* kStoreName = "Game";

Key slotKey(std::int64_t position) {
  return Key{std::to_string(position)};
}

constexpr const char* kNoDirectory = "there is no application documents directory";

Status openGameStore(const std::filesystem::path& directory, std::unique_ptr<Store>& out,
                     FileObserver* observer) {
  if (directory.empty()) return Status::failure(kNoDirectory);
  return Store::open(directory, kStoreName, makeGameCodec(), checkGameValue, out, observer);
}

// Where the outcome of slot writes goes: shared with the writer thread, which tells it.
struct Reporter {
  void tell(std::int64_t slot, std::optional<SaveFailure> failure) {
    std::lock_guard lock(mutex);
    if (!listener) return;
    loop->postFromAnyThread([alive = std::weak_ptr<int>(alive), listener = listener, slot,
                             failure = std::move(failure)] {
      if (!alive.expired()) listener(slot, failure);
    });
  }

  std::mutex mutex;  // guards the two below
  EventLoop* loop = nullptr;
  SaveRepo::WriteListener listener;
  // Expires with the repo: an outcome posted after it is gone is not told.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// The slot a key names ("0" -> 0); -1 for a key that is not a slot's.
std::int64_t slotOfKey(const Key& key) {
  const auto* text = std::get_if<std::string>(&key);
  if (!text || text->size() != 1 || (*text)[0] < '0' || (*text)[0] >= '0' + kSlotCount) return -1;
  return (*text)[0] - '0';
}

SaveFailure failureOf(std::int64_t slot, const Status& status, GameContent unsaved,
                      std::optional<GameContent> kept) {
  SaveFailure failure;
  failure.slot = slot;
  failure.problem = saveProblemOf(status);
  if (status.systemError() != 0) failure.detail = std::strerror(status.systemError());
  failure.unsaved = std::move(unsaved);
  failure.kept = std::move(kept);
  return failure;
}

}  // namespace

SaveProblem saveProblemOf(const Status& status) {
  if (status.isHeldElsewhere()) return SaveProblem::heldElsewhere;
  switch (status.systemError()) {
    case 0:
      if (status.message() == kNoDirectory) return SaveProblem::noFolder;
      if (status.message().find("would not read back") != std::string::npos) {
        return SaveProblem::notEncodable;
      }
      return SaveProblem::damaged;
    case ENOSPC:
      return SaveProblem::diskFull;
    case EDQUOT:
      return SaveProblem::quotaFull;
    case EROFS:
      return SaveProblem::readOnlyDisk;
    case EACCES:
    case EPERM:
      return SaveProblem::notWritable;
    case EIO:
      return SaveProblem::diskError;
    case EFBIG:
      return SaveProblem::fileTooLarge;
    case ENOENT:
    case ENOTDIR:
      return SaveProblem::folderMissing;
    default:
      return SaveProblem::other;
  }
}

struct SaveRepo::Impl {
  // Runs on the thread that owns the repo (the loop's, or the caller of initSync).
  void finishOpening(const Status& opened, std::unique_ptr<Store> store) {
    if (opened.isOk()) {
      writer = std::make_unique<StoreWriter>(
          std::move(store),
          [reporter = reporter](const Key& key, const Value& value, const Status& written,
                                const std::optional<Value>& onDisk) {
            const std::int64_t slot = slotOfKey(key);
            if (slot < 0) return;
            if (written.isOk()) return reporter->tell(slot, std::nullopt);
            std::optional<GameContent> unsaved = slotRecord(value, slot);
            std::optional<GameContent> kept;
            if (onDisk) kept = slotRecord(*onDisk, slot);
            reporter->tell(slot,
                           failureOf(slot, written, unsaved.value_or(GameContent(std::nullopt)),
                                     std::move(kept)));
          });
      status = StoreStatus{};
      status.code = StoreStatus::Code::open;
    } else {
      status = StoreStatus{};
      status.code = StoreStatus::Code::failed;
      status.message = opened.message();
      status.heldElsewhere = opened.isHeldElsewhere();
      status.problem = saveProblemOf(opened);
    }
    status.directory = directory;
    answered = true;
    auto callbacks = std::move(waiting);
    waiting.clear();
    for (auto& callback : callbacks) callback(status);
  }

  std::filesystem::path directory;
  FileObserver* observer = nullptr;
  StoreStatus status;
  bool started = false;
  // Opening has finished at least once. (Opening again after a failure keeps the repo usable:
  // with no store it writes nothing and every slot reads as empty, as after the failure.)
  bool answered = false;
  std::unique_ptr<StoreWriter> writer;  // set once the store is open
  EventLoop* loop = nullptr;
  std::vector<std::function<void(const StoreStatus&)>> waiting;
  // A completion posted by the opening thread may run after the repo is gone; it checks this.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  std::thread opener;  // joined by ~SaveRepo
  std::shared_ptr<Reporter> reporter = std::make_shared<Reporter>();
};

SaveRepo::SaveRepo(std::filesystem::path directory, FileObserver* observer)
    : impl_(std::make_unique<Impl>()) {
  impl_->directory = std::move(directory);
  impl_->observer = observer;
}

SaveRepo::~SaveRepo() {
  if (impl_->opener.joinable()) impl_->opener.join();
  {
    std::lock_guard lock(impl_->reporter->mutex);
    impl_->reporter->alive.reset();
  }
  // impl_->writer's destructor finishes the queued writes before the store closes.
}

void SaveRepo::init(EventLoop& loop, std::function<void(const StoreStatus&)> done) {
  assert(!impl_->started && "SaveRepo::init may be called once");
  impl_->started = true;
  if (done) impl_->waiting.insert(impl_->waiting.begin(), std::move(done));
  startOpening(loop);
}

void SaveRepo::openAgainIfFailed(EventLoop& loop) {
  if (impl_->status.code != StoreStatus::Code::failed) return;
  impl_->status = StoreStatus{};
  startOpening(loop);
}

void SaveRepo::startOpening(EventLoop& loop) {
  impl_->loop = &loop;
  // The thread of an earlier attempt has posted its answer, which has been handled: it is done.
  if (impl_->opener.joinable()) impl_->opener.join();
  auto open = [directory = impl_->directory, observer = impl_->observer, &loop,
               alive = std::weak_ptr<int>(impl_->alive), impl = impl_.get()] {
    auto store = std::make_shared<std::unique_ptr<Store>>();
    const Status opened = openGameStore(directory, *store, observer);
    loop.postFromAnyThread([alive, impl, opened, store] {
      if (alive.expired()) return;  // the repo went away first; the store closes with `store`
      // A failure is not logged here: `done` gets it, and the caller logs it once.
      impl->finishOpening(opened, std::move(*store));
    });
  };
  try {
    impl_->opener = std::thread(open);
  } catch (const std::system_error& e) {
    // Opening reads a file of a few kilobytes: the frame it holds up is better than no saves.
    consoleLine(std::string("cannot start a thread to open the saves (") + e.what() +
                "): they are opened on the game's own thread");
    open();
  }
}

StoreStatus SaveRepo::initSync() {
  assert(!impl_->started && "SaveRepo::initSync may be called once, instead of init");
  impl_->started = true;
  std::unique_ptr<Store> store;
  const Status opened = openGameStore(impl_->directory, store, impl_->observer);
  impl_->finishOpening(opened, std::move(store));
  return impl_->status;
}

void SaveRepo::whenReady(std::function<void(const StoreStatus&)> callback) {
  assert(callback && "whenReady needs a callback");
  if (impl_->status.code == StoreStatus::Code::opening) {
    impl_->waiting.push_back(std::move(callback));
    return;
  }
  EventLoop* loop =
      impl_->loop ? impl_->loop : (EventLoop::hasCurrent() ? &EventLoop::current() : nullptr);
  if (!loop) {
    callback(impl_->status);
    return;
  }
  loop->post([callback = std::move(callback), status = impl_->status] { callback(status); });
}

const StoreStatus& SaveRepo::status() const {
  return impl_->status;
}

std::optional<GameContent> slotRecord(const Value& value, std::int64_t position) {
  assert(position >= 0 && position < kSlotCount && "save slots are 0, 1 and 2");
  const auto* stored = value.recordOf<GameContent>(kGameContentTypeId);
  if (!stored) return std::nullopt;  // a null value: the slot is empty
  // The slot is where the record was found, whatever it says: a record copied from another slot
  // or another game must be saved back here, and never over another slot.
  GameContent content = *stored;
  content.savePosition = position;
  return content;
}

std::optional<GameContent> SaveRepo::getGame(std::int64_t position) const {
  assert(position >= 0 && position < kSlotCount && "save slots are 0, 1 and 2");
  assert(impl_->answered && "getGame before the store has opened: wait for whenReady");
  if (!impl_->writer) return std::nullopt;
  auto value = impl_->writer->get(slotKey(position));
  if (!value) return std::nullopt;
  return slotRecord(*value, position);
}

void SaveRepo::saveGame(std::int64_t position, const GameContent& content) {
  assert(position >= 0 && position < kSlotCount && "save slots are 0, 1 and 2");
  assert(impl_->answered && "saveGame before the store has opened: wait for whenReady");
  if (!impl_->writer) {
    // The store failed to open: never write over what it holds, and say the game is not kept.
    SaveFailure failure =
        failureOf(position, Status::failure(impl_->status.message), content, std::nullopt);
    failure.problem = impl_->status.problem;
    impl_->reporter->tell(position, std::move(failure));
    return;
  }
  // A record the store would refuse is logged by the writer and leaves the slot as it was.
  const Status queued = impl_->writer->put(slotKey(position), gameContentValue(content));
  if (!queued.isOk()) {
    impl_->reporter->tell(position, failureOf(position, queued, content, getGame(position)));
  }
}

void SaveRepo::setWriteListener(EventLoop& loop, WriteListener listener) {
  std::lock_guard lock(impl_->reporter->mutex);
  impl_->reporter->loop = &loop;
  impl_->reporter->listener = std::move(listener);
}

void SaveRepo::flush() {
  if (impl_->writer) impl_->writer->flush();
}

}  // namespace qm
