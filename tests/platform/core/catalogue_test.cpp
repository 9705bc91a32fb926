/*
 * Checks text lookup, plural choice, place filling, the pseudo-language and the choice of system
 * language. The catalogue tests build .mo bytes in memory with moBytes, then either hand them to
 * MoCatalogue::parse or write them under a temporary locale folder for setLanguage to load. The
 * language in force is shared by the whole process: tr, trc and trn answer from whatever
 * setLanguage chose last. A test that changes it must therefore go back to English before it ends,
 * or later tests would read its texts.
 */
#include "platform/core/catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

// The bytes of a .mo file holding `entries` (original -> translation, NUL-separated parts as
// msgfmt writes them), sorted as msgfmt sorts them, without a hash table.
std::string moBytes(std::map<std::string, std::string> entries) {
  // Appends the value's four bytes in the machine's own byte order.
  const auto word = [](std::string& out, std::uint32_t value) {
    out.append(reinterpret_cast<const char*>(&value), 4);
  };
  const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
  // The head is seven words of four bytes, so the first table starts at 28. A table row is a
  // length and an offset, 8 bytes. With one entry the translations table starts at 36 and the
  // strings at 44.
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + count * 8;
  std::uint32_t data = translations + count * 8;
  std::string head, tables, strings;
  word(head, 0x950412deu);
  word(head, 0);
  word(head, count);
  word(head, originals);
  word(head, translations);
  word(head, 0);
  word(head, data);
  std::string originalTable, translationTable;
  for (const auto& [original, translation] : entries) {
    word(originalTable, static_cast<std::uint32_t>(original.size()));
    // The offset is taken before the text is appended, so it points at the text's first byte. The
    // length beside it leaves out the closing NUL but counts any NUL between singular and plural.
    word(originalTable, data + static_cast<std::uint32_t>(strings.size()));
    strings += original + '\0';
  }
  for (const auto& [original, translation] : entries) {
    word(translationTable, static_cast<std::uint32_t>(translation.size()));
    word(translationTable, data + static_cast<std::uint32_t>(strings.size()));
    strings += translation + '\0';
  }
  // The pieces must be joined in this order, since the offsets in the head and tables were
  // computed for it.
  return head + originalTable + translationTable + strings;
}

// The text that a .mo file keeps under the empty original. The plural expression goes in as given,
// so a test can also pass a malformed one.
std::string header(const std::string& pluralForms) {
  return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + pluralForms + "\n";
}

// A locale folder in a fresh temporary folder, with one catalogue per language given.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders; the
    // removal clears what an earlier run with the same id may have left.
    dir_ = std::filesystem::temp_directory_path() /
           ("quillmont-catalogue-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    setLanguage("en", dir_);
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& language, const std::map<std::string, std::string>& entries) {
    const std::filesystem::path folder = dir_ / language / "LC_MESSAGES";
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // setLanguage reads it.
    std::ofstream(folder / "quillmont.mo", std::ios::binary) << moBytes(entries);
  }
  std::filesystem::path dir_;
};

