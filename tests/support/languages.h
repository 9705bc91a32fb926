#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/services/asset_paths.h"

namespace qm {

// The languages a test of behaviour also runs in: English, German and the pseudo-language (every
// text longer and marked), so that a test finding a widget by its English words fails there.
inline std::vector<std::string> testLanguages() {
  return {"en", "de", "pseudo"};
}

// Makes `code` the language of the texts for as long as it lives, English again after.
class LanguageScope {
 public:
  explicit LanguageScope(const std::string& code) {
    setLanguage(code, localeDirectory());
    if (code != "en") {
      EXPECT_NE(tr("Back"), "Back") << "the texts of " << code << " are not found";
    }
  }
  ~LanguageScope() { setLanguage("en", localeDirectory()); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
};

// A test fixture `Base` run once per test language (INSTANTIATE_IN_EACH_LANGUAGE); the language
// is in force from before the base's SetUp to after its TearDown. Set the fixture up in `Base`:
// SetUp and TearDown are final here, so that none can leave the language out.
template <class Base>
class InEachLanguage : public Base, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() final {
    language_.emplace(GetParam());
    Base::SetUp();
  }
  void TearDown() final {
    Base::TearDown();
    language_.reset();
  }

 private:
  std::optional<LanguageScope> language_;
};

}  // namespace qm

// Runs the TEST_Ps of `Fixture` in each test language, named after it (…/en, …/de, …/pseudo).
#define INSTANTIATE_IN_EACH_LANGUAGE(Fixture)                         \
  INSTANTIATE_TEST_SUITE_P(                                           \
      Languages, Fixture, ::testing::ValuesIn(::qm::testLanguages()), \
      [](const ::testing::TestParamInfo<std::string>& info) { return info.param; })
