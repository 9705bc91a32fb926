/*
 * Reads gettext .mo files and picks the text to show for a message. MoCatalogue::read loads the
 * bytes, parse checks them, builds the plural rule and sorts the entries, and find and findPlural
 * search those. setLanguage replaces the one shared Current state, which tr, trc and trn consult
 * on every call, falling back to the English text when a translation is absent. Nothing locks that
 * state, so lookups and language changes must not overlap on different threads. fmt works on its
 * own and fills in values after a text has been looked up.
 */
#include "platform/core/catalogue.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qm {

// A Plural-Forms expression ("n==1 ? 0 : n%10>=2 && n%10<=4 ? 1 : 2"), parsed once into a tree
// and evaluated for each count. The grammar is C's, as gettext's: ?:, ||, &&, == !=, < > <= >=,
// + -, * / %, unary !, parentheses, n and whole numbers.
struct PluralRule {
  // The kind fixes how many parts a node has: none for number and n, one for negate, two for
  // binary, three for choose. eval indexes them unchecked, so the parser must only hand out
  // complete nodes.
  enum class Op { number, n, negate, binary, choose };
  Op op = Op::number;
  std::uint64_t value = 0;
  std::string binary;  // the operator of a binary node
  std::vector<std::shared_ptr<PluralRule>> parts;

  // Works in unsigned 64-bit numbers throughout; comparisons and logic give 1 or 0, as in C.
  std::uint64_t eval(std::uint64_t n) const {
    switch (op) {
      case Op::number:
        return value;
      case Op::n:
        return n;
      case Op::negate:
        return parts[0]->eval(n) == 0 ? 1 : 0;
      case Op::choose:
        // Only the chosen branch is evaluated.
        return parts[0]->eval(n) != 0 ? parts[1]->eval(n) : parts[2]->eval(n);
      case Op::binary:
        break;
    }
    // The left side comes first, and || and && may return before the right side is evaluated, as
    // in C.
    std::uint64_t a = parts[0]->eval(n);
    if (binary == "||") return (a != 0 || parts[1]->eval(n) != 0) ? 1 : 0;
    if (binary == "&&") return (a != 0 && parts[1]->eval(n) != 0) ? 1 : 0;
    std::uint64_t b = parts[1]->eval(n);
    if (binary == "==") return a == b;
    if (binary == "!=") return a != b;
    if (binary == "<") return a < b;
    if (binary == ">") return a > b;
    if (binary == "<=") return a <= b;
    if (binary == ">=") return a >= b;
    if (binary == "+") return a + b;
    // Unsigned, so 0 - 1 wraps to the largest 64-bit value instead of going negative.
    if (binary == "-") return a - b;
    if (binary == "*") return a * b;
    // The expression comes from a file and may divide by zero, which is undefined in C++; here it
    // gives 0, and so does the remainder.
    if (binary == "/") return b == 0 ? 0 : a / b;
    if (binary == "%") return b == 0 ? 0 : a % b;
    return 0;
  }
};

namespace {

using RulePtr = std::shared_ptr<PluralRule>;

// A recursive descent parser with one method per kind of grammar rule. A null result means a
// syntax error and is passed up until parseAll returns it. The text is only viewed, so it must
// outlive the parser; the finished tree holds its own copies.
class RuleParser {
 public:
  explicit RuleParser(std::string_view text) : text_(text) {}

  RulePtr parseAll() {
    RulePtr rule = ternary();
    skipSpace();
    // Text left over is an error too: "n != 1 x" parses up to the x and is then refused.
    if (!rule || pos_ != text_.size()) return nullptr;
    return rule;
  }