TEST_F(CatalogueTest, LooksUpTextsContextsAndPluralsOfTheLanguageInForce) {
  // The German literals are split after their hex escapes because a following "c" would be read as
  // one more hex digit. The explicit length 20 (9 + 1 + 10) keeps the NUL between singular and
  // plural, where a plain C string would stop.
  write("de", {{"", header("nplurals=2; plural=(n != 1);")},
               {"Back",
                "Zur\xc3\xbc"
                "ck"},
               {std::string("difficulty\004Real"), "Echt"},
               {std::string("{n} block\0{n} blocks", 20), std::string("{n} Block") + '\0' +
                                                              "{n} Bl\xc3\xb6"
                                                              "cke"},
               {"Not yet", ""}});
  write("fr", {{"", header("nplurals=2; plural=(n > 1);")},
               {std::string("{n} block\0{n} blocks", 20), std::string("{n} bloc\0{n} blocs", 18)}});

  EXPECT_EQ(tr("Back"), "Back") << "English before any language is set";
  ASSERT_TRUE(setLanguage("de", dir_));
  EXPECT_EQ(currentLanguage(), "de");
  EXPECT_EQ(tr("Back"),
            "Zur\xc3\xbc"
            "ck");
  EXPECT_EQ(trc("difficulty", "Real"), "Echt");
  EXPECT_EQ(tr("Real"), "Real") << "the context is part of the key";
  EXPECT_EQ(tr("Not yet"), "Not yet") << "an empty translation reads in English";
  EXPECT_EQ(tr("Unknown"), "Unknown");
  EXPECT_EQ(trn("{n} block", "{n} blocks", 1), "{n} Block");
  EXPECT_EQ(trn("{n} block", "{n} blocks", 0),
            "{n} Bl\xc3\xb6"
            "cke");
  EXPECT_EQ(trn("{n} block", "{n} blocks", 2),
            "{n} Bl\xc3\xb6"
            "cke");

  const std::uint64_t before = languageGeneration();
  ASSERT_TRUE(setLanguage("fr", dir_));
  EXPECT_EQ(languageGeneration(), before + 1);
  EXPECT_FALSE(setLanguage("fr", dir_)) << "the same language again changes nothing";
  EXPECT_EQ(trn("{n} block", "{n} blocks", 0), "{n} bloc") << "French counts 0 as one";
  EXPECT_EQ(trn("{n} block", "{n} blocks", 2), "{n} blocs");
  // The French file has no "Back", so a German text left over from the previous language would
  // show here.
  EXPECT_EQ(tr("Back"), "Back");

  ASSERT_TRUE(setLanguage("en", dir_));
  EXPECT_EQ(trn("{n} block", "{n} blocks", 0), "{n} blocks");
  EXPECT_EQ(trn("{n} block", "{n} blocks", 1), "{n} block");
}

TEST_F(CatalogueTest, ALanguageWithoutItsFileReadsInEnglish) {
  // True means the language changed, not that a file was found.
  ASSERT_TRUE(setLanguage("es", dir_));
  EXPECT_EQ(currentLanguage(), "es");
  EXPECT_EQ(tr("Back"), "Back");
  EXPECT_EQ(trn("{n} block", "{n} blocks", 3), "{n} blocks");
}

TEST(MoCatalogueTest, RefusesWhatIsNotAMoFile) {
  std::string error;
  EXPECT_FALSE(MoCatalogue::parse("", &error));
  // Forty bytes are more than the 28 of the head, so it is the content that is refused here, not
  // the length.
  EXPECT_FALSE(MoCatalogue::parse(std::string(40, 'x'), &error));
  EXPECT_EQ(error, "not a .mo file");
  std::string cut = moBytes({{"Back", "Retour"}});
  // The whole file is 56 bytes, with "Retour" at 49 to 54 and its NUL at 55. Cut to 52, the table
  // still promises six letters but only three remain.
  cut.resize(cut.size() - 4);
  EXPECT_FALSE(MoCatalogue::parse(cut, &error)) << "a text past the end";
  EXPECT_FALSE(MoCatalogue::parse(moBytes({{"", header("nplurals=2; plural=n !! 1;")}}), &error));
}

TEST(MoCatalogueTest, PluralFormsFollowTheHeadersExpression) {
  struct Case {
    const char* forms;
    std::vector<std::pair<std::uint64_t, std::size_t>> counts;  // n -> form
  };
  // In the Polish rule 12 ends in 2, but 12%100 is neither below 10 nor at least 20, so it takes
  // form 2, while 22 takes form 1. In the Arabic rule 103%100 is 3, giving form 3, and 100%100 is
  // 0, which falls through to form 5.
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {"nplurals=1; plural=0;", {{0, 0}, {7, 0}}},
      // Polish: one, a few (2-4 but not 12-14), many.
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {0, 2}}},
      // Arabic's six forms.
      {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
       "n%100>=11 ? 4 : 5;",
       {{0, 0}, {1, 1}, {2, 2}, {5, 3}, {11, 4}, {100, 5}, {103, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forms);
    std::string error;
    const std::optional<MoCatalogue> catalogue =
        MoCatalogue::parse(moBytes({{"", header(c.forms)}}), &error);
    // Stops the test before an empty optional would be dereferenced below.
    ASSERT_TRUE(catalogue) << error;
    for (const auto& [n, form] : c.counts) EXPECT_EQ(catalogue->pluralIndex(n), form) << "n=" << n;
  }
}

