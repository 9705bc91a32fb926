#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qm {

namespace test_http {

// 127.0.0.1 at `port` (0: any free port, picked at bind()).
inline sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// The port a bound socket got.
inline int portOf(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

inline std::string url(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace test_http

// A tiny HTTP server on 127.0.0.1, on a port the kernel picks, for code that asks the network.
// The test decides what each path answers (anything unknown is a 404). It serves connections one
// after another, at most kMaxConnections, and records the request lines it read.
class TestHttpServer {
 public:
  // Returns the whole response text (status line, headers and body) for a request path.
  using Handler = std::function<std::string(const std::string& path)>;

  TestHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(listener_, 0) << std::strerror(errno);
    sockaddr_in address = test_http::loopback(0);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 8), 0);
    port_ = test_http::portOf(listener_);
    thread_ = std::thread([this] { serve(); });
  }

  ~TestHttpServer() {
    release();
    // Wakes the blocked accept() on Linux, which then fails and ends the loop.
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // `path` answers with `status` ("200 OK") and `body`, with a Content-Length, from now on.
  void answer(const std::string& path, const std::string& status, const std::string& body) {
    answerRaw(path, response(status, body));
  }

  // `path` answers with exactly `fullResponse` from now on, for redirects and answers whose end
  // is the closed connection.
  void answerRaw(const std::string& path, std::string fullResponse) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(fullResponse);
  }

  // Every path that starts with `prefix` (and has no answer of its own) is answered by `handler`,
  // so one route can read a number from the path. The first matching prefix wins.
  void answerPrefix(std::string prefix, Handler handler) {
    std::lock_guard lock(mutex_);
    prefixes_.emplace_back(std::move(prefix), std::move(handler));
  }

  // The response text answer() sends, for handlers that want the same shape.
  static std::string response(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

  // Requests are read and recorded, but answered only after release() (or after 10 s).
  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    released_.notify_all();
  }

  std::string url(const std::string& path) const { return test_http::url(port_, path); }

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
      reply(connection);
      ::close(connection);
    }
  }

  void reply(int connection) {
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
    const auto first = line.find(' '), last = line.rfind(' ');
    const std::string path = first < last ? line.substr(first + 1, last - first - 1) : "";
    std::optional<std::string> fixed;
    Handler handler;
    {
      std::unique_lock lock(mutex_);
      requestLines_.push_back(line);
      if (const auto it = answers_.find(path); it != answers_.end()) {
        fixed = it->second;
      } else {
        for (const auto& [prefix, h] : prefixes_) {
          if (path.starts_with(prefix)) {
            handler = h;
            break;
          }
        }
      }
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return !held_; });
    }
    // The handler runs unlocked, so it may ask the server for its url().
    sendAll(connection, fixed     ? *fixed
                        : handler ? handler(path)
                                  : response("404 Not Found", "unknown path"));
  }

  static void sendAll(int connection, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      // MSG_NOSIGNAL: a client that stops reading early must not end the test with SIGPIPE.
      const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::map<std::string, std::string> answers_;
  std::vector<std::pair<std::string, Handler>> prefixes_;
  std::vector<std::string> requestLines_;
};

// A server on 127.0.0.1 that takes a connection and reads the request, then answers it at the
// pace given: never, or one byte of a complete "200 OK" answer a second. Requests that stall like
// this are what the client's timeouts are for. It serves one connection after another until it
// is destroyed, which ends any answer at once.
class StallingServer {
 public:
  enum class Pace { never, byteASecond };

  explicit StallingServer(Pace pace, std::string body = "https://example.org/reward")
      : pace_(pace), answer_(TestHttpServer::response("200 OK", body)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(listener_, 0) << std::strerror(errno);
    sockaddr_in address = test_http::loopback(0);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 8), 0);
    port_ = test_http::portOf(listener_);
    thread_ = std::thread([this] { serve(); });
  }

  ~StallingServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopped_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);  // wakes a blocked accept()
    thread_.join();
    ::close(listener_);
  }

  StallingServer(const StallingServer&) = delete;
  StallingServer& operator=(const StallingServer&) = delete;

  std::string url(const std::string& path) const { return test_http::url(port_, path); }
  // Requests read so far.
  int requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Bytes of answers sent so far.
  std::size_t bytesSent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  void serve() {
    for (;;) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      stall(connection);
      ::close(connection);
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
  }

  void stall(int connection) {
    timeval timeout{10, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16 * 1024) {
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    std::unique_lock lock(mutex_);
    ++requests_;
    if (pace_ == Pace::never) {
      stopped_.wait(lock, [this] { return stopping_; });
      return;
    }
    for (char c : answer_) {
      if (::send(connection, &c, 1, MSG_NOSIGNAL) != 1) return;  // the client gave up
      ++sent_;
      if (stopped_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) return;
    }
  }

  Pace pace_;
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  int requests_ = 0;
  std::size_t sent_ = 0;
};

// A port on 127.0.0.1 that refuses connections: bound (so nobody else takes it) but not listening.
class RefusingPort {
 public:
  RefusingPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = test_http::loopback(0);
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    port_ = test_http::portOf(socket_);
  }
  ~RefusingPort() { ::close(socket_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const { return test_http::url(port_, path); }

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace qm