 private:
  void skipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // A mismatch consumes nothing but spaces, so callers can try one token after another from the
  // same place.
  bool take(std::string_view token) {
    skipSpace();
    if (text_.substr(pos_, token.size()) != token) return false;
    // "<" must not take the start of "<=", nor "!" of "!=".
    if (token.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!" || token == "="))
      return false;
    pos_ += token.size();
    return true;
  }
  static RulePtr node(std::string op, RulePtr a, RulePtr b) {
    // Refusing a missing operand here lets level pass on a failed side without checking it first.
    if (!a || !b) return nullptr;
    auto rule = std::make_shared<PluralRule>();
    rule->op = PluralRule::Op::binary;
    rule->binary = std::move(op);
    rule->parts = {std::move(a), std::move(b)};
    return rule;
  }
  RulePtr ternary() {
    // Without a "?" this is just the binary expression. Both branches call ternary again, so "a ?
    // 0 : b ? 1 : 2" groups as a ? 0 : (b ? 1 : 2).
    RulePtr condition = level(0);
    if (!condition || !take("?")) return condition;
    RulePtr yes = ternary();
    if (!take(":")) return nullptr;
    RulePtr no = ternary();
    if (!yes || !no) return nullptr;
    auto rule = std::make_shared<PluralRule>();
    rule->op = PluralRule::Op::choose;
    rule->parts = {condition, yes, no};
    return rule;
  }
  // Binary levels from the loosest: ||, &&, equality, order, sums, products.
  RulePtr level(int depth) {
    // The index is the depth, and a deeper level binds tighter: in "n%10==1" the % is taken at
    // depth 5, inside the left operand of the == at depth 2.
    static const std::array<std::vector<std::string_view>, 6> levels = {{
        {"||"},
        {"&&"},
        {"==", "!="},
        {"<=", ">=", "<", ">"},
        {"+", "-"},
        {"*", "/", "%"},
    }};
    if (depth == static_cast<int>(levels.size())) return unary();
    // The loop folds each further operator onto what is already there, so operators of one level
    // group from the left: "n - 2 - 1" becomes (n - 2) - 1.
    RulePtr left = level(depth + 1);
    for (;;) {
      bool found = false;
      for (std::string_view op : levels[static_cast<std::size_t>(depth)]) {
        if (take(op)) {
          left = node(std::string(op), left, level(depth + 1));
          found = true;
          break;
        }
      }
      // Ends when no operator of this level follows or when an operand failed to parse.
      if (!found || !left) return left;
    }
  }
  RulePtr unary() {
    // Binds tighter than every binary operator, so "!n == 0" means (!n) == 0. The recursion
    // accepts "!!n".
    if (take("!")) {
      RulePtr inner = unary();
      if (!inner) return nullptr;
      auto rule = std::make_shared<PluralRule>();
      rule->op = PluralRule::Op::negate;
      rule->parts = {inner};
      return rule;
    }
    if (take("(")) {
      // Starting again from the loosest rule lets parentheses hold a whole ?: expression.
      RulePtr inner = ternary();
      if (!take(")")) return nullptr;
      return inner;
    }
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == 'n') {
      // Takes one letter only; in "nn" the second is left over and parseAll refuses the text.
      ++pos_;
      auto rule = std::make_shared<PluralRule>();
      rule->op = PluralRule::Op::n;
      return rule;
    }
    if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // A new node is a number by default, so op needs no setting. Too many digits wrap around in
      // 64 bits.
      auto rule = std::make_shared<PluralRule>();
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
        rule->value = rule->value * 10 + static_cast<std::uint64_t>(text_[pos_++] - '0');
      return rule;
    }
    return nullptr;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// English's rule, and every catalogue's whose header has none.
RulePtr germanicRule() {
  // Parsed once, on first use. It gives form 0 for a count of 1 and form 1 for any other, 0
  // included.
  static const RulePtr rule = RuleParser("n != 1").parseAll();
  return rule;
}

// The caller must make sure that four bytes exist at this place. memcpy is used because the place
// need not be aligned for a 32-bit read.
std::uint32_t readWord(std::string_view bytes, std::size_t at, bool swap) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, 4);
  if (swap) word = __builtin_bswap32(word);
  return word;
}

