#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/event_loop.h"

namespace qm {

// Limits of one request. The defaults suit a small text answer such as the reward link.
struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};
  // A longer body fails the request; reading stops as soon as the limit is passed.
  std::size_t maxBodyBytes = 64 * 1024;
};

// The outcome of one request.
struct HttpResponse {
  enum class Status { ok, failed };

  Status status = Status::failed;
  // Why the request failed, one line; empty when ok.
  std::string error;
  // The HTTP status of the answer, 0 when no answer arrived.
  long httpCode = 0;
  // The answer's body when ok, empty otherwise.
  std::string body;

  bool ok() const { return status == Status::ok; }
};

// The caller's handle to a request in flight. Dropping or cancelling it means the callback never
// runs, so a screen keeps the handle as a member and can go away at any time.
class HttpRequest {
 public:
  struct Call;

  HttpRequest() = default;
  HttpRequest(HttpRequest&&) noexcept = default;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest() { cancel(); }

  // The callback will not run; the transfer is aborted soon after. UI thread only.
  void cancel();
  // True until the callback has run or the request was cancelled.
  bool pending() const;

 private:
  friend class HttpClient;
  explicit HttpRequest(std::shared_ptr<Call> call) : call_(std::move(call)) {}
  std::shared_ptr<Call> call_;
};

// GET requests over libcurl, each on a worker thread of its own, answered on the UI thread.
// Only http and https are spoken, redirects are not followed (the game asks fixed addresses that
// answer directly; a redirect means a misconfigured or tampered service, and following it could
// land on plain http), and a status outside 200-299 is a failure. Each failure is logged as one
// line on stderr; the caller only decides what the game does next.
//
// Create it on the UI thread and destroy it before the run loop: the destructor cancels every
// request and waits for the workers, which abort their transfers within about a second.
class HttpClient {
 public:
  explicit HttpClient(EventLoop& loop = EventLoop::current());
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  using Callback = std::function<void(const HttpResponse&)>;

  // Starts a GET of `url` (no headers, no body). `onDone` runs once on the UI thread, as a
  // microtask, unless the returned handle is dropped or cancelled first or the client goes away.
  [[nodiscard]] HttpRequest get(std::string url, HttpOptions options, Callback onDone);
  [[nodiscard]] HttpRequest get(std::string url, Callback onDone) {
    return get(std::move(url), HttpOptions{}, std::move(onDone));
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<HttpRequest::Call> call;
  };
  // Joins the workers that have finished, so a long run does not collect threads.
  void reapFinished();

  EventLoop& loop_;
  std::vector<Worker> workers_;
};

}  // namespace qm
