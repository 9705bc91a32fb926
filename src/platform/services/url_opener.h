#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qm {

// True for what we are willing to hand to the system browser: an absolute http:// or https://
// URL (scheme in any case) of at most 2,048 bytes, with a non-empty host and no spaces or control
// characters. Everything else (javascript:, file:, relative, empty, too long) is false. Text from
// the network is checked with this before it is opened; it is not trimmed here.
bool isOpenableUrl(std::string_view url);

// Opens a URL in the system browser. Screens take it by reference, so tests hand in a fake.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Asks the platform to open `url`; `done` runs once on the UI thread, with whether the
  // platform accepted the request (not whether a browser really showed it).
  virtual void open(const std::string& url, std::function<void(bool)> done) = 0;
};

// The real opener, on SDL_OpenURL (xdg-open on Linux). It hands over only URLs that pass
// isOpenableUrl(); anything else is refused with one log line and done(false). SDL_OpenURL only
// starts the helper program and returns, so `done` runs before open() returns.
class SystemUrlOpener final : public UrlOpener {
 public:
  void open(const std::string& url, std::function<void(bool)> done) override;
};

}  // namespace qm