// The value of `field` ("Plural-Forms") in a .mo header, without its end of line.
std::string headerField(std::string_view header, std::string_view field) {
  std::size_t at = 0;
  // Goes line by line, so the name counts only at the start of a line and with a colon right after
  // it. The length test must come first, since it keeps the look at the colon inside the line.
  while (at < header.size()) {
    std::size_t end = header.find('\n', at);
    if (end == std::string_view::npos) end = header.size();
    std::string_view line = header.substr(at, end - at);
    if (line.size() > field.size() && line.substr(0, field.size()) == field &&
        line[field.size()] == ':') {
      std::string_view value = line.substr(field.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    at = end + 1;
  }
  return {};
}

// The "plural=..." expression of a Plural-Forms value, without its closing ";".
std::string pluralExpression(std::string_view forms) {
  // "nplurals=" does not match, because an s stands before its equals sign. From "nplurals=2;
  // plural=(n != 1);" this returns "(n != 1)"; without a semicolon the rest of the line is taken.
  std::size_t at = forms.find("plural=");
  if (at == std::string_view::npos) return {};
  std::string_view rest = forms.substr(at + 7);
  std::size_t end = rest.find(';');
  return std::string(rest.substr(0, end));
}

}  // namespace

std::optional<MoCatalogue> MoCatalogue::read(const std::filesystem::path& path,
                                             std::string* error) {
  // Binary mode keeps the bytes as they are, since line end conversion would shift the offsets in
  // the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string content = bytes.str();
  // parse copies the texts it keeps, so content may go when this function ends.
  std::optional<MoCatalogue> catalogue = parse(content, error);
  if (!catalogue && error) *error = path.string() + ": " + *error;
  return catalogue;
}

std::optional<MoCatalogue> MoCatalogue::parse(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<MoCatalogue> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The header: magic, revision, count, where the original texts' table starts, where the
  // translations' table starts (each table a run of (length, offset) pairs), then a hash table
  // this reader does not need: the texts are sorted, so a binary search finds them.
  if (bytes.size() < 28) return fail("too short for a .mo file");
  bool swap = false;
  // Read unswapped first: if the number appears with its bytes reversed, the file was written in
  // the other byte order and every later word is swapped.
  std::uint32_t magic = readWord(bytes, 0, false);
  if (magic == 0xde120495u) {
    swap = true;
  } else if (magic != 0x950412deu) {
    return fail("not a .mo file");
  }
  std::uint32_t revision = readWord(bytes, 4, swap);
  // The major revision is the upper 16 bits; 0 and 1 are accepted with any minor one.
  if ((revision >> 16) > 1) return fail("a .mo revision this game cannot read");
  // Held in 64 bits so the sums below cannot overflow: in 32 bits a count of 0x20000000 times 8
  // would wrap to 0 and pass the size check.
  std::uint64_t count = readWord(bytes, 8, swap);
  std::uint64_t originals = readWord(bytes, 12, swap);
  std::uint64_t translations = readWord(bytes, 16, swap);
  if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size())
    return fail("tables past the end of the file");

  // The pair itself lies inside the file by the check above; the text it points to is checked
  // here, again in 64 bits.
  auto stringAt = [&](std::uint64_t table, std::uint64_t index, std::string_view* out) -> bool {
    std::uint64_t length = readWord(bytes, table + index * 8, swap);
    std::uint64_t offset = readWord(bytes, table + index * 8 + 4, swap);
    if (offset + length > bytes.size()) return false;
    *out = bytes.substr(offset, length);
    return true;
  };

  MoCatalogue catalogue;
  catalogue.plural_ = germanicRule();
  // The table check has already limited count to what fits in the file, so a wild number cannot
  // ask for huge memory.
  catalogue.entries_.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string_view original;
    std::string_view translation;
    if (!stringAt(originals, i, &original) || !stringAt(translations, i, &translation))
      return fail("a text past the end of the file");
    // The translation of the empty text is the file's header. It is not stored as an entry, so
    // looking up an empty text finds nothing.
    if (original.empty()) {
      catalogue.pluralForms_ = headerField(translation, "Plural-Forms");
      std::string expression = pluralExpression(catalogue.pluralForms_);
      if (!expression.empty()) {
        RulePtr rule = RuleParser(expression).parseAll();
        // An unreadable rule rejects the whole catalogue, while a header without one keeps the
        // default set above.
        if (!rule) return fail("a Plural-Forms line this game cannot read");
        catalogue.plural_ = rule;
      }
      continue;
    }
    // A plural entry keeps its English plural after a NUL, and its forms NUL-separated.
    Entry entry;
    // An original of "apple", NUL, "apples" is filed under "apple" alone, which is why trn looks
    // up the singular.
    entry.key = std::string(original.substr(0, original.find('\0')));
    std::size_t at = 0;
    // The <= lets an empty translation still yield one empty form, so every entry has at least
    // one.
    while (at <= translation.size()) {
      std::size_t end = translation.find('\0', at);
      if (end == std::string_view::npos) end = translation.size();
      entry.forms.emplace_back(translation.substr(at, end - at));
      at = end + 1;
    }
    catalogue.entries_.push_back(std::move(entry));
  }
  // Lookups depend on this order. Sorting here spares them from trusting the file's own, and
  // findPlural must compare keys the same way.
  std::sort(catalogue.entries_.begin(), catalogue.entries_.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return catalogue;
}

// Returns a pointer into the catalogue, good only while that catalogue lives; callers that keep a
// text copy it.
const std::vector<std::string>* MoCatalogue::findPlural(std::string_view key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& e, std::string_view k) { return e.key < k; });
  // lower_bound stops at the first key that is not smaller, which may be a different one, so
  // equality is checked.
  if (it == entries_.end() || it->key != key) return nullptr;
  return &it->forms;
}

