/*
 * Checks which strings count as openable web URLs, and that the opener applies the same refusal
 * before acting. A table of URL and verdict pairs drives one parameterized test of isOpenableUrl.
 * A separate test passes refused strings to SystemUrlOpener and looks at both its callback and its
 * log.
 */
#include "platform/services/url_opener.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace qm {
namespace {

struct UrlCase {
  std::string url;
  bool openable;
};

// Names the case in test listings; long URLs are cut short there.
void PrintTo(const UrlCase& c, std::ostream* out) {
  // A 2048-byte URL is listed as its first 24 bytes followed by "...(2048 bytes)"; one of 48 bytes
  // or fewer is shown whole.
  const std::string shown =
      c.url.size() <= 48 ? c.url
                         : c.url.substr(0, 24) + "...(" + std::to_string(c.url.size()) + " bytes)";
  *out << ::testing::PrintToString(shown);
}

class IsOpenableUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(IsOpenableUrlTest, AcceptsOnlyAbsoluteWebUrlsWithAHost) {
  EXPECT_EQ(isOpenableUrl(GetParam().url), GetParam().openable) << "url: " << GetParam().url;
}

// The prefix is 13 bytes, so the path has 2035 and the whole URL is exactly 2048, the longest
// accepted. The table adds one more "p" to get the refused 2049.
const std::string kLongestPath(2048 - std::string("https://a.io/").size(), 'p');

// The case with an embedded NUL passes its length, 22, explicitly: built from the bare literal,
// the string would end at the NUL and become an acceptable URL.
INSTANTIATE_TEST_SUITE_P(
    Table, IsOpenableUrlTest,
    ::testing::Values(
        // Accepted.
        UrlCase{"https://example.org", true}, UrlCase{"http://example.org/", true},
        UrlCase{"HTTPS://Example.org/reward?id=7#top", true},
        UrlCase{"hTtP://127.0.0.1:8080/x", true}, UrlCase{"https://user@wallet.example/", true},
        UrlCase{"https://[::1]:443/claim", true}, UrlCase{"https://xn--bcher-kva.example/", true},
        UrlCase{"https://a.io/" + kLongestPath, true},
        // Too long by one byte.
        UrlCase{"https://a.io/" + kLongestPath + "p", false},
        // Not http(s).
        UrlCase{"", false}, UrlCase{"javascript:alert(1)", false},
        UrlCase{"file:///etc/passwd", false}, UrlCase{"ftp://example.org/", false},
        UrlCase{"mailto:someone@example.org", false}, UrlCase{"https:example.org", false},
        UrlCase{"//example.org/path", false}, UrlCase{"/reward", false},
        UrlCase{"example.org", false}, UrlCase{"httpsx://example.org", false},
        // No host.
        UrlCase{"https://", false}, UrlCase{"https:///path", false},
        UrlCase{"https://:443/", false}, UrlCase{"https://user@/x", false},
        UrlCase{"https://[]/", false}, UrlCase{"https://?q", false},
        UrlCase{"https://example.org:80x/", false},
        // Spaces and control characters, including a newline a service might append.
        UrlCase{"https://exa mple.org/", false}, UrlCase{" https://example.org/", false},
        UrlCase{"https://example.org/\n", false}, UrlCase{"https://example.org/\t", false},
        UrlCase{std::string("https://example.org/\0x", 22), false},
        UrlCase{"https://example.org/\x7f", false}),
    [](const auto& info) {
      // Test names must be unique and hold no punctuation, so the index is used and not the URL:
      // the first refused case is "Refused8".
      return (info.param.openable ? "Openable" : "Refused") + std::to_string(info.index);
    });

TEST(SystemUrlOpenerTest, RefusesWhatIsNotAnOpenableUrlWithoutAskingThePlatform) {
  SystemUrlOpener opener;
  for (const std::string url : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
    // Left empty so that a callback that never ran differs from one that reported false. It is
    // read right after open, so a refusal has to be reported before open returns.
    std::optional<bool> result;
    ::testing::internal::CaptureStderr();
    opener.open(url, [&](bool accepted) { result = accepted; });
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, std::optional<bool>(false)) << url;
    EXPECT_NE(log.find("refusing"), std::string::npos) << url;
  }
}

}  // namespace
}  // namespace qm
