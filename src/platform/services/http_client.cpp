#include "platform/services/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <system_error>

#include "platform/services/shared_library.h"

namespace qm {

// Shared by the handle, the worker thread and the answer's microtask.
struct HttpRequest::Call {
  // Set on the UI thread; read by the worker's progress check and by the answer's microtask.
  std::atomic<bool> cancelled{false};
  // Set by the worker as its last act, so the thread can be joined without waiting.
  std::atomic<bool> finished{false};
  // Touched on the UI thread only; emptied once it has run or been cancelled.
  HttpClient::Callback onDone;
};

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    cancel();
    call_ = std::move(other.call_);
  }
  return *this;
}

void HttpRequest::cancel() {
  if (!call_) return;
  call_->cancelled = true;
  call_->onDone = nullptr;  // drop what the callback holds right away
  call_.reset();
}

bool HttpRequest::pending() const {
  return call_ && !call_->cancelled && call_->onDone;
}

namespace {

// libcurl's functions, from the library opened on the first request (not at start-up, which
// needs no network).
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
};

// Opens and initialises libcurl the first time it is asked for. Initialising must come once per
// process before any handle exists, and is not thread-safe in older libcurl: it is asked for on
// the loop's thread, before a worker starts.
const BoundLibrary<CurlLibrary>& boundCurl() {
  static const BoundLibrary<CurlLibrary> bound = [] {
    auto b = bindLibrary<CurlLibrary>("libcurl.so.4", [](SharedLibrary& library, CurlLibrary& c) {
      library.bind(c.global_init, "curl_global_init");
      library.bind(c.easy_init, "curl_easy_init");
      library.bind(c.easy_setopt, "curl_easy_setopt");
      library.bind(c.easy_perform, "curl_easy_perform");
      library.bind(c.easy_getinfo, "curl_easy_getinfo");
      library.bind(c.easy_cleanup, "curl_easy_cleanup");
      library.bind(c.easy_strerror, "curl_easy_strerror");
    });
    if (b.ok()) b.functions.global_init(CURL_GLOBAL_DEFAULT);
    return b;
  }();
  return bound;
}

struct Transfer {
  std::string body;
  std::size_t maxBodyBytes = 0;
  bool bodyTooLong = false;
  const std::atomic<bool>* cancelled = nullptr;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
    transfer.bodyTooLong = true;
    return 0;  // fewer bytes than given: libcurl stops with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

int checkCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

// The error text on one line, whatever libcurl put in it.
std::string oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

HttpResponse failure(std::string why, long httpCode = 0) {
  HttpResponse response;
  response.error = oneLine(std::move(why));
  response.httpCode = httpCode;
  return response;
}

HttpResponse perform(const CurlLibrary& lib, const std::string& url, const HttpOptions& options,
                     const std::atomic<bool>& cancelled) {
  CURL* curl = lib.easy_init();
  if (!curl) return failure("cannot start a transfer");
  Transfer transfer;
  transfer.maxBodyBytes = options.maxBodyBytes;
  transfer.cancelled = &cancelled;
  char errorText[CURL_ERROR_SIZE] = {};

  lib.easy_setopt(curl, CURLOPT_URL, url.c_str());
  lib.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85.0 has the string form, and deprecates the mask
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                  static_cast<long>(options.connectTimeout.count()));
  lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  // A body announced as too long fails before it is read.
  lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  // Signals are process-wide and this runs on a worker thread.
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easy_setopt(curl, CURLOPT_USERAGENT, "Quillmont");
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancelled);
  lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = lib.easy_perform(curl);
  long httpCode = 0;
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpCode);
  lib.easy_cleanup(curl);

  const std::string tooLong =
      "response body longer than " + std::to_string(options.maxBodyBytes) + " bytes";
  if (transfer.bodyTooLong || code == CURLE_FILESIZE_EXCEEDED) return failure(tooLong, httpCode);
  if (code != CURLE_OK) {
    std::string why = lib.easy_strerror(code);
    if (errorText[0] != '\0') why += ": " + std::string(errorText);
    return failure(why, httpCode);
  }
  if (httpCode < 200 || httpCode > 299) {
    return failure("HTTP status " + std::to_string(httpCode), httpCode);
  }
  HttpResponse response;
  response.status = HttpResponse::Status::ok;
  response.httpCode = httpCode;
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace

HttpClient::HttpClient(EventLoop& loop) : loop_(loop) {}

HttpClient::~HttpClient() {
  for (auto& worker : workers_) {
    worker.call->cancelled = true;
    worker.call->onDone = nullptr;
  }
  for (auto& worker : workers_) worker.thread.join();
}

void HttpClient::reapFinished() {
  std::erase_if(workers_, [](Worker& worker) {
    if (!worker.call->finished) return false;
    worker.thread.join();
    return true;
  });
}

HttpRequest HttpClient::get(std::string url, HttpOptions options, Callback onDone) {
  assert(onDone && "a request needs a callback");
  assert(options.maxBodyBytes > 0 && "a body limit of zero bytes admits no answer");
  reapFinished();
  const BoundLibrary<CurlLibrary>& curl = boundCurl();
  auto call = std::make_shared<HttpRequest::Call>();
  call->onDone = std::move(onDone);
  // The worker holds the loop by reference: the destructor joins every worker, and the client
  // does not outlive the loop.
  auto work = [call, url, options, &loop = loop_, &curl] {
    HttpResponse response = curl.ok() ? perform(curl.functions, url, options, call->cancelled)
                                      : failure("no libcurl: " + curl.error);
    if (!call->cancelled) {
      loop.postFromAnyThread([call, url, response = std::move(response)] {
        if (call->cancelled) return;
        if (!response.ok()) {
          std::fprintf(stderr, "quillmont: GET %s failed: %s\n", url.c_str(),
                       response.error.c_str());
        }
        HttpClient::Callback onDone = std::move(call->onDone);
        call->onDone = nullptr;
        onDone(response);
      });
    }
    call->finished = true;
  };
  std::thread thread;
  try {
    thread = std::thread(std::move(work));
  } catch (const std::system_error& e) {
    // No worker: the request fails as any other would, with its one line, and the caller goes on.
    loop_.post([call, url, why = std::string("cannot start a thread for it: ") + e.what()] {
      if (call->cancelled) return;
      std::fprintf(stderr, "quillmont: GET %s failed: %s\n", url.c_str(), why.c_str());
      HttpClient::Callback onDone = std::move(call->onDone);
      call->onDone = nullptr;
      onDone(failure(why));
    });
    call->finished = true;
  }
  if (thread.joinable()) workers_.push_back({std::move(thread), call});
  return HttpRequest(std::move(call));
}

}  // namespace qm
