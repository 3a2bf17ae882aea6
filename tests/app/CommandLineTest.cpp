// The stand-in game service's flag.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace nubo {
namespace {

// Feeds small argument arrays, program name first, to ParseCommandLine and checks the returned
// bool, the Options it fills and the error text it leaves on refusal. LanguageCodeShape, ParseDate
// and Usage are also called directly. Most tests walk a table of accepted and refused values, with
// a fresh Options and error for each row, so no result leaks into the next. Messages are matched
// whole where their wording matters, and otherwise only for the flag's name.
TEST(CommandLine, TheGameServiceFlagSetsTheStandInsState) {
  struct Case {
    const char* value;
    // The defaults let a refused row give just its text and false; its expected states are never
    // compared, because the loop moves on after checking the message.
    bool ok, available = false, loggedIn = false, failing = false;
  } cases[] = {
      {"none", true, false, false, false},
      {"available", true, true, false, false},
      {"logged-in,failing", true, false, true, true},
      {"available,logged-in,failing", true, true, true, true},
      {"failing,available", true, true, false, true},
      {"", false},
      {"available,", false},
      {"logged_in", false},
      {"none,available", false},
  };
  // The words combine in either order, but "none" must stand alone and a trailing comma counts as
  // an empty word, so "none,available" and "available," are both refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const char* argv[] = {"nubo", "--game-service", c.value};
    Options o;
    std::string error;
    EXPECT_EQ(ParseCommandLine(3, argv, o, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("--game-service"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.serviceAvailable, c.available);
    EXPECT_EQ(o.serviceLoggedIn, c.loggedIn);
    EXPECT_EQ(o.servicePostsFail, c.failing);
  }
  Options o;
  std::string error;
  // With a count of 2 the arguments end at the flag, a different case from the "" row above, where
  // a value is present but empty.
  const char* missing[] = {"nubo", "--game-service"};
  EXPECT_FALSE(ParseCommandLine(2, missing, o, error));
}

TEST(CommandLine, TheWindowSizeFlagTakesWidthByHeightInPixels) {
  struct Case {
    const char* value;
    bool ok;
    int w = 0, h = 0;
  } cases[] = {
      {"480x800", true, 480, 800},
      {"1280x720", true, 1280, 720},
      {"1x1", true, 1, 1},
      {"480", false},
      {"480x", false},
      {"x800", false},
      {"0x800", false},
      {"-480x800", false},
      {"480x800x2", false},
      {"480X800", false},
      {"99999x800", false},
  };
  // Both sides must be at least 1, the separator is a lower-case x, and the whole text must be
  // used up: "480x800x2" fails although it starts with a good size. The rows show that 1280 fits
  // and 99999 does not, without pinning the limit between them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const char* argv[] = {"nubo", "--window-size", c.value};
    Options o;
    std::string error;
    EXPECT_EQ(ParseCommandLine(3, argv, o, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("--window-size"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.windowWidth, c.w);
    EXPECT_EQ(o.windowHeight, c.h);
  }
}

TEST(CommandLineTest, TheRendererIsOneOfThreeKinds) {
  for (const char* kind : {"auto", "accelerated", "software", "opengl", "", "Software"}) {
    SCOPED_TRACE(kind);
    const char* argv[] = {"nubo", "--renderer", kind};
    Options o;
    std::string error;
    // Wrapping kind in std::string makes == compare characters; two const char* would compare
    // addresses.
    const bool known = std::string(kind) == "auto" || std::string(kind) == "accelerated" ||
                       std::string(kind) == "software";
    EXPECT_EQ(ParseCommandLine(3, argv, o, error), known) << error;
    if (known)
      EXPECT_EQ(o.renderer, kind);
    else
      EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
  }
}

TEST(CommandLine, TheLanguageIsACodeOrALocaleName) {
  // Only the form is judged: "xx-Nowhere" passes without naming a real language. The first part
  // has two or three letters, so "e" and "engl" fail, and each separator needs something after it,
  // so "it_" and "it_IT.UTF-8@" fail.
  const std::pair<const char*, bool> cases[] = {{"en", true},
                                                {"it", true},
                                                {"fil", true},
                                                {"pt-BR", true},
                                                {"it_IT", true},
                                                {"it_IT.UTF-8", true},
                                                {"sr_RS@latin", true},
                                                {"zh-Hant-TW", true},
                                                {"xx-Nowhere", true},
                                                {"", false},
                                                {"e", false},
                                                {"engl", false},
                                                {"it_", false},
                                                {"it-IT.", false},
                                                {"../it", false},
                                                {"it IT", false},
                                                {"it\x1b[2J", false},
                                                {"it_\xc3\xa0", false},
                                                {"it_IT.UTF-8@", false},
                                                {"en-abcdefghi", false}};
  for (const auto& [code, ok] : cases) {
    SCOPED_TRACE(code);
    // The same rows go through the shape check and the flag, so the two cannot drift apart on
    // them.
    EXPECT_EQ(LanguageCodeShape(code), ok);
    const char* argv[] = {"nubo", "--lang", code};
    Options o;
    std::string error;
    EXPECT_EQ(ParseCommandLine(3, argv, o, error), ok) << error;
  }
  EXPECT_FALSE(LanguageCodeShape(std::string(36, 'a')));
}

TEST(CommandLine, ADateIsReadWholeWithItsTimeAfterATOrASpace) {
  double t = 0, space = 0, seconds = 0, day = 0;
  ASSERT_TRUE(ParseDate("2026-06-15T12:30", t));
  ASSERT_TRUE(ParseDate("2026-06-15 12:30", space));
  // Both separators name the same moment, so exact equality of the doubles is right here; the
  // later checks compare order alone and need no knowledge of the unit.
  EXPECT_EQ(space, t);
  ASSERT_TRUE(ParseDate("2026-06-15 12:30:45", seconds));
  EXPECT_GT(seconds, t);
  ASSERT_TRUE(ParseDate("2026-06-15", day));
  EXPECT_LT(day, t);
  double one = 0;
  ASSERT_TRUE(ParseDate("2026-6-5T1:2:3", one));  // one digit a field, as before
  // Several of these would slip through a lenient number reader such as strtol, which skips
  // leading spaces and takes a sign: " 2026-06-15", "2026-+6-15", "2026-06-15T-1:30". Others stop
  // halfway, as "2026-06-15T12" does with an hour but no minutes.
  for (const char* bad :
       {"2026-06-15x", "2026-06-15T12:30x", "2026-06-15 12:30 ", "2026-06-15  12:30",
        "2026-06-15T12", "2026-06-15T12:", "2026-06-15T12:30:", "2026-06-15T", "2026-06-15 ",
        " 2026-06-15", "+2026-06-15", "2026-+6-15", "2026-06-15T-1:30", "2026-006-15", "226-06-15",
        "2026/06/15", "2026-06-15t12:30", "2026-06-15T12:30:45.5"}) {
    SCOPED_TRACE(bad);
    double dt = 0;
    EXPECT_FALSE(ParseDate(bad, dt));
  }
}

TEST(CommandLine, AFileFlagNeedsAPathAndNotAnotherFlag) {
  for (const char* flag : {"--input", "--record", "--trace", "--report", "--assets"}) {
    SCOPED_TRACE(flag);
    Options o;
    std::string error;
    const char* empty[] = {"nubo", flag, ""};
    EXPECT_FALSE(ParseCommandLine(3, empty, o, error));
    EXPECT_EQ(error, std::string(flag) + ": an empty path");
    // A following word that is itself a flag counts as a missing value, so --headless is not
    // swallowed as a file name.
    const char* aFlag[] = {"nubo", flag, "--headless"};
    EXPECT_FALSE(ParseCommandLine(3, aFlag, o, error));
    EXPECT_EQ(error, std::string(flag) + " needs a value");
    // Nothing here creates this file, so parsing must accept a path without requiring that it
    // exists.
    const char* fine[] = {"nubo", flag, "some/file"};
    EXPECT_TRUE(ParseCommandLine(3, fine, o, error)) << error;
  }
}

TEST(CommandLine, AValueIsQuotedEscapedAndCutInTheMessage) {
  const std::string longValue(500, 'q');
  // Both values are bad, yet only the first is reported: parsing stops at the first error.
  const char* argv[] = {"nubo", "--renderer", "\x1b]0;owned\x07", "--control", longValue.c_str()};
  Options o;
  std::string error;
  EXPECT_FALSE(ParseCommandLine(3, argv, o, error));
  // The doubled backslashes stand for one each, so byte 0x1B must arrive as the four printable
  // characters \x1B, and a terminal showing the message never receives the control byte.
  EXPECT_EQ(error, "--renderer: expected auto, accelerated or software, got \\x1B]0;owned\\x07");
  const char* cut[] = {"nubo", "--control", longValue.c_str()};
  EXPECT_FALSE(ParseCommandLine(3, cut, o, error));
  // Of the 500 letters 60 are kept and three dots mark the cut. Since error still held the
  // previous message, the exact match also shows that it is replaced, not appended to.
  EXPECT_EQ(error, "--control: expected buttons or slide, got " + std::string(60, 'q') + "...");
}

// The help is laid out from the table of flags: alternatives together, values beside their flag,
// the help's lines in one column, the synopsis broken where its rows ask, --help left out of it.
TEST(CommandLine, TheHelpIsLaidOutFromTheTableOfFlags) {
  const std::string usage = Usage();
  // The line breaks and spaces are part of what is checked. Synopsis lines continue after 12
  // spaces, the width of "usage: nubo ", and descriptions start at column 28: two spaces, the 24
  // characters of "--windowed, --fullscreen", two more.
  for (
      const char* piece : {
          "usage: nubo [--windowed | --fullscreen] [--window-size WxH] [--renderer KIND] [--mute]\n"
          "            [--headless] [--no-draw]",
          "[--report FILE]\n            [--screenshot FRAME:FILE]...\n            [--save-dir DIR]",
          "[--date YYYY-MM-DD[THH:MM[:SS]]] [--assets DIR] [--autoplay]\n"
          "            [--control buttons|slide] [--game-service STATE]\n\n  --windowed",
          "\n  --windowed, --fullscreen  play in a window (default) or on the whole screen\n",
          "\n  --window-size WxH         open the window at W x H pixels (default: the\n"
          "                            field's shape, as tall as the screen allows)\n",
          "\n  --screenshot FRAME:FILE   save that frame's picture as PNG (repeatable)\n",
          "\n  --date DATE               a fixed date and time",
      }) {
    EXPECT_NE(usage.find(piece), std::string::npos) << piece;
  }
  EXPECT_TRUE(usage.ends_with("\n  --help                    this text\n")) << usage;
  EXPECT_EQ(usage.find("[--help"), std::string::npos);
  // The space after -h keeps --headless and --help from matching.
  EXPECT_EQ(usage.find("-h "), std::string::npos);
  // And the short name of --help is taken all the same.
  const char* argv[] = {"nubo", "-h"};
  Options o;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(2, argv, o, error)) << error;
  // Asking for help is a successful parse that only sets this flag.
  EXPECT_TRUE(o.help);
}

}  // namespace
}  // namespace nubo
