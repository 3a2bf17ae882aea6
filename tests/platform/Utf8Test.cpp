// Outside input as a message quotes it.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace nubo {
namespace {

TEST(Escaped, ShowsEveryByteThatCouldMoveTheTerminalAsText) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain words", "plain words"},
      {"citt\xc3\xa0 \xe2\x82\xac", "citt\xc3\xa0 \xe2\x82\xac"},  // letters of any script stay
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"\x1b[2J\x07", "\\x1B[2J\\x07"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7F"},
      {"back\\slash", "back\\\\slash"},
      {"\xc2\x9b"
       "31m",
       "\\u009B31m"},                          // a C1 control written in UTF-8
      {"stray \xff\xfe", "stray \\xFF\\xFE"},  // no character starts there
      {"cut \xe2\x82", "cut \\xE2\\x82"},      // a character cut short
      {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(Escaped(c.in), c.out);
  }
}

TEST(Escaped, CutsLongInputByCharactersNeverInsideOne) {
  EXPECT_EQ(Escaped(std::string(60, 'x')), std::string(60, 'x'));
  EXPECT_EQ(Escaped(std::string(61, 'x')), std::string(60, 'x') + "...");
  std::string accents;
  for (int i = 0; i < 10; ++i) accents += "\xc3\xa0";
  EXPECT_EQ(Escaped(accents, 3), "\xc3\xa0\xc3\xa0\xc3\xa0...");
  // An escaped byte counts as one character.
  EXPECT_EQ(Escaped("\x01\x02\x03", 2), "\\x01\\x02...");
  const std::string path(5000, 'p');
  EXPECT_EQ(Escaped(path, kNoQuoteLimit), path);
}

// A path reads as the player would type it; only what a terminal cannot show is escaped.
TEST(ShownPath, KeepsBackslashesAndEscapesOnlyWhatCannotBeShown) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\Users\\Zo\xc3\xab\\nubo.ini", "C:\\Users\\Zo\xc3\xab\\nubo.ini"},
      {"/home/zoe/a b/trace.jsonl", "/home/zoe/a b/trace.jsonl"},
      {"C:\\new\nline", "C:\\new\\nline"},
      {"bell\x07\xff", "bell\\x07\\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownPath(c.in), c.out) << c.in;
  const std::string longPath = "C:\\" + std::string(500, 'p');
  EXPECT_EQ(ShownPath(longPath), longPath) << "never cut";
}

}  // namespace
}  // namespace nubo
