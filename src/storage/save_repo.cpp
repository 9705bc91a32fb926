#include "storage/save_repo.h"

#include <cassert>
#include <thread>
#include <utility>

#include "platform/core/event_loop.h"
#include "storage/record_adapters.h"
#include "storage/store.h"
#include "storage/store_writer.h"

namespace qm {

namespace {

constexpr const char* kStoreName = "Game";

Key slotKey(std::int64_t position) {
  return Key{std::to_string(position)};
}

Status openGameStore(const std::filesystem::path& directory, std::unique_ptr<Store>& out) {
  if (directory.empty()) return Status::failure("there is no application documents directory");
  return Store::open(directory, kStoreName, makeGameCodec(), checkGameValue, out);
}

}  // namespace

struct SaveRepo::Impl {
  // Runs on the thread that owns the repo (the loop's, or the caller of initSync).
  void finishOpening(const Status& opened, std::unique_ptr<Store> store) {
    if (opened.isOk()) {
      writer = std::make_unique<StoreWriter>(std::move(store));
      status = StoreStatus{StoreStatus::Code::open, ""};
    } else {
      status = StoreStatus{StoreStatus::Code::failed, opened.message(), opened.isHeldElsewhere()};
    }
    answered = true;
    auto callbacks = std::move(waiting);
    waiting.clear();
    for (auto& callback : callbacks) callback(status);
  }

  std::filesystem::path directory;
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
};

SaveRepo::SaveRepo(std::filesystem::path directory) : impl_(std::make_unique<Impl>()) {
  impl_->directory = std::move(directory);
}

SaveRepo::~SaveRepo() {
  if (impl_->opener.joinable()) impl_->opener.join();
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
  impl_->opener = std::thread([directory = impl_->directory, &loop,
                               alive = std::weak_ptr<int>(impl_->alive), impl = impl_.get()] {
    auto store = std::make_shared<std::unique_ptr<Store>>();
    const Status opened = openGameStore(directory, *store);
    loop.postFromAnyThread([alive, impl, opened, store] {
      if (alive.expired()) return;  // the repo went away first; the store closes with `store`
      // A failure is not logged here: `done` gets it, and the caller logs it once.
      impl->finishOpening(opened, std::move(*store));
    });
  });
}

StoreStatus SaveRepo::initSync() {
  assert(!impl_->started && "SaveRepo::initSync may be called once, instead of init");
  impl_->started = true;
  std::unique_ptr<Store> store;
  const Status opened = openGameStore(impl_->directory, store);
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
  if (!impl_->writer) return;  // the store failed to open: never write over what it holds
  // A record the store would refuse is logged by the writer and leaves the slot as it was.
  (void)impl_->writer->put(slotKey(position), gameContentValue(content));
}

void SaveRepo::flush() {
  if (impl_->writer) impl_->writer->flush();
}

}  // namespace qm
