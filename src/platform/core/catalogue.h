#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game's one way to say a text to the player, after gettext's conventions:
//
//   tr("Back")                          a text
//   trc("button", "Play")               a text whose English word means two things: the first
//                                       argument tells the translator which ("ctx\004msgid")
//   trn("{n} apple", "{n} apples", n)   a text that follows a count
//   N_("Back")                          marks a text in a static table; tr() it where it shows
//   fmt(tr("Day {day}"), {{"day", "3"}}) fills named places in a translated template
//
// The texts come from msgfmt's .mo files (mo_catalogue.h reads them), one per language, in
// <locale folder>/<lang>/LC_MESSAGES/quillmont.mo. English is the source language: it has no
// file, and a text a catalogue lacks reads in English. Everything here runs on the UI thread.

// A static table's text, left as it is; xgettext collects it for translation.
#define N_(text) text
// A static table's text with a context: the pair is kept as "context\004text".
#define NC_(context, text) context "\004" text

namespace qm {

class MoCatalogue;

// One lookup table of translations, read from a .mo file (or empty, for English).
class MoCatalogue {
 public:
  // Reads `path`; nullopt (with `error` said) when the file is missing or is not a .mo file.
  static std::optional<MoCatalogue> read(const std::filesystem::path& path, std::string* error);
  // Parses the bytes of a .mo file.
  static std::optional<MoCatalogue> parse(std::string_view bytes, std::string* error);

  // The translation of `key` ("msgid" or "ctx\004msgid"); nullptr when it has none (or an empty
  // one: a text not yet translated reads in the source language).
  const std::string* find(std::string_view key) const;
  // The plural form `n` takes: the index into a plural entry's translations.
  std::size_t pluralIndex(std::uint64_t n) const;
  // The translations of a plural entry, one per form; nullptr when it has none.
  const std::vector<std::string>* findPlural(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }
  // The header's Plural-Forms line ("nplurals=2; plural=(n != 1);"), empty when it has none.
  const std::string& pluralForms() const { return pluralForms_; }

 private:
  struct Entry {
    std::string key;
    std::vector<std::string> forms;
  };
  std::vector<Entry> entries_;  // sorted by key
  std::string pluralForms_;
  std::shared_ptr<const struct PluralRule> plural_;
};

// The languages the game can be switched to.
struct LanguageInfo {
  std::string_view code;  // "en", "de", "fr", "es", "pseudo"
  std::string_view name;  // in the language itself: "Deutsch"
};
// English, Deutsch, Français, Español: the languages the options offer, in that order.
const std::vector<LanguageInfo>& offeredLanguages();

// The language a "system" setting means: the first language named by QUILLMONT_LANGUAGE,
// LANGUAGE (a colon list), LC_ALL, LC_MESSAGES or LANG that the game has ("de_DE.UTF-8" -> "de",
// "pseudo" kept), else "en". `lookup` reads an environment variable (getenv by default).
std::string systemLanguage(const char* (*lookup)(const char*) = nullptr);

// Makes `code` ("en", "de", "pseudo", ...) the language every later tr() reads, loading its .mo
// from `localeDir` (the folder holding de/LC_MESSAGES/quillmont.mo). A language with no file
// there reads in English, with one line on stderr. Returns true when it changed anything.
bool setLanguage(std::string_view code, const std::filesystem::path& localeDir);
// The language in force ("en" at start).
const std::string& currentLanguage();
// Counts language changes, so a screen can tell its texts are out of date.
std::uint64_t languageGeneration();

// The translation of `msgid` in the language in force.
std::string tr(std::string_view msgid);
// The translation of `msgid` in `context`.
std::string trc(std::string_view context, std::string_view msgid);
// The translation of a text that follows the count `n`: `singular` or `plural` in English.
// Places are not filled: fmt(trn(...), {{"n", std::to_string(n)}}).
std::string trn(std::string_view singular, std::string_view plural, std::uint64_t n);
// A key N_ or NC_ marked: "ctx\004msgid" or "msgid".
std::string trKey(std::string_view key);

// `pattern` with each "{name}" replaced by its value; a place with no value stays as it is,
// "{{" and "}}" are a brace. Values are not searched for places.
std::string fmt(std::string_view pattern,
                std::initializer_list<std::pair<std::string_view, std::string>> values);

// The pseudo-language's form of an English text: its letters accented, about 40 % longer,
// within [brackets], with every "{place}" and "\n" kept as it is.
std::string pseudoText(std::string_view english);

}  // namespace qm
