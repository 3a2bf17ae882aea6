#include "app/ManualPage.h"

#include <cctype>

#include "app/FlagTable.h"

namespace nubo {
namespace {

// A dash typed on a command line, not a hyphen.
std::string Dashes(std::string_view s) {
  std::string out;
  for (char c : s) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

std::string Bold(std::string_view s) {
  return std::string("\\fB").append(Dashes(s)).append("\\fR");
}

// A value's placeholder: capitals stand for what the user puts there (italic), a word in lower
// case is typed as it stands (bold); the rest, the x of WxH among it, separates them.
std::string Placeholder(std::string_view v) {
  std::string out;
  std::size_t i = 0;
  while (i < v.size()) {
    std::size_t j = i;
    const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    if (upper(v[i])) {
      while (j < v.size() && upper(v[j])) ++j;
      out.append("\\fI").append(v.substr(i, j - i)).append("\\fR");
    } else if (lower(v[i]) && i + 1 < v.size() && lower(v[i + 1])) {
      while (j < v.size() && lower(v[j])) ++j;
      out += Bold(v.substr(i, j - i));
    } else {
      ++j;
      out += Dashes(v.substr(i, 1));
    }
    i = j;
  }
  return out;
}

// Replaces the body of section `name` (the lines after ".SH name" up to the next ".SH").
bool ReplaceSection(std::string& page, const std::string& name, const std::string& body) {
  const std::string head = ".SH " + name + "\n";
  const std::size_t at = page.find(head);
  if (at == std::string::npos || (at > 0 && page[at - 1] != '\n')) return false;
  const std::size_t from = at + head.size();
  std::size_t to = page.find("\n.SH ", from - 1);
  to = to == std::string::npos ? page.size() : to + 1;
  page.replace(from, to - from, body);
  return true;
}

}  // namespace

std::string ManualSynopsis() {
  std::string out = ".B nubo\n";
  for (const FlagEntry& e : FlagEntries()) {
    const Flag& f = *e.flag;
    if (f.shown == Flag::Shown::NotInSynopsis) continue;
    std::string item = "[";
    for (const char* name : e.names) {
      if (item.size() > 1) item += " | ";
      item += Bold(name);
    }
    if (f.value) item.append(" ").append(Placeholder(f.value));
    out += item + (f.repeatable ? "]...\n" : "]\n");
  }
  return out;
}

std::string ManualOptions() {
  std::string out;
  for (const FlagEntry& e : FlagEntries()) {
    const Flag& f = *e.flag;
    std::string heading;
    for (const char* name : e.names) {
      if (!heading.empty()) heading += ", ";
      heading += Bold(name);
    }
    if (f.alias) heading.append(", ").append(Bold(f.alias));
    if (f.value) heading.append(" ").append(Placeholder(f.value));
    out += ".TP\n" + heading + "\n" + f.manual + "\n";
  }
  return out;
}

bool WithManualFlags(const std::string& page, std::string& out) {
  out = page;
  return ReplaceSection(out, "SYNOPSIS", ManualSynopsis()) &&
         ReplaceSection(out, "OPTIONS", ManualOptions());
}

}  // namespace nubo
