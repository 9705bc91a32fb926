#include "platform/services/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_http_server.h"
#include "support/threads_cannot_start.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// Long enough for any loaded machine; a healthy run answers in milliseconds.
constexpr auto kAnswerTimeout = 20s;

// A server on 127.0.0.1 that answers by path:
//   /link            200 with a reward link as the body
//   /status/N        status N with a short body
//   /redirect        302 to /link
//   /sized/N         200 with N bytes and a Content-Length
//   /stream/N        200 with N bytes, no Content-Length, ended by closing the connection
struct LinkServer : TestHttpServer {
  LinkServer() {
    answer("/link", "200 OK", "https://example.org/wallet?claim=1");
    answerRaw("/redirect", "HTTP/1.1 302 Found\r\nLocation: " + url("/link") +
                               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    answerPrefix("/status/", [](const std::string& path) {
      return response(std::to_string(numberAfter("/status/", path)) + " Status", "no link here");
    });
    answerPrefix("/sized/", [](const std::string& path) {
      return response("200 OK", std::string(numberAfter("/sized/", path), 'x'));
    });
    answerPrefix("/stream/", [](const std::string& path) {
      return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
             std::string(numberAfter("/stream/", path), 'x');
    });
  }

  static std::size_t numberAfter(const std::string& prefix, const std::string& path) {
    return std::stoul(path.substr(prefix.size()));
  }
};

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
  LinkServer server;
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

// No thread can start for the request: it fails as any request that gets no answer does, once,
// on the UI thread, with one line saying why; the game goes on.
TEST_F(HttpClientTest, ARequestWhoseThreadCannotStartFailsWithAReason) {
  std::optional<HttpResponse> answer;
  ::testing::internal::CaptureStderr();
  HttpRequest request;
  {
    test::ThreadsCannotStart noThreads;
    request = client.get(server.url("/link"), {}, [&](const HttpResponse& r) { answer = r; });
  }
  EXPECT_FALSE(answer) << "the answer never comes before get() returns";
  loop.runDue();
  const std::string console = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok());
  EXPECT_NE(answer->error.find("cannot start a thread"), std::string::npos) << answer->error;
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
  EXPECT_FALSE(request.pending());
  EXPECT_TRUE(server.requestLines().empty());
}

TEST_F(HttpClientTest, UnreachableOrUnsupportedAddressesFailWithAReason) {
  const RefusingPort nobody;
  ::testing::internal::CaptureStderr();
  const HttpResponse refused = fetch(nobody.url("/link"));
  const HttpResponse ftp = fetch("ftp://127.0.0.1:" + std::to_string(nobody.port()) + "/link");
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