const std::string* MoCatalogue::find(std::string_view key) const {
  const std::vector<std::string>* forms = findPlural(key);
  // An empty first form means not translated and is reported like a key that is absent.
  if (!forms || forms->empty() || forms->front().empty()) return nullptr;
  return &forms->front();
}

std::size_t MoCatalogue::pluralIndex(std::uint64_t n) const {
  // The rule can give a number beyond the forms an entry has, so the caller must check the index.
  return static_cast<std::size_t>((plural_ ? plural_ : germanicRule())->eval(n));
}

// ---------------------------------------------------------------------------------------------

namespace {

// The language in use and its texts. The generation goes up by one with each change, so holders of
// ready-made texts can compare numbers to see that theirs are old.
struct Current {
  std::string code = "en";
  std::optional<MoCatalogue> catalogue;
  std::uint64_t generation = 0;
};

Current& current() {
  // Made on first use, so it is ready even for code that runs while other globals are being set
  // up.
  static Current state;
  return state;
}

bool isPseudo() {
  return current().code == "pseudo";
}

}  // namespace

const std::vector<LanguageInfo>& offeredLanguages() {
  // The French name is split in two because a hex escape swallows all hex digits after it, and the
  // a of "ais" is one.
  static const std::vector<LanguageInfo> languages = {
      {"en", "English"},
      {"de", "Deutsch"},
      {"fr",
       "Fran\xc3\xa7"
       "ais"},
      {"es", "Espa\xc3\xb1ol"},
  };
  return languages;
}

namespace {

// "de_DE.UTF-8" -> "de" when the game has it; "pseudo" as it is; else empty.
std::string knownLanguage(std::string_view name) {
  if (name == "pseudo") return "pseudo";
  // Region, encoding and modifier are cut off, so "fr_CA" is served by "fr".
  std::size_t end = name.find_first_of("_.@");
  std::string_view code = name.substr(0, end);
  for (const LanguageInfo& language : offeredLanguages())
    if (language.code == code) return std::string(code);
  return {};
}

}  // namespace

