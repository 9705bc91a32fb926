#include "platform/services/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

// Long enough for any loaded machine; a healthy run answers in milliseconds.
constexpr auto kAnswerTimeout = 20s;

// A tiny HTTP server on 127.0.0.1, on a port the kernel picks. It answers by path:
//   /link            200 with a reward link as the body
//   /status/N        status N with a short body
//   /redirect        302 to /link
//   /sized/N         200 with N bytes and a Content-Length
//   /stream/N        200 with N bytes, no Content-Length, ended by closing the connection
// It serves connections one after another, at most kMaxConnections, and records request lines.
class LocalHttpServer {
 public:
  LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(listener_, 0) << std::strerror(errno);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  ~LocalHttpServer() {
    // Wakes the blocked accept() on Linux, which then fails and ends the loop.
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::vector<std::string> requestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
  }

 private:
  static constexpr int kMaxConnections = 64;

  void serve() {
    for (int served = 0; served < kMaxConnections; ++served) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      answer(connection);
      ::close(connection);
    }
  }

  void answer(int connection) {
    // A safety net so a confused client cannot hold the server forever.
    timeval timeout{10, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16 * 1024) {
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return;  // the client gave up before asking
      request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    {
      std::lock_guard lock(mutex_);
      requestLines_.push_back(line);
    }
    const std::string path = line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
    sendAll(connection, responseFor(path));
  }

  std::string responseFor(const std::string& path) const {
    const auto numberAfter = [&](const std::string& prefix) {
      return std::stoul(path.substr(prefix.size()));
    };
    if (path == "/link") return withLength("200 OK", "https://example.org/wallet?claim=1");
    if (path == "/redirect") {
      return "HTTP/1.1 302 Found\r\nLocation: " + url("/link") +
             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    if (path.starts_with("/status/")) {
      return withLength(std::to_string(numberAfter("/status/")) + " Status", "no link here");
    }
    if (path.starts_with("/sized/")) {
      return withLength("200 OK", std::string(numberAfter("/sized/"), 'x'));
    }
    if (path.starts_with("/stream/")) {
      return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
             std::string(numberAfter("/stream/"), 'x');
    }
    return withLength("404 Not Found", "unknown path");
  }

  static std::string withLength(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

  static void sendAll(int connection, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      // MSG_NOSIGNAL: a client that stops reading early must not kill the test with SIGPIPE.
      const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requestLines_;
};

// A port on 127.0.0.1 that nothing listens on: bound by us, then closed again.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

struct HttpClientTest : ::testing::Test {
  // Sends one request and waits for its answer on this (the UI) thread.
  HttpResponse fetch(const std::string& url, HttpOptions options = {}) {
    std::optional<HttpResponse> answer;
    int calls = 0;
    const auto uiThread = std::this_thread::get_id();
    HttpRequest request = client.get(url, options, [&](const HttpResponse& response) {
      EXPECT_EQ(std::this_thread::get_id(), uiThread) << "answers arrive on the UI thread";
      answer = response;
      ++calls;
    });
    EXPECT_TRUE(request.pending());
    EXPECT_FALSE(answer) << "the answer never comes before get() returns";
    while (!answer && loop.waitForForeignTask(kAnswerTimeout)) {
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(request.pending());
    return answer.value_or(HttpResponse{HttpResponse::Status::failed, "no answer in time", 0, {}});
  }

  ManualClock clock;
  EventLoop loop{clock};
  LocalHttpServer server;
  HttpClient client{loop};
};

TEST_F(HttpClientTest, OkAnswerCarriesCodeAndBodyOfOneGet) {
  const HttpResponse response = fetch(server.url("/link"));
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.httpCode, 200);
  EXPECT_EQ(response.body, "https://example.org/wallet?claim=1");
  EXPECT_EQ(response.error, "");
  EXPECT_EQ(server.requestLines(), std::vector<std::string>{"GET /link HTTP/1.1"});
}

struct AnswerCase {
  std::string path;
  bool ok;
  long httpCode;
  std::string body;           // expected when ok
  std::string errorContains;  // expected in the reason when not ok
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.path;
}

class HttpAnswerTest : public HttpClientTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HttpAnswerTest, StatusAndBodyLimitDecideTheOutcome) {
  const AnswerCase& c = GetParam();
  ::testing::internal::CaptureStderr();
  const HttpResponse response = fetch(server.url(c.path));
  const std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(response.ok(), c.ok) << response.error;
  EXPECT_EQ(response.httpCode, c.httpCode);
  if (c.ok) {
    EXPECT_EQ(response.body, c.body);
    EXPECT_EQ(log, "");
  } else {
    EXPECT_EQ(response.body, "") << "a failed answer hands out no body";
    EXPECT_NE(response.error.find(c.errorContains), std::string::npos) << response.error;
    EXPECT_EQ(response.error.find('\n'), std::string::npos);
    // Exactly one log line, naming the address.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(c.path), std::string::npos) << log;
  }
  // One request only: a redirect is reported, not followed.
  EXPECT_EQ(server.requestLines().size(), 1u);
}

const std::string kFullBody(64 * 1024, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, HttpAnswerTest,
    ::testing::Values(AnswerCase{"/status/404", false, 404, "", "HTTP status 404"},
                      AnswerCase{"/status/500", false, 500, "", "HTTP status 500"},
                      AnswerCase{"/status/300", false, 300, "", "HTTP status 300"},
                      AnswerCase{"/status/299", true, 299, "no link here", ""},
                      AnswerCase{"/redirect", false, 302, "", "HTTP status 302"},
                      AnswerCase{"/sized/65536", true, 200, kFullBody, ""},
                      AnswerCase{"/sized/65537", false, 200, "", "longer than 65536 bytes"},
                      AnswerCase{"/stream/65536", true, 200, kFullBody, ""},
                      AnswerCase{"/stream/65537", false, 200, "", "longer than 65536 bytes"},
                      AnswerCase{"/stream/300000", false, 200, "", "longer than 65536 bytes"}),
    [](const auto& info) {
      std::string name = info.param.path.substr(1);
      std::replace(name.begin(), name.end(), '/', '_');
      return name;
    });

TEST_F(HttpClientTest, BodyLimitFollowsTheOptions) {
  HttpOptions small;
  small.maxBodyBytes = 10;
  EXPECT_TRUE(fetch(server.url("/sized/10"), small).ok());
  const HttpResponse tooLong = fetch(server.url("/stream/11"), small);
  EXPECT_FALSE(tooLong.ok());
  EXPECT_NE(tooLong.error.find("longer than 10 bytes"), std::string::npos) << tooLong.error;
}

TEST_F(HttpClientTest, UnreachableOrUnsupportedAddressesFailWithAReason) {
  ::testing::internal::CaptureStderr();
  const HttpResponse refused = fetch("http://127.0.0.1:" + std::to_string(closedPort()) + "/link");
  const HttpResponse ftp = fetch("ftp://127.0.0.1:" + std::to_string(closedPort()) + "/link");
  const HttpResponse file = fetch("file:///etc/hostname");
  ::testing::internal::GetCapturedStderr();

  for (const HttpResponse& response : {refused, ftp, file}) {
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.httpCode, 0);
    EXPECT_FALSE(response.error.empty());
    EXPECT_EQ(response.body, "");
  }
  EXPECT_NE(refused.error.find("onnect"), std::string::npos) << refused.error;
  EXPECT_TRUE(server.requestLines().empty());
}

// Whether the caller cancels its handle or the client itself goes away, the callback never runs:
// neither while the worker is still busy nor once its answer already waits in the loop's queue.
// The loop's wake-up hook tells the test when an answer has been queued; destroying the client
// joins its workers, so by the final drain every answer has been queued or abandoned.
struct CancelCase {
  enum class Who { handle, client } who;
  enum class When { inFlight, queued } when;
};

void PrintTo(const CancelCase& c, std::ostream* out) {
  *out << (c.who == CancelCase::Who::handle ? "handle cancelled" : "client gone")
       << (c.when == CancelCase::When::inFlight ? " in flight" : " once queued");
}

class HttpCancelTest : public HttpClientTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(HttpCancelTest, AnswerForAGoneCallerNeverRuns) {
  const CancelCase c = GetParam();
  std::promise<void> queued;
  std::once_flag queuedOnce;
  loop.setWakeup([&] { std::call_once(queuedOnce, [&] { queued.set_value(); }); });
  bool called = false;
  auto local = std::make_unique<HttpClient>(loop);
  HttpRequest request =
      local->get(server.url("/link"), [&](const HttpResponse&) { called = true; });
  if (c.when == CancelCase::When::queued) {
    ASSERT_EQ(queued.get_future().wait_for(kAnswerTimeout), std::future_status::ready);
  }
  if (c.who == CancelCase::Who::handle) {
    request.cancel();
    EXPECT_FALSE(request.pending());
  }
  local.reset();
  loop.setWakeup(nullptr);
  EXPECT_FALSE(request.pending());
  loop.drainMicrotasks();
  EXPECT_FALSE(called);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HttpCancelTest,
    ::testing::Values(CancelCase{CancelCase::Who::handle, CancelCase::When::inFlight},
                      CancelCase{CancelCase::Who::handle, CancelCase::When::queued},
                      CancelCase{CancelCase::Who::client, CancelCase::When::inFlight},
                      CancelCase{CancelCase::Who::client, CancelCase::When::queued}),
    [](const auto& info) {
      return std::string(info.param.who == CancelCase::Who::handle ? "Handle" : "Client") +
             (info.param.when == CancelCase::When::inFlight ? "InFlight" : "Queued");
    });

TEST_F(HttpClientTest, DroppedHandleLeavesOtherRequestsAlone) {
  std::string answers;
  auto local = std::make_unique<HttpClient>(loop);
  HttpRequest kept = local->get(server.url("/sized/3"),
                                [&](const HttpResponse& r) { answers += "kept:" + r.body + ";"; });
  {
    HttpRequest dropped =
        local->get(server.url("/link"), [&](const HttpResponse&) { answers += "dropped;"; });
  }
  while (kept.pending() && loop.waitForForeignTask(kAnswerTimeout)) {
  }
  // Both workers are done once the client is gone; whatever they posted is drained here.
  local.reset();
  loop.drainMicrotasks();
  EXPECT_EQ(answers, "kept:xxx;");
}

}  // namespace
}  // namespace qm