TEST(FormatTest, FillsNamedPlacesWhereverTheTemplatePutsThem) {
  EXPECT_EQ(fmt("Day {day}", {{"day", "3"}}), "Day 3");
  EXPECT_EQ(fmt("{b} then {a}, {b}", {{"a", "1"}, {"b", "2"}}), "2 then 1, 2");
  EXPECT_EQ(fmt("{unknown} stays", {{"day", "3"}}), "{unknown} stays");
  EXPECT_EQ(fmt("{{day}} is a brace", {{"day", "3"}}), "{day} is a brace");
  EXPECT_EQ(fmt("{name}", {{"name", "{day}"}}), "{day}") << "values are not searched";
  EXPECT_EQ(fmt("open {", {{"day", "3"}}), "open {");
}

// The number of code points of UTF-8 text.
std::size_t codePoints(const std::string& text) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes c3 bc count once.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(PseudoTest, LongerAccentedBracketedWithPlacesKept) {
  const std::string english = "Today's walk will be lost on day {day}, with savings of {savings}.";
  const std::string pseudo = pseudoText(english);
  EXPECT_EQ(pseudo.front(), '[');
  EXPECT_EQ(pseudo.back(), ']');
  EXPECT_NE(pseudo.find("{day}"), std::string::npos);
  EXPECT_NE(pseudo.find("{savings}"), std::string::npos);
  // Lengths are compared in code points because accented letters take several bytes. The English
  // has 66, so the result must have 85 to 105, brackets included.
  EXPECT_GE(codePoints(pseudo), codePoints(english) * 13 / 10);
  EXPECT_LE(codePoints(pseudo), codePoints(english) * 16 / 10);
  EXPECT_EQ(pseudo.find("Today"), std::string::npos) << "its letters are accented";
  EXPECT_EQ(fmt(pseudo, {{"day", "3"}}).find("{day}"), std::string::npos);
  EXPECT_NE(pseudoText("one\ntwo").find('\n'), std::string::npos) << "line breaks stay";

  ASSERT_TRUE(setLanguage("pseudo", "/nonexistent"));
  EXPECT_EQ(tr("Back"), pseudoText("Back"));
  EXPECT_EQ(trc("difficulty", "Real"), pseudoText("Real"));
  EXPECT_EQ(trn("{n} block", "{n} blocks", 2), pseudoText("{n} blocks"));
  // There is no fixture to restore English here, so the test does it itself.
  setLanguage("en", "/nonexistent");
}

TEST(SystemLanguageTest, TheFirstVariableThatNamesALanguageTheGameHas) {
  // Static, so that the lookup below can use it without a capture; only a lambda without captures
  // converts to a plain function pointer.
  static std::map<std::string, std::string> env;
  const auto lookup = [](const char* name) -> const char* {
    auto it = env.find(name);
    // An unset variable gives null, as getenv does. The pointer otherwise refers into env and
    // holds until the next case replaces it.
    return it == env.end() ? nullptr : it->second.c_str();
  };
  struct Case {
    std::map<std::string, std::string> variables;
    const char* language;
  };
  // LC_MESSAGES goes before LANG, and LC_ALL set to "C" settles on English despite a German LANG.
  // LANGUAGE is a list: "pt:fr:de" passes over pt and gives fr, and "pt_BR" alone leaves the
  // choice to LANG.
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      {{{"LANGUAGE", "pt:fr:de"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
      {{{"LANGUAGE", "pt_BR"}, {"LANG", "es_ES"}}, "es"},
      {{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, "de"},
      {{{"QUILLMONT_LANGUAGE", "pseudo"}, {"LANGUAGE", "de"}}, "pseudo"},
  };
  for (const Case& c : cases) {
    env = c.variables;
    std::string named;
    for (const auto& [k, v] : c.variables) named += k + "=" + v + " ";
    // The unary plus turns the lambda into a function pointer.
    EXPECT_EQ(systemLanguage(+lookup), c.language) << named;
  }
}

}  // namespace
}  // namespace qm
