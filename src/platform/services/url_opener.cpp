/*
 * Checks a link's text and, if it passes, hands it to the system browser. isOpenableUrl() tests
 * length and bytes, then the scheme, and gives hasHost() what lies between the scheme and the
 * path. open() runs this check before SDL sees the link, and reports the outcome through done.
 */
#include "platform/services/url_opener.h"

#include <SDL.h>

#include <cassert>
#include <cctype>
#include <cstdio>

static_assert(SDL_VERSION_ATLEAST(2, 0, 14), "SDL_OpenURL needs SDL 2.0.14 or later");

namespace qm {

namespace {

constexpr std::size_t kMaxUrlBytes = 2048;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only text is lowered, so prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The host of an authority "user@host:port": non-empty, a bracketed IPv6 literal or a name, and
// a port of digits only if one is given.
bool hasHost(std::string_view authority) {
  // The last @ ends the user part: "a@b@host" leaves "host".
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::string_view rest;
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    rest = authority.substr(close + 1);
  } else {
    const auto colon = authority.find(':');
    if (colon == 0 || authority.empty()) return false;
    // rest keeps the colon: "host:80" gives ":80", and "host:" passes with no digits after it.
    rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
  }
  if (rest.empty()) return true;
  if (rest.front() != ':') return false;
  rest.remove_prefix(1);
  for (char c : rest) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlBytes) return false;
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative without the cast and be refused
    // as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;  // spaces and control characters
  }
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  return hasHost(rest.substr(0, rest.find_first_of("/?#")));
}

void SystemUrlOpener::open(const std::string& url, std::function<void(bool)> done) {
  assert(done && "open needs a completion callback");
  if (!isOpenableUrl(url)) {
    std::fprintf(stderr, "quillmont: refusing to open a link that is not an http(s) URL\n");
    done(false);
    return;
  }
  const bool accepted = SDL_OpenURL(url.c_str()) == 0;
  if (!accepted) {
    std::fprintf(stderr, "quillmont: cannot open %s: %s\n", url.c_str(), SDL_GetError());
  }
  done(accepted);
}

}  // namespace qm
