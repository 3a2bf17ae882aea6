/*
 * Checks the calendar arithmetic, the clock, the table of systems, the locale rules and the choice
 * of the save folder, mostly by running rows of inputs and expected answers through static
 * functions. A moment is one double: the whole part counts days and the fraction is the time of
 * day, so dates are compared and added as plain numbers. Where state matters a test makes its own
 * System and calls its setters before reading it back.
 */
#include "platform/System.h"

#include <gtest/gtest.h>

#include <string>

#include "Portable.h"

namespace nubo {
namespace {

// Day 0 is 30 December 1899, so 1 January 1900 is day 2. Whole day numbers are exact in a double,
// which lets the serials be compared with EXPECT_EQ.
TEST(SystemTest, DatesCountDaysFromTheEndOf1899) {
  struct Case {
    int year, month, day;
    double serial;
    int dayOfYear;
  } cases[] = {
      {1899, 12, 30, 0, 364},     {1900, 1, 1, 2, 1},         {1970, 1, 1, 25569, 1},
      {2000, 1, 1, 36526, 1},     {2000, 12, 31, 36891, 366},  // a leap year by the 400 rule
      {2023, 1, 1, 44927, 1},     {2023, 3, 1, 44986, 60},    {2023, 12, 31, 45291, 365},
      {2024, 1, 1, 45292, 1},     {2024, 2, 29, 45351, 60},   {2024, 3, 1, 45352, 61},
      {2024, 12, 31, 45657, 366}, {2100, 3, 1, 73110, 60},  // not a leap year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const double d = System::MakeDateTime(c.year, c.month, c.day);
    EXPECT_EQ(d, c.serial);
    EXPECT_EQ(System::DayOfYear(d), c.dayOfYear);
    EXPECT_EQ(System::Year(d), c.year);
    // Any time of that day is the same day.
    const double late = System::MakeDateTime(c.year, c.month, c.day, 23, 59, 59.5);
    // 23:59:59.5 is about 0.999994 of a day. Rounding it up would turn 31 December into day 1 of
    // the next year, so the fraction has to be cut off.
    EXPECT_EQ(System::DayOfYear(late), c.dayOfYear);
    EXPECT_EQ(System::Year(late), c.year);
    EXPECT_LT(late, c.serial + 1);
    int year = 0, month = 0, day = 0;
    System::Date(late, year, month, day);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
  }
  EXPECT_DOUBLE_EQ(System::MakeDateTime(2024, 6, 1, 12), System::MakeDateTime(2024, 6, 1) + 0.5);
  // 6:30:36 is 23436 seconds, or 0.27125 of a day.
  EXPECT_DOUBLE_EQ(System::MakeDateTime(2024, 6, 1, 6, 30, 36),
                   System::MakeDateTime(2024, 6, 1) + (6 * 3600 + 30 * 60 + 36) / 86400.0);
}

TEST(SystemTest, AFixedClockMovesOnlyWithTheFrames) {
  System sys;
  sys.SetNow(System::MakeDateTime(2024, 12, 31, 23, 59, 30));
  EXPECT_EQ(sys.Now(), System::MakeDateTime(2024, 12, 31, 23, 59, 30));
  EXPECT_EQ(sys.Now(), sys.Now()) << "fixed, not the wall clock";
  // The step is in seconds: 23:59:30 becomes 23:59:50, still day 366 of a leap year, and the
  // second step lands on 00:00:10 of 1 January 2025.
  sys.AdvanceClock(20);
  EXPECT_EQ(System::DayOfYear(sys.Now()), 366);
  sys.AdvanceClock(20);
  EXPECT_EQ(System::DayOfYear(sys.Now()), 1) << "into the new year";
  EXPECT_EQ(System::Year(sys.Now()), 2025);
  // 216000 steps of a sixtieth of a second make one hour. The rounding of so many small additions
  // adds up, so 1e-6 of a day, about 0.09 seconds, is allowed.
  for (int frame = 0; frame < 3600 * 60; ++frame) sys.AdvanceClock(1.0 / 60);
  EXPECT_NEAR(sys.Now(), System::MakeDateTime(2025, 1, 1, 1, 0, 10), 1e-6);

  // Unfixed, the clock is the machine's and AdvanceClock leaves it alone.
  System real;
  const double now = real.Now();
  EXPECT_GT(now, System::MakeDateTime(2024, 1, 1));
  real.AdvanceClock(86400 * 400);
  EXPECT_LT(real.Now(), now + 1);
}

TEST(SystemTest, EveryOsKindHasANameAndOneClass) {
  struct Case {
    OsKind kind;
    const char* name;
    bool windowsLike, desktop, phone;
  } cases[] = {
      {OsKind::Windows, "windows", true, true, false},
      {OsKind::MacOS, "macos", false, true, false},
      {OsKind::Linux, "linux", true, true, false},
      {OsKind::IOS, "ios", false, false, true},
      {OsKind::Android, "android", false, false, true},
      {OsKind::Tizen, "tizen", false, false, true},
  };
  System sys;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(OsName(c.kind), c.name);
    // Starts as a kind other than the expected one, so a lookup that returns true without writing
    // its result fails.
    OsKind back = c.kind == OsKind::Windows ? OsKind::Tizen : OsKind::Windows;
    ASSERT_TRUE(OsFromName(c.name, back));
    EXPECT_EQ(back, c.kind);
    sys.SetOs(c.kind);
    EXPECT_EQ(sys.Os(), c.kind);
    EXPECT_EQ(sys.IsWindowsLike(), c.windowsLike);
    EXPECT_EQ(sys.IsDesktop(), c.desktop);
    EXPECT_EQ(sys.IsPhone(), c.phone);
  }
  // A refused name must leave the output as it was. The whole name has to match: a trailing space,
  // a shortened name and a longer one are refused.
  OsKind untouched = OsKind::MacOS;
  for (const char* bad : {"", "dos", "windows ", "win", "androids"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(OsFromName(bad, untouched));
    EXPECT_EQ(untouched, OsKind::MacOS);
  }
}

// The language ends at the first underscore, hyphen, dot or at sign. C and POSIX name no language
// and give an empty string.
TEST(SystemTest, TheLanguageIsTheLanguagePartOfTheLocale) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"it_IT.UTF-8", "it"}, {"it", "it"}, {"de-DE", "de"}, {"fr_FR@euro", "fr"}, {"pt_BR", "pt"},
      {"en_GB.utf8", "en"},  {"C", ""},    {"C.UTF-8", ""}, {"POSIX", ""},        {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(System::LanguageOfLocale(c.locale), c.language) << c.locale;
}

// The locale variables as the user set them (null: unset). SDL answers from LANG and LANGUAGE;
// LC_ALL and LC_MESSAGES stand in when it has no answer or answers "C".
TEST(SystemTest, TheHostLanguageFollowsTheLocaleVariables) {
  const test::ScopedEnv language("LANGUAGE", nullptr), lcAll("LC_ALL", nullptr),
      lcMessages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    const char* code;
  } cases[] = {
      {nullptr, nullptr, nullptr, "it_IT.UTF-8", "it"},
      {"nl_NL:it", nullptr, nullptr, nullptr, "nl"},
      {nullptr, nullptr, "de_DE.UTF-8", nullptr, "de"},
      {nullptr, "fr_FR", "de_DE", nullptr, "fr"},
      {nullptr, "fr_FR", nullptr, "C", "fr"},
      {nullptr, nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, nullptr, nullptr, "en"},
  };
#if defined(_WIN32)
  GTEST_SKIP() << "Windows names the user's language in its settings, not in these variables";
#endif
  for (const Case& c : cases) {
    // All four are put for each row, null included, so no value of the row before stays behind.
    language.Put(c.language);
    lcAll.Put(c.lcAll);
    lcMessages.Put(c.lcMessages);
    lang.Put(c.lang);
    EXPECT_EQ(System::HostLanguage(), c.code) << (c.lang ? c.lang : "-") << " " << c.code;
  }
}

}  // namespace
}  // namespace nubo