// Tests or other callers can pass their own lookup; with null the process environment is read.
std::string systemLanguage(const char* (*lookup)(const char*)) {
  auto get = [&](const char* name) -> std::string_view {
    const char* value = lookup ? lookup(name) : std::getenv(name);
    // An unset variable and an empty one look the same from here on.
    return value ? std::string_view(value) : std::string_view();
  };
  // LANGUAGE is a list by preference; the others name one locale. "C" and "POSIX" say nothing
  // of a language and are passed over, as gettext passes over LANGUAGE under them.
  for (const char* variable : {"QUILLMONT_LANGUAGE", "LANGUAGE"}) {
    std::string_view list = get(variable);
    // Unknown names are skipped: "xx:de:fr" gives "de". If none is known, the next variable gets
    // its turn.
    while (!list.empty()) {
      std::size_t colon = list.find(':');
      std::string found = knownLanguage(list.substr(0, colon));
      if (!found.empty()) return found;
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string_view value = get(variable);
    if (value.empty()) continue;
    // With LC_ALL set to "C" and LANG to "de_DE" the result is English, because LANG is never
    // reached.
    std::string found = knownLanguage(value);
    if (!found.empty()) return found;
    // The first locale variable that is set decides, as setlocale's order has it.
    break;
  }
  return "en";
}

// The return value tells whether the code changed, not whether texts were found. After a failed
// load the new code stays, so asking for it again returns false without another try.
bool setLanguage(std::string_view code, const std::filesystem::path& localeDir) {
  Current& state = current();
  if (state.code == code) return false;
  state.code = std::string(code);
  // Dropped before loading, so a failure shows English and not the previous language.
  state.catalogue.reset();
  if (code != "en" && code != "pseudo") {
    std::string error;
    state.catalogue =
        MoCatalogue::read(localeDir / state.code / "LC_MESSAGES" / "quillmont.mo", &error);
    if (!state.catalogue)
      std::fprintf(stderr, "quillmont: no texts for language %s (%s); showing English\n",
                   state.code.c_str(), error.c_str());
  }
  ++state.generation;
  return true;
}

const std::string& currentLanguage() {
  return current().code;
}

std::uint64_t languageGeneration() {
  return current().generation;
}

std::string trKey(std::string_view key) {
  const Current& state = current();
  // A key may carry a context before the \004 byte. The catalogue is searched with the whole key,
  // but "menu\004Load" falls back to "Load" alone.
  std::string_view english =
      key.substr(key.find('\004') == std::string_view::npos ? 0 : key.find('\004') + 1);
  if (isPseudo()) return pseudoText(english);
  if (state.catalogue) {
    if (const std::string* found = state.catalogue->find(key)) return *found;
  }
  return std::string(english);
}

std::string tr(std::string_view msgid) {
  return trKey(msgid);
}

// Joins the two with the \004 byte that gettext puts between context and text in a .mo file, so
// the key matches the stored one.
std::string trc(std::string_view context, std::string_view msgid) {
  std::string key;
  key.reserve(context.size() + 1 + msgid.size());
  key.append(context).push_back('\004');
  key.append(msgid);
  return trKey(key);
}

std::string trn(std::string_view singular, std::string_view plural, std::uint64_t n) {
  const Current& state = current();
  // The English choice is made apart from the catalogue's rule, so a count of 0 takes the plural.
  std::string_view english = n == 1 ? singular : plural;
  if (isPseudo()) return pseudoText(english);
  if (state.catalogue) {
    if (const std::vector<std::string>* forms = state.catalogue->findPlural(singular)) {
      std::size_t index = state.catalogue->pluralIndex(n);
      // A form that is out of range or empty falls through to English.
      if (index < forms->size() && !(*forms)[index].empty()) return (*forms)[index];
    }
  }
  return std::string(english);
}

// One pass from left to right; inserted values are not scanned again, so braces inside them stay.
// With n as 5, "{{{n}}}" becomes "{5}".
std::string fmt(std::string_view pattern,
                std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out.push_back('}');
      i += 2;
      continue;
    }
    if (c == '{') {
      std::size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view name = pattern.substr(i + 1, close - i - 1);
        bool replaced = false;
        // The first pair with the name wins. An unknown name leaves its opening brace as plain
        // text and the scan goes on behind it.
        for (const auto& [key, value] : values) {
          if (key == name) {
            out += value;
            replaced = true;
            break;
          }
        }
        if (replaced) {
          i = close + 1;
          continue;
        }
      }
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

std::string pseudoText(std::string_view english) {
  // Vowels and a few consonants take the accents of Latin-1, the letters every European
  // translation of the game needs and both fonts draw.
  static const std::array<const char*, 26> lower = {
      "\xc3\xa5", "b", "\xc3\xa7", "\xc3\xb0", "\xc3\xa9", "f",        "g",        "h", "\xc3\xae",
      "j",        "k", "l",        "m",        "\xc3\xb1", "\xc3\xb6", "\xc3\xbe", "q", "r",
      "s",        "t", "\xc3\xbc", "v",        "w",        "x",        "\xc3\xbd", "z"};
  static const std::array<const char*, 26> upper = {
      "\xc3\x85", "B", "\xc3\x87", "\xc3\x90", "\xc3\x89", "F",        "G",        "H", "\xc3\x8e",
      "J",        "K", "L",        "M",        "\xc3\x91", "\xc3\x96", "\xc3\x9e", "Q", "R",
      "S",        "T", "\xc3\x9c", "V",        "W",        "X",        "\xc3\x9d", "Z"};
  // The brackets mark both ends, so a text that is cut off on screen can be seen.
  std::string out = "[";
  std::size_t letters = 0;
  std::size_t i = 0;
  while (i < english.size()) {
    char c = english[i];
    if (c == '{') {
      std::size_t close = english.find('}', i);
      if (close != std::string_view::npos) {
        // Placeholders are copied whole and not counted as letters, since fmt must still find
        // their names.
        out.append(english.substr(i, close - i + 1));
        i = close + 1;
        continue;
      }
    }
    if (c >= 'a' && c <= 'z') {
      out += lower[static_cast<std::size_t>(c - 'a')];
      ++letters;
    } else if (c >= 'A' && c <= 'Z') {
      out += upper[static_cast<std::size_t>(c - 'A')];
      ++letters;
    } else {
      // Digits, punctuation and bytes of longer UTF-8 characters pass unchanged.
      out.push_back(c);
    }
    ++i;
  }
  // About 40 % more: one filler letter for every 2.5 letters of the text, after the last word,
  // so the text's own words keep their breaks.
  std::size_t extra = (letters * 2 + 4) / 5;
  // The filler comes in words of at most five letters, so it wraps as the text's own words do.
  static const char* filler[] = {"\xc3\xa9", "\xc3\xb1", "\xc3\xbc", "\xc3\xa5", "\xc3\xb6"};
  // The amount is rounded up: 4 letters give (8 + 4) / 5 = 2 fillers, and none give none. 16
  // letters give 7, written as a word of five and one of two.
  for (std::size_t k = 0; k < extra; ++k) {
    if (k % 5 == 0) out.push_back(' ');
    out += filler[k % 5];
  }
  out.push_back(']');
  return out;
}

}  // namespace qm
