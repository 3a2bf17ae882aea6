// The command line's one table of flags: each row names a flag, the value it takes, its lines in
// --help, its paragraph in the manual page, and what it does to the Options. The parser
// (app/CommandLine.cpp) reads the table, Usage() and the manual page's synopsis and options
// (app/ManualPage.h) are made from it, so a new flag is one row and the three cannot drift.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace nubo {

struct Flag {
  enum class Takes {
    Nothing,  // a switch
    Word,     // a value, which may be empty
    Path,     // a file or folder: an empty word is refused, since it would quietly do without
  };
  // Where the usage's synopsis shows the flag.
  enum class Shown { OnTheLine, OnANewLine, NotInSynopsis };

  const char* name = nullptr;   // "--window-size"
  const char* alias = nullptr;  // another name the parser takes, named in the manual only
  Takes takes = Takes::Nothing;
  const char* value = nullptr;  // the value's placeholder ("WxH"): capitals stand for a value
  // The value as the usage's synopsis spells it out, when not the placeholder.
  const char* synopsisValue = nullptr;
  Shown shown = Shown::OnTheLine;
  bool repeatable = false;
  // Its lines in --help, "\n" between; the manual's paragraph, in troff. A row with neither is
  // told with the row above, as its alternative ("--windowed, --fullscreen").
  const char* help = nullptr;
  const char* manual = nullptr;
  // What the flag does to the options, given its value (empty for a switch); false with the
  // error naming the flag and the value.
  bool (*apply)(const std::string& value, Options& o, std::string& error) = nullptr;

  bool Alternative() const { return help == nullptr; }
};

// Every flag, in the order --help and the manual list them.
std::span<const Flag> Flags();

// One entry of --help and of the manual: a row told with its own text, and the names it is
// given by, its alternatives' after its own.
struct FlagEntry {
  const Flag* flag = nullptr;
  std::vector<const char*> names;
};
std::vector<FlagEntry> FlagEntries();

// The flag a word of the command line names, by its name or its alias; null when none.
const Flag* FindFlag(std::string_view word);

}  // namespace nubo