namespace nubo {
namespace {

// Where the save folder comes from: never the filesystem's root, never a folder relative to
// wherever the program was started.
TEST(SystemTest, TheStorageFolderFromTheEnvironmentIsAbsoluteOrNone) {
  // A relative XDG_DATA_HOME is an error of its own and does not fall back to a good HOME. A
  // trailing slash in either must not lead to a double one.
  struct Case {
    const char* xdg;
    const char* home;
    const char* dir;
    const char* problem;
  } cases[] = {
      {nullptr, "/home/lia", "/home/lia/.local/share/Nubo/Nubo", ""},
      {nullptr, "/home/lia/", "/home/lia/.local/share/Nubo/Nubo", ""},
      {"/data/lia", "/home/lia", "/data/lia/Nubo/Nubo", ""},
      {"", "/home/lia", "/home/lia/.local/share/Nubo/Nubo", ""},  // empty counts as unset
      {"/", nullptr, "/Nubo/Nubo", ""},
      {nullptr, nullptr, "", "HOME is not set"},
      {nullptr, "", "", "HOME is empty"},
      {"", "", "", "HOME is empty"},
      {nullptr, "home/lia", "", "HOME is not an absolute path: \"home/lia\""},
      {"share", "/home/lia", "", "XDG_DATA_HOME is not an absolute path: \"share\""},
      {nullptr, "rel\n\x1b[31m", "", "HOME is not an absolute path: \"rel\\x0A\\x1B[31m\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    // Both start as a mark, so the function has to write both, on success and on failure.
    std::string dir = "?", problem = "?";
    EXPECT_EQ(System::StorageFromEnvironment(c.xdg, c.home, dir, problem), *c.dir != 0);
    EXPECT_EQ(dir, c.dir);
    EXPECT_EQ(problem, c.problem);
  }
}

// Both calls leave the folder empty, and the reason alone tells them apart: a refusal keeps it,
// while setting an empty folder clears it.
TEST(SystemTest, StorageSwitchedOffOnPurposeHasNoProblemToTell) {
  System sys;
  sys.RefuseStorage("HOME is empty");
  EXPECT_EQ(sys.StorageDir(), "");
  EXPECT_EQ(sys.StorageProblem(), "HOME is empty");
  sys.SetStorageDir("");
  EXPECT_EQ(sys.StorageDir(), "");
  EXPECT_EQ(sys.StorageProblem(), "");
}

}  // namespace
}  // namespace nubo
