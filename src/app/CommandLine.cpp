#include "app/CommandLine.h"

#include <algorithm>
#include <string_view>

#include "app/FlagTable.h"
#include "platform/System.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

bool Letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char c) {
  return c >= '0' && c <= '9';
}
bool LetterOrDigit(char c) {
  return Letter(c) || Digit(c);
}

// A word after a flag that takes a value that is itself a flag means the value was left out,
// not a file named "--headless".
bool IsFlag(const std::string& word) {
  return FindFlag(word) != nullptr;
}

// The usage line's synopsis: every flag in the table's order, alternatives in one pair of
// brackets, "..." after one that may come again, a new line where the row asks for one.
std::string Synopsis() {
  std::string out = "usage: nubo";
  bool first = true;
  for (const FlagEntry& e : FlagEntries()) {
    const Flag& f = *e.flag;
    if (f.shown == Flag::Shown::NotInSynopsis) continue;
    std::string item = "[";
    for (const char* name : e.names) item += (item.size() > 1 ? " | " : "") + std::string(name);
    if (f.value) item += std::string(" ") + (f.synopsisValue ? f.synopsisValue : f.value);
    item += f.repeatable ? "]..." : "]";
    out += !first && f.shown == Flag::Shown::OnANewLine ? "\n            " : " ";
    out += item;
    first = false;
  }
  return out + "\n";
}

// Each flag's lines: its names and its value in a column of their own, the help's lines beside.
std::string FlagLines() {
  constexpr std::size_t kColumn = 26;
  std::string out;
  for (const FlagEntry& e : FlagEntries()) {
    std::string label;
    for (const char* name : e.names) label += (label.empty() ? "" : ", ") + std::string(name);
    if (e.flag->value) label += std::string(" ") + e.flag->value;
    label.resize(std::max(kColumn, label.size() + 2), ' ');
    const std::string help = e.flag->help;
    std::size_t start = 0;
    for (bool firstLine = true;; firstLine = false) {
      const std::size_t end = help.find('\n', start);
      out += "  " + (firstLine ? label : std::string(kColumn, ' ')) +
             help.substr(start, end - start) + "\n";
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return out;
}

// Reads `count` digits (or, with `upTo`, one to `count`) at s[at], moving `at` past them.
bool Digits(const std::string& s, std::size_t& at, int count, bool upTo, int& out) {
  int n = 0;
  out = 0;
  while (n < count && at < s.size() && Digit(s[at])) {
    out = out * 10 + (s[at++] - '0');
    ++n;
  }
  return upTo ? n >= 1 : n == count;
}

}  // namespace

bool LanguageCodeShape(const std::string& code) {
  // The longest a locale name of this shape reasonably gets ("sr_Latn_RS.ISO-8859-2@latin").
  if (code.size() > 35) return false;
  std::size_t i = 0;
  while (i < code.size() && Letter(code[i])) ++i;
  if (i < 2 || i > 3) return false;
  while (i < code.size() && (code[i] == '_' || code[i] == '-')) {
    const std::size_t start = ++i;
    while (i < code.size() && LetterOrDigit(code[i])) ++i;
    if (i == start || i - start > 8) return false;
  }
  if (i < code.size() && code[i] == '.') {
    const std::size_t start = ++i;
    while (i < code.size() && (LetterOrDigit(code[i]) || code[i] == '-')) ++i;
    if (i == start) return false;
  }
  if (i < code.size() && code[i] == '@') {
    const std::size_t start = ++i;
    while (i < code.size() && LetterOrDigit(code[i])) ++i;
    if (i == start) return false;
  }
  return i == code.size();
}

const char* Usage() {
  static const std::string text = Synopsis() + "\n" + FlagLines();
  return text.c_str();
}

bool ParseDate(const std::string& text, double& datetime) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::size_t at = 0;
  auto sep = [&](char c) { return at < text.size() && text[at++] == c; };
  // The year in four digits, the other fields in one or two; the time after a "T" or a space;
  // nothing after the last field.
  if (!Digits(text, at, 4, false, y) || !sep('-') || !Digits(text, at, 2, true, mo) || !sep('-') ||
      !Digits(text, at, 2, true, d))
    return false;
  if (at < text.size()) {
    if (text[at] != 'T' && text[at] != ' ') return false;
    ++at;
    if (!Digits(text, at, 2, true, h) || !sep(':') || !Digits(text, at, 2, true, mi)) return false;
    if (at < text.size() && (!sep(':') || !Digits(text, at, 2, true, s))) return false;
    if (at != text.size()) return false;
  }
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
  datetime = System::MakeDateTime(y, mo, d, h, mi, s);
  // 29 February of a common year would land on 1 March.
  int cy, cm, cd;
  System::Date(datetime, cy, cm, cd);
  return cy == y && cm == mo && cd == d;
}

bool ParseGameService(const std::string& text, Options& o, std::string& error) {
  bool available = false, loggedIn = false, failing = false;
  if (text != "none") {
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = text.find(',', start);
      const std::string word =
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (word == "available")
        available = true;
      else if (word == "logged-in")
        loggedIn = true;
      else if (word == "failing")
        failing = true;
      else {
        error =
            "--game-service: expected none or available,logged-in,failing, got " + Escaped(text);
        return false;
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  o.serviceAvailable = available;
  o.serviceLoggedIn = loggedIn;
  o.servicePostsFail = failing;
  return true;
}

bool ParseCommandLine(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const Flag* flag = FindFlag(word);
    if (!flag) {
      error = "unknown flag: " + Escaped(word);
      return false;
    }
    std::string value;
    if (flag->takes != Flag::Takes::Nothing) {
      if (i + 1 >= argc || IsFlag(argv[i + 1])) {
        error = word + " needs a value";
        return false;
      }
      value = argv[++i];
      // A file flag given an empty word would quietly do without its file.
      if (flag->takes == Flag::Takes::Path && value.empty()) {
        error = word + ": an empty path";
        return false;
      }
    }
    if (!flag->apply(value, o, error)) return false;
  }
  if (o.headless) o.windowed = false;
  if (o.noDraw && !o.headless) {
    error = "--no-draw needs --headless";
    return false;
  }
  if (o.noDraw && !o.screenshots.empty()) {
    error = "--screenshot needs drawing: not with --no-draw";
    return false;
  }
  return true;
}

}  // namespace nubo
