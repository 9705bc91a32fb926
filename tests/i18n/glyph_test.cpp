// Every character a translation uses (each po/*.po's msgstr) and every letter the
// pseudo-language makes is drawn by both of the game's fonts.

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/core/utf8.h"
#include "platform/services/asset_paths.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The code points of UTF-8 `text` (valid UTF-8: the .po files are checked by msgfmt).
std::set<char32_t> codePointsOf(const std::string& text) {
  std::set<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1   ? c
                  : length == 2 ? (c & 0x1F)
                  : length == 3 ? (c & 0x0F)
                                : (c & 0x07);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.insert(cp);
    i += length;
  }
  return out;
}

// A C string literal's body ("a\"b\n" without its quotes) as the text it stands for.
std::string unescaped(const std::string& body) {
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 == body.size()) {
      out.push_back(body[i]);
      continue;
    }
    const char next = body[++i];
    out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next);
  }
  return out;
}

// Every msgstr text of a .po file (obsolete entries left out), joined.
std::string translatedTexts(const fs::path& po) {
  std::ifstream in(po);
  std::string line, out;
  bool inMsgstr = false;
  while (std::getline(in, line)) {
    if (line.starts_with("msgstr")) {
      inMsgstr = true;
      const std::size_t quote = line.find('"');
      if (quote != std::string::npos) line = line.substr(quote);
    } else if (!line.starts_with("\"")) {
      inMsgstr = false;
    }
    if (inMsgstr && line.size() >= 2 && line.front() == '"' && line.back() == '"')
      out += unescaped(line.substr(1, line.size() - 2));
  }
  return out;
}

std::string describe(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

class GlyphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* font : {"assets/fonts/Pixel.ttf", "assets/fonts/Destroy.otf"}) {
      TTF_Font* opened = TTF_OpenFont(assetPath(font).c_str(), 24);
      ASSERT_NE(opened, nullptr) << font << ": " << TTF_GetError();
      fonts_.push_back({font, opened});
    }
  }
  void TearDown() override {
    for (auto& [name, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
  }
  // Fails for each character of `text` a font lacks, naming `source`.
  void expectDrawn(const std::string& text, const std::string& source) {
    for (char32_t cp : codePointsOf(text)) {
      if (cp < 0x20) continue;  // line breaks and tabs are not drawn
      for (auto& [name, font] : fonts_) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
            << name << " has no glyph for " << describe(cp) << " used by " << source;
      }
    }
  }
  std::vector<std::pair<std::string, TTF_Font*>> fonts_;
};

TEST_F(GlyphTest, BothFontsDrawEveryCharacterOfEveryTranslation) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(QM_PO_DIR)) {
    if (entry.path().extension() != ".po") continue;
    ++files;
    expectDrawn(translatedTexts(entry.path()), entry.path().filename().string());
  }
  EXPECT_GT(files, 0) << "no translation in " << QM_PO_DIR;
  // The language names the options show, each in its own language.
  for (const LanguageInfo& language : offeredLanguages())
    expectDrawn(std::string(language.name), "the language names");
}

TEST_F(GlyphTest, BothFontsDrawThePseudoLanguage) {
  expectDrawn(pseudoText("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
              "the pseudo-language");
}

TEST_F(GlyphTest, AMissingGlyphIsSeen) {
  // A character no European translation needs, which neither font has: the test can fail.
  for (auto& [name, font] : fonts_) EXPECT_FALSE(TTF_GlyphIsProvided32(font, 0x10FFFD)) << name;
}

}  // namespace
}  // namespace qm
