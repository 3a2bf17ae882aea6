/*
 * Runs the whole game against a save file in a temporary folder and checks both what lands in the
 * file and what the next start makes of it. A typical test starts one run, changes its globals or
 * damages the file by hand, saves, then starts a second run on the same folder and compares. The
 * file and its folder are the only state the two runs share, so a value seen in the second must
 * have gone through the disk. Standard error is captured around starts and saves, since a damaged
 * file must be reported in one line and a sound one in none. The later tests cover damaged tables,
 * the copies kept beside the file, name and score limits and the one-run control override.
 */
#include "persistence/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "SaveFixture.h"
#include "TraceLog.h"
#include "persistence/EncDecVIGE.h"
#include "persistence/HighScoreRanking.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::SavedRun;
using test::SavedText;

// The enciphered form the save file should hold for a plain text. The last argument picks the
// direction: 1 enciphers here, 0 deciphers where a test reads a copy back.
std::string Enc(const std::string& s) {
  return EncDecVIGE(s, CipherKey(), 1);
}

// Pins the complete file of a first start: its keys, their order, which values are quoted, and the
// globals and ranking that go with it. Italian shows in the language number 1 and the name
// "Niente", where the default run of other tests gets "None".
TEST(SaveFile, AFirstStartInItalianWritesTheStartValuesAndTheDefaultTable) {
  test::TempDir tmp;
  const std::string dir = tmp.File("not/yet/there");
  SavedRun run(dir, "it");
  run.Start();
  const std::string path = (fs::path(dir) / "NuboSave.ini").string();
  ASSERT_TRUE(fs::exists(path)) << "the missing folder is made";
  EXPECT_EQ(SaveFilePath(*run.game), path);

  // Every key where an ordinary reader finds it, in the order written.
  const std::string text = test::ReadFile(path);
  // The list keeps the file's order and would show a key written twice; the map is for looking up
  // values by key. Values stay raw here, quotes included, so the checks below can tell a number
  // from a quoted text.
  std::vector<std::string> found;
  std::map<std::string, std::string> raw;
  for (const test::IniLine& l : test::PlainIni(text)) {
    found.push_back(l.section + "/" + l.key);
    raw[l.section + "/" + l.key] = l.value;
  }
  // Two check keys, eight options and four scores make 14, and the loop adds four keys for each of
  // ten rows, 54 in all. The coins keys are not among them: a first start does not write them.
  std::vector<std::string> expected = {"check/init",     "check/date",         "options/music",
                                       "options/sfx",    "options/autorefill", "options/ingametuto",
                                       "options/chse",   "options/control",    "options/defname",
                                       "options/rated",  "score/score",        "score/score1",
                                       "score/scoretbs", "score/scoretbs1"};
  for (int n = 0; n < 10; ++n)
    for (const char* k : {"name0", "name1", "score0", "score1"})
      expected.push_back("hscore/" + std::string(k) + std::to_string(n));
  EXPECT_EQ(found, expected) << text;

  EXPECT_EQ(raw["check/init"], "1");
  EXPECT_EQ(raw["options/control"], "1");
  EXPECT_EQ(raw["options/defname"], "\"Niente\"");
  for (const char* k : {"music", "sfx", "autorefill"})
    EXPECT_EQ(raw["options/" + std::string(k)], "1");
  for (const char* k : {"ingametuto", "chse", "rated"})
    EXPECT_EQ(raw["options/" + std::string(k)], "0");
  // From here the game's own reader is used, which strips quotes and undoes escapes, so the values
  // compare as plain texts and numbers.
  IniFile ini;
  ini.Open(path);
  EXPECT_EQ(ini.ReadReal("check", "date", -1), test::kSaveNow) << "the date reads back exactly";
  // Each of these scores is stored twice: enciphered under its own name, and plain under the name
  // with a 1 added, as in "scoretbs" and "scoretbs1".
  for (const char* k : {"score", "scoretbs"}) {
    EXPECT_EQ(ini.ReadString("score", k, ""), Enc("0")) << k;
    EXPECT_EQ(ini.ReadReal("score", std::string(k) + "1", -1), 0) << k;
  }
  for (int n = 0; n < 10; ++n) {
    // Row n starts at 100000 - 10000 * n, so row 0 has 100000 and row 9 has 10000. In the keys the
    // first digit tells the copy, 0 enciphered and 1 plain, and the second is the row: "name13" is
    // the plain name of row 3.
    const std::string score = std::to_string(100000 - 10000 * n), row = std::to_string(n);
    EXPECT_EQ(ini.ReadString("hscore", "name1" + row, ""), "ZKW");
    EXPECT_EQ(ini.ReadString("hscore", "name0" + row, ""), Enc("ZKW"));
    EXPECT_EQ(ini.ReadString("hscore", "score1" + row, ""), score);
    EXPECT_EQ(raw["hscore/score1" + row], "\"" + score + "\"") << "the row score is a text";
    EXPECT_EQ(ini.ReadString("hscore", "score0" + row, ""), Enc(score));
  }

  const Globals& g = run.g();
  EXPECT_EQ(g.g_LanguageSelected, 1);
  EXPECT_EQ(g.g_DefaultHSName, "Niente");
  EXPECT_EQ(g.g_GameControllerType, 1);
  EXPECT_EQ(g.g_LastDate, test::kSaveNow);
  EXPECT_EQ(g.g_HighScoreTable[9].score, "10000");
  // Places in the ranking count from 1 and table rows from 0, so row 9 of the start table is place
  // 10.
  const HighScoreRanking& r = HighScoreRanking::Of(*run.game);
  EXPECT_EQ(r.Score(1), 100000);
  EXPECT_EQ(r.Score(10), 10000);
  EXPECT_EQ(r.Name(10), "ZKW");
}

// With "init" at 1 this is not a first start, so absent keys take the loader's defaults, which
// differ from the start values: control 0 instead of 1 and the name "ZKW" instead of "Niente".
TEST(SaveFile, MissingKeysTakeTheirDefaultsQuietly) {
  test::TempDir tmp;
  test::WriteFile(tmp.File("NuboSave.ini"), "[check]\ninit=1\n[options]\nmusic=0\ningametuto=1\n");
  SavedRun run(tmp.Dir(), "it");
  ::testing::internal::CaptureStderr();
  run.Start();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a missing key is no fault";
  const Globals& g = run.g();
  EXPECT_EQ(g.g_GameControllerType, 0) << "normal control, not the start value";
  EXPECT_EQ(g.g_DefaultHSName, "ZKW") << "not Niente";
  EXPECT_EQ(g.g_MusicOnOff, 0);
  EXPECT_EQ(g.g_SFXOnOff, 1);
  EXPECT_EQ(g.g_InGameTutorial, 1);
  EXPECT_EQ(g.g_LastDate, test::kSaveNow);
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(g.g_HighScoreTable[n].name, "ZKW");
    EXPECT_EQ(g.g_HighScoreTable[n].score, std::to_string(100000 - 10000 * n));
  }
  EXPECT_EQ(test::ReadFile(tmp.File("NuboSave.ini")),
            "[check]\ninit=1\n[options]\nmusic=0\ningametuto=1\n")
      << "loading writes nothing";
}

// Shows which of the two copies counts. For table rows the plain copy is read and the enciphered
// one ignored; for the pending score it is the other way round.
TEST(SaveFile, HandEditedPlainValuesLoadAsEditedAndEncipheredRowsAreIgnored) {
  test::TempDir tmp;
  {
    // This run is only there to write a complete start file for the edits below.
    SavedRun first(tmp.Dir());
    first.Start();
  }
  const std::string path = tmp.File("NuboSave.ini");
  std::string text = test::ReadFile(path);
  // Replaces the first match only. A text that is not found fails the test and leaves the file
  // text as it was, because the assertion leaves the lambda before the replacement.
  auto edit = [&](const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  edit("name13=\"ZKW\"", "name13=\"EDIT\"");
  edit("score13=\"70000\"", "score13=95000");  // bare, as a hand would write it
  // Only the enciphered score of row 4 changes, its plain copy stays 60000, and 60000 is what must
  // load. The next edit does the reverse: "scoretbs1" stays 0 while the enciphered key says 1234,
  // and 1234 must load.
  edit("score04=\"" + Enc("60000") + "\"", "score04=\"" + Enc("99999999") + "\"");
  edit("scoretbs=\"" + Enc("0") + "\"", "scoretbs=\"" + Enc("1234") + "\"");
  edit("score=\"" + Enc("0") + "\"", "score=\"" + Enc("777") + "\"");
  test::WriteFile(path, text + "[score]\ncoins=\"" + Enc("5000") + "\"\ncoins1=5000\n");

  SavedRun loaded(tmp.Dir());
  // Loads without the rest of start-up. A full start sets the latest score back to 0 after
  // loading, as the restarted run below shows, and the 777 could not be seen there.
  ASSERT_TRUE(SaveInit(*loaded.game));
  Globals& g = loaded.g();
  EXPECT_EQ(g.g_LatestScore, 777) << "read";
  EXPECT_EQ(g.g_ScoreToBeSent, 1234) << "the pending score follows the enciphered key";
  EXPECT_EQ(g.g_HighScoreTable[3].name, "EDIT");
  EXPECT_EQ(g.g_HighScoreTable[3].score, "95000");
  EXPECT_EQ(g.g_HighScoreTable[4].score, "60000");
  const HighScoreRanking& r = HighScoreRanking::Of(*loaded.game);
  // Row 3 went from 70000 to 95000, so it passes row 1 with 90000 and takes place 2 behind the
  // 100000 of row 0. The table itself keeps its order; only the ranking sorts.
  EXPECT_EQ(r.Name(2), "EDIT");
  EXPECT_EQ(r.Score(2), 95000);
  EXPECT_EQ(r.Score(3), 90000);

  SavedRun restarted(tmp.Dir());
  restarted.Start();
  EXPECT_EQ(restarted.g().g_LatestScore, 0) << "the reset after loading";
  EXPECT_EQ(restarted.g().g_TotalCoins, 300) << "diamonds are never read back";
  EXPECT_EQ(restarted.g().g_ScoreToBeSent, 1234);
}

// Rows 3 to 9 keep their defaults of 70000 down to 10000 and fill places 1 to 7. The three rows of
// 500 follow at 8 to 10, and equal scores must stay in row order there, which a sort that is not
// stable would not promise.
TEST(SaveFile, TiesKeepTheTableOrderInTheRanking) {
  test::TempDir tmp;
  test::WriteFile(tmp.File("NuboSave.ini"),
                  "[check]\ninit=1\n[hscore]\nname10=A\nscore10=500\nname11=B\nscore11=500\n"
                  "name12=C\nscore12=500\n");
  SavedRun run(tmp.Dir());
  run.Start();
  const HighScoreRanking& r = HighScoreRanking::Of(*run.game);
  EXPECT_EQ(r.Score(7), 10000) << "the rows from 3 on keep their defaults";
  EXPECT_EQ(r.Name(8), "A");
  EXPECT_EQ(r.Name(9), "B");
  EXPECT_EQ(r.Name(10), "C");
}

// Takes names that could be mistaken for the file's own syntax, or break its lines, through a save
// and a reload, and checks the table, the ranking and the enciphered copy.
TEST(SaveFile, NamesOfEveryKindRoundTrip) {
  // Each name aims at one way to misread a line: a comment sign, a section bracket, an equals
  // sign, a quote, an escape, a line break or outer spaces. The name with a nul byte needs its
  // length given, as a plain literal would end at the nul.
  const std::vector<std::string> names = {
      "ZKW",
      "say \"hi\"",
      "a=b=c",
      "; not a comment",
      "# nor this",
      "[not a section]",
      "]",
      "back\\slash\\",
      "\\n \\x41 \\\"",
      "Zoë Ελένη Дмитрий",
      "東京の王",
      "🙂👍🏽🇮🇹",
      "pasted\nline",
      "pasted\r\nline",
      "\ttab",
      "  spaced  ",
      "",
      "ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ",
      std::string("\0null", 5),
      "0123456789abcdef",
  };
  test::TempDir tmp;
  SavedRun run(tmp.Dir());
  run.Start();
  const std::string path = tmp.File("NuboSave.ini");
  // Ten names fill one table, so the twenty names take two rounds. The remainder below wraps round
  // to the first names if the list ever stops being a multiple of ten.
  for (std::size_t first = 0; first < names.size(); first += 10) {
    for (int row = 0; row < 10; ++row) {
      const std::string& name = names[(first + row) % names.size()];
      // Scores fall from 10000 to 1000 without a tie, so row r is place r + 1 in the ranking,
      // which the last check of the loop relies on.
      run.g().g_HighScoreTable[row] = {name, std::to_string(1000 * (10 - row))};
    }
    ASSERT_TRUE(SaveHighScore(*run.game));
    const std::string text = test::ReadFile(path);
    EXPECT_TRUE(test::IsUtf8(text)) << "enciphered bytes 128-255 are escaped";
    // The 14 keys of the first start and 40 of the table. A line break written raw into a name
    // would split its line and upset this count.
    EXPECT_EQ(test::PlainIni(text).size(), 14u + 40u) << "one line a key";

    SavedRun reloaded(tmp.Dir());
    reloaded.Start();
    IniFile ini;
    ini.Open(path);
    for (int row = 0; row < 10; ++row) {
      // Bounded as the name entry cuts a name.
      const std::string name = Utf8Prefix(names[(first + row) % names.size()], 16);
      EXPECT_EQ(reloaded.g().g_HighScoreTable[row].name, name) << row;
      const std::string enciphered = ini.ReadString("hscore", "name0" + std::to_string(row), "?");
      EXPECT_EQ(enciphered.size(), Utf8Length(name)) << "one enciphered byte a character";
      // The enciphered copy has one byte for a character, so only characters up to 255 can come
      // back from it. Plain ASCII names qualify, and so does the row of ÿ, whose code is exactly
      // 255; Greek, Japanese or emoji names are checked through the plain copy alone.
      if (std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; }) ||
          name == "ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ") {
        EXPECT_EQ(EncDecVIGE(enciphered, CipherKey(), 0), name)
            << "the enciphered copy holds the same name";
      }
      EXPECT_EQ(HighScoreRanking::Of(*reloaded.game).Name(row + 1), name);
    }
  }
}

// Large and fractional numbers must survive the text form without rounding or an exponent.
TEST(SaveFile, NumbersReadBackAsWritten) {
  test::TempDir tmp;
  SavedRun run(tmp.Dir());
  run.Start();
  Globals& g = run.g();
  // Fifteen digits, still below 2^53, so a double holds it exactly as well.
  g.g_ScoreToBeSent = 987654321012345;
  g.g_TotalCoins = 123456789;
  // The quarter seconds give the date a long fraction. It is compared for equality after the
  // reload, so the file must carry enough digits to restore the very same double.
  g.g_LastDate = System::MakeDateTime(2031, 12, 31, 23, 59, 59.75);
  g.g_SelectedCharacter = 7;
  ASSERT_TRUE(SaveScore(*run.game));
  ASSERT_TRUE(SaveMoney(*run.game));
  ASSERT_TRUE(SaveOptions(*run.game));
  const std::string path = tmp.File("NuboSave.ini");
  IniFile ini;
  ini.Open(path);
  EXPECT_EQ(ini.ReadString("score", "scoretbs1", ""), "987654321012345");
  EXPECT_EQ(ini.ReadString("score", "coins", ""), Enc("123456789"));
  EXPECT_EQ(ini.ReadString("score", "coins1", ""), "123456789");

  SavedRun next(tmp.Dir());
  next.Start();
  EXPECT_EQ(next.g().g_ScoreToBeSent, 987654321012345);
  EXPECT_EQ(next.g().g_LastDate, g.g_LastDate);
  EXPECT_EQ(next.g().g_SelectedCharacter, 7);
}

// Gives every group of keys a value unlike the one on disk, saves through each operation, and
// checks the trace and the next run. No save may touch "score/score", which still holds its first
// value at the end.
TEST(SaveFile, EachOperationWritesItsOwnKeysAndSaysSoInTheTrace) {
  test::TempDir tmp;
  SavedRun run(tmp.Dir());
  run.Start();
  const std::string path = tmp.File("NuboSave.ini");
  const std::string before = test::ReadFile(path);
  Globals& g = run.g();
  g.g_MusicOnOff = 0;
  g.g_SFXOnOff = 0;
  g.g_GameControllerType = 0;
  g.g_InGameTutorial = 1;
  g.g_DefaultHSName = "Mara";
  g.g_LastDate = 45000.5;
  g.g_ScoreToBeSent = 4200;
  g.g_TotalCoins = 310;
  g.g_HighScoreTable[0] = {"Mara", "123456"};

  // Made after the start, so the five calls below are the only saves it should report.
  test::TraceLog trace(*run.game);
  SaveOptions(*run.game);
  SaveScore(*run.game);
  SaveCoins(*run.game);
  SaveMoney(*run.game);
  SaveHighScore(*run.game);
  const auto lines = trace.Events("save");
  ASSERT_EQ(lines.size(), 5u);
  // SaveMoney reports itself as "SaveCoins", which is why that name stands here twice.
  const char* ops[] = {"SaveOptions", "SaveScore", "SaveCoins", "SaveCoins", "SaveHighScore"};
  // The second coin save finds the file holding them already: saved all the same.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NE(lines[i].find("\"op\":\"" + std::string(ops[i]) + "\""), std::string::npos)
        << lines[i];
    EXPECT_NE(lines[i].find("\"written\":1"), std::string::npos) << lines[i];
  }

  SavedRun next(tmp.Dir());
  next.Start();
  const Globals& n = next.g();
  EXPECT_EQ(n.g_MusicOnOff, 0);
  EXPECT_EQ(n.g_SFXOnOff, 0);
  EXPECT_EQ(n.g_GameControllerType, 0);
  EXPECT_EQ(n.g_InGameTutorial, 1);
  EXPECT_EQ(n.g_DefaultHSName, "Mara");
  EXPECT_EQ(n.g_LastDate, 45000.5);
  EXPECT_EQ(n.g_ScoreToBeSent, 4200);
  EXPECT_EQ(n.g_HighScoreTable[0].name, "Mara");
  EXPECT_EQ(HighScoreRanking::Of(*next.game).Score(1), 123456);
  IniFile ini;
  ini.Open(path);
  EXPECT_EQ(ini.ReadReal("score", "coins1", -1), 310);
  EXPECT_EQ(ini.ReadReal("check", "init", -1), 1);
  EXPECT_EQ(ini.ReadString("score", "score", ""), Enc("0")) << "only the first start writes it";
  EXPECT_NE(test::ReadFile(path), before);
}

// Without "init" the file does not count as a save, however much else it holds. Its control 0 and
// name "Old" must give way to the start values 1 and "None", and its text survives only in the
// copy beside the new file.
TEST(SaveFile, ALostInitMarkIsAFirstStartAgainWithTheOldFileKept) {
  test::TempDir tmp;
  const std::string old = "[options]\ncontrol=0\ndefname=\"Old\"\n[hscore]\nname10=\"Kept?\"\n";
  test::WriteFile(tmp.File("NuboSave.ini"), old);
  SavedRun run(tmp.Dir());
  ::testing::internal::CaptureStderr();
  run.Start();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("kept as " + tmp.File("NuboSave.ini.kept-1")), std::string::npos) << err;
  EXPECT_EQ(test::ReadFile(tmp.File("NuboSave.ini.kept-1")), old);
  EXPECT_EQ(run.g().g_GameControllerType, 1);
  EXPECT_EQ(run.g().g_DefaultHSName, "None");
  EXPECT_EQ(run.g().g_HighScoreTable[0].name, "ZKW");
  const std::string path = tmp.File("NuboSave.ini");
  EXPECT_EQ(SavedText(path, "check", "init"), "1");
  EXPECT_EQ(SavedText(path, "options", "control"), "1");
  EXPECT_EQ(SavedText(path, "hscore", "name10"), "ZKW");
}

// Bad files: whatever is unusable takes its default, the game says so once, nothing crashes.
TEST(SaveFile, BadFilesLoadTheDefaultsKeyByKey) {
  // The fixed seed gives the same junk in each run, so a failure can be repeated.
  std::mt19937 rng(3);
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>(rng() & 0xFF);
  // Begins with valid settings and is padded with comment lines until it just passes the limit.
  // Music is expected at 1 although the file says 0: a file over the limit is not used even in
  // part.
  std::string huge = "[check]\ninit=1\n[options]\nmusic=0\ncontrol=1\n";
  while (huge.size() <= IniFile::kMaxFileBytes) huge += "; padding padding padding padding\n";

  // One bad file and what must be in memory after the start. "notice" says whether a line on
  // standard error is expected. Control 1 with the name "None" marks a first start; control 0 with
  // "ZKW" marks a file whose "init" was read and whose other keys took their defaults.
  struct Case {
    const char* what;
    std::string text;
    bool notice;
    int music, control;
    std::string defname;
    std::string row0name, row0score;
    long long toBeSent;
  };
  // Damage stops at the key it hits. In "truncated line" the cut falls in "defname", so the music
  // 0 and control 1 before it still count. In "wrong kinds" a control of -1 becomes 0 and an sfx
  // of 7 becomes 1, yet the row score "lots" stays, being a text in the table. The pending score
  // of twenty digits is more than a long long can hold, so it becomes 0.
  const Case cases[] = {
      {"binary junk", junk, true, 1, 1, "None", "ZKW", "100000", 0},
      {"junk after a good start", "[check]\ninit=1\n[options]\nmusic=0\n" + junk, true, 0, 0, "ZKW",
       "ZKW", "100000", 0},
      {"truncated line", "[check]\ninit=1\n[options]\nmusic=0\ncontrol=1\ndefn", true, 0, 1, "ZKW",
       "ZKW", "100000", 0},
      {"truncated section", "[check]\ninit=1\n[optio", true, 1, 0, "ZKW", "ZKW", "100000", 0},
      // A quote that never closes was cut short: no stray quote in the name.
      {"truncated quote", "[check]\ninit=1\n[options]\ndefname=\"Ann", true, 1, 0, "ZKW", "ZKW",
       "100000", 0},
      {"wrong kinds",
       "[check]\ninit=1\ndate=yesterday\n[options]\nmusic=loud\nsfx=7\ncontrol=-1\nrated=0.5\n"
       "ingametuto=1e300\nchse=nan\n[score]\nscoretbs=\"abc\"\n[hscore]\nname10=A\n"
       "score10=\"lots\"\n",
       true, 1, 0, "ZKW", "A", "lots", 0},
      {"numbers out of range",
       "[check]\ninit=1\ndate=inf\n[options]\nmusic=2\ncontrol=99999999999\n", true, 1, 0, "ZKW",
       "ZKW", "100000", 0},
      {"pending score too big",
       "[check]\ninit=1\n[score]\nscoretbs=\"" + Enc("99999999999999999999") + "\"\n", true, 1, 0,
       "ZKW", "ZKW", "100000", 0},
      {"larger than 1 MB", huge, true, 1, 1, "None", "ZKW", "100000", 0},
      {"empty file", "", false, 1, 1, "None", "ZKW", "100000", 0},
      {"hand-written, BOM and CRLF",
       "\xEF\xBB\xBF; mine\r\n[check]\r\ninit = 1\r\n[options]\r\nmusic = 0\r\n"
       "defname = Bo\r\n[score]\r\nscoretbs = \"" +
           Enc("12") + "\"\r\n",
       false, 0, 0, "Bo", "ZKW", "100000", 12},
      {"nul bytes", "[check]\ninit=1\n[options]\nmusic=\0\ndefname=\"a\0b\"\n"s, true, 1, 0,
       "a\0b"s, "ZKW", "100000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    const std::string path = tmp.File("NuboSave.ini");
    test::WriteFile(path, c.text);
    SavedRun run(tmp.Dir());
    ::testing::internal::CaptureStderr();
    run.Start();
    // Play saves every group once: what was bad in the file is then written over.
    SaveOptions(*run.game);
    SaveScore(*run.game);
    SaveHighScore(*run.game);
    // The capture spans the start and all three saves, so the single line expected below is the
    // total: a save must not repeat what the start has said.
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (c.notice) {
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_NE(err.find("defaults"), std::string::npos) << err;
      EXPECT_NE(err.find(path), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
    const Globals& g = run.g();
    EXPECT_EQ(g.g_MusicOnOff, c.music);
    EXPECT_EQ(g.g_GameControllerType, c.control);
    EXPECT_EQ(g.g_DefaultHSName, c.defname);
    EXPECT_EQ(g.g_SFXOnOff, 1);
    EXPECT_EQ(g.g_GameRated, 0);
    EXPECT_EQ(g.g_InGameTutorial, 0);
    EXPECT_EQ(g.g_SelectedCharacter, 0);
    EXPECT_EQ(g.g_LastDate, test::kSaveNow);
    EXPECT_EQ(g.g_ScoreToBeSent, c.toBeSent);
    EXPECT_EQ(g.g_HighScoreTable[0].name, c.row0name);
    EXPECT_EQ(g.g_HighScoreTable[0].score, c.row0score);
    // Ten even where a row's score is "lots": a score that is no number does not drop its row from
    // the ranking.
    EXPECT_EQ(HighScoreRanking::Of(*run.game).Count(), 10);

    // What start-up and the saves left is a whole, clean file the next run reads quietly.
    IniFile ini;
    EXPECT_TRUE(ini.Open(path));
    EXPECT_EQ(ini.ReadReal("check", "init", -1), 1);
    SavedRun next(tmp.Dir());
    ::testing::internal::CaptureStderr();
    next.Start();
    const std::string again = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(again, "");
    // The same values as in the first run, now without a complaint: the saves wrote down what was
    // accepted, not what the bad file said.
    EXPECT_EQ(next.g().g_MusicOnOff, c.music);
    EXPECT_EQ(next.g().g_GameControllerType, c.control);
  }
}

// When no save can succeed, each operation returns false, one line is printed for the whole run,
// and the values in memory stay as the game set them.
TEST(SaveFile, AnUnwritableFolderIsSaidOnceAndTheGamePlaysOn) {
  test::TempDir tmp;
  // A folder cannot be made below a plain file. Unlike a folder without write permission, this
  // also stops a run as root.
  test::WriteFile(tmp.File("a-file"), "not a folder");
  struct Case {
    const char* what;
    std::string dir;
    int lines;
  } cases[] = {
      {"the folder cannot be made", tmp.File("a-file/save"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WholeGame game;
    game.platform.system.SetStorageDir(c.dir);
    test::TraceLog trace(*game);
    ::testing::internal::CaptureStderr();
    game->Start();
    game.Frames(30);
    Globals& g = game->g;
    g.g_MusicOnOff = 0;
    g.g_DefaultHSName = "Kept";
    g.g_HighScoreTable[0] = {"Top", "555555"};
    EXPECT_FALSE(SaveOptions(*game));
    EXPECT_FALSE(SaveScore(*game));
    EXPECT_FALSE(SaveCoins(*game));
    EXPECT_FALSE(SaveHighScore(*game));
    EXPECT_FALSE(SaveOptions(*game));
    game.Frames(30);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
    EXPECT_NE(err.find("cannot write the save file " + c.dir), std::string::npos) << err;
    EXPECT_EQ(g.g_MusicOnOff, 0) << "the values stay in memory";
    EXPECT_EQ(g.g_DefaultHSName, "Kept");
    EXPECT_EQ(g.g_HighScoreTable[0].name, "Top");
    const auto lines = trace.Events("save");
    // The five calls above account for five events; the others come from start-up and the frames,
    // whose saves must fail in the same way.
    ASSERT_GE(lines.size(), 7u);
    for (const std::string& l : lines) EXPECT_EQ(l.find("\"written\":1"), std::string::npos) << l;
  }
  // Making the save folder must not have replaced the file that stands in its way.
  EXPECT_TRUE(fs::is_regular_file(tmp.File("a-file")));
}

// A file that is there but cannot be read at all may hold the player's table: start-up keeps it
// beside a fresh file, and no save writes one group of keys over such a file.
TEST(SaveFile, AFileThatCannotBeReadIsKeptAsideBeforeANewOneIsWritten) {
  // A single comment line of 2 MB puts the file over the reader's limit while the name before it
  // is still worth keeping. The first block meets such a file at start-up, the second in the
  // middle of a run.
  const std::string huge = "[hscore]\nname10=\"Kept\"\n" + std::string(2 << 20, ';') + "\n";
  {
    test::TempDir tmp;
    test::WriteFile(tmp.File("NuboSave.ini"), huge);
    test::WholeGame game;
    game.platform.system.SetStorageDir(tmp.File(""));
    ::testing::internal::CaptureStderr();
    game->Start();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not be read"), std::string::npos) << err;
    EXPECT_NE(err.find("kept as " + tmp.File("NuboSave.ini.kept-1")), std::string::npos) << err;
    EXPECT_EQ(test::ReadFile(tmp.File("NuboSave.ini.kept-1")), huge);
    EXPECT_NE(test::ReadFile(tmp.File("NuboSave.ini")).find("init=1"), std::string::npos)
        << "a fresh file begins";
    // The name "Kept" is only in the copy; nothing of a file over the limit goes into the new
    // table.
    EXPECT_EQ(game->g.g_HighScoreTable[0].name, "ZKW");
  }
  {
    test::TempDir tmp;
    test::WholeGame game;
    game.platform.system.SetStorageDir(tmp.File(""));
    game->Start();
    // The file turns unreadable while the game runs.
    test::WriteFile(tmp.File("NuboSave.ini"), huge);
    game->g.g_MusicOnOff = 0;
    game->g.g_HighScoreTable[0].name = "Mine";
    ::testing::internal::CaptureStderr();
    // This save finds the unreadable file, moves it aside and writes a complete new one. The table
    // save after it then meets a sound file, so only one line is printed and there is one copy.
    EXPECT_TRUE(SaveOptions(*game));
    EXPECT_TRUE(SaveHighScore(*game));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("kept as " + tmp.File("NuboSave.ini.kept-1")), std::string::npos) << err;
    EXPECT_EQ(test::ReadFile(tmp.File("NuboSave.ini.kept-1")), huge) << "moved whole";
    // The new file holds everything the game has, not the options alone.
    SavedRun next(tmp.File(""));
    next.Start();
    EXPECT_EQ(next.g().g_MusicOnOff, 0);
    EXPECT_EQ(next.g().g_HighScoreTable[0].name, "Mine");
    EXPECT_EQ(next.g().g_HighScoreTable[1].name, "ZKW");
  }
}

// An empty storage folder means no save file: the path is empty, saves and loads return false
// without a word, and the game works from memory.
TEST(SaveFile, WithoutStorageNothingIsReadOrWritten) {
  test::WholeGame game(false, std::make_unique<test::NoScenes>());
  EXPECT_EQ(game.platform.system.StorageDir(), "") << "tests never reach the real save file";
  EXPECT_EQ(SaveFilePath(*game), "");
  // Set before the game is initialised, because the default name is chosen by language then.
  game.platform.system.SetLanguage("it");
  ::testing::internal::CaptureStderr();
  GameInit(*game);
  Globals& g = game->g;
  EXPECT_EQ(g.g_DefaultHSName, "Niente");
  EXPECT_EQ(g.g_GameControllerType, 1);
  EXPECT_EQ(g.g_HighScoreTable[0].score, "100000");
  EXPECT_EQ(HighScoreRanking::Of(*game).Score(10), 10000);
  g.g_HighScoreTable[0] = {"Mine", "200000"};
  for (auto* op : {SaveOptions, SaveScore, SaveCoins, SaveHighScore}) EXPECT_FALSE(op(*game));
  // A load that has nothing to read must leave the table alone. Resetting it to the defaults here
  // would wipe a score made in this session.
  EXPECT_FALSE(LoadHighScore(*game));
  EXPECT_EQ(g.g_HighScoreTable[0].name, "Mine") << "the table in memory is the only one";
  EXPECT_EQ(HighScoreRanking::Of(*game).Name(1), "Mine");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no storage is no fault";
}

}  // namespace
}  // namespace nubo

namespace nubo {
namespace {

namespace fs = std::filesystem;
using test::SavedRun;

// A file as the game saves it after a few games: ten rows of the player's own.
struct SavedTable {
  // Must stay declared before the path, whose initialiser asks it for the file name: members are
  // initialised in the order of their declaration.
  test::TempDir tmp;
  std::string path = tmp.File("NuboSave.ini");
  std::array<HighScoreRow, 10> rows;
  std::string text;
  // Fills the table with values that cannot be taken for defaults: scores run from 900000 down to
  // 270000, where the default table has 100000 to 10000, and no name is "ZKW". Music and control
  // are 0 because a first start would set them to 1. The check is an EXPECT since a constructor
  // cannot use the ASSERT macros.
  SavedTable() {
    SavedRun run(tmp.Dir());
    run.Start();
    const char* names[] = {"Lia",   "say \"hi\"", "a=b;#c", "Zoë", "東京",
                           "🙂x", "[x]",        "\\q",    "Bo",  "Al"};
    for (int r = 0; r < 10; ++r) rows[r] = {names[r], std::to_string(900000 - 70000 * r)};
    run.g().g_HighScoreTable = rows;
    run.g().g_GameControllerType = 0;
    run.g().g_MusicOnOff = 0;
    run.g().g_DefaultHSName = "Lia";
    EXPECT_TRUE(SaveHighScore(*run.game) && SaveOptions(*run.game));
    text = test::ReadFile(path);
  }
};

// An "init" that is there but unreadable is treated differently from a missing one: the file still
// counts as a save, and its options and table load.
TEST(SaveFile, AnInitThatIsNotANumberKeepsTheTableAndTheOptions) {
  SavedTable saved;
  std::string text = saved.text;
  text.replace(text.find("init=1"), 6, "init=abc");
  test::WriteFile(saved.path, text);
  {
    SavedRun run(saved.tmp.Dir());
    const std::string err = test::StartCapturingStderr(run);
    EXPECT_NE(err.find("\"init\""), std::string::npos) << err;
    EXPECT_EQ(run.g().g_GameControllerType, 0) << "not a first start";
    EXPECT_EQ(run.g().g_MusicOnOff, 0);
    EXPECT_EQ(run.g().g_DefaultHSName, "Lia");
    for (int r = 0; r < 10; ++r) EXPECT_EQ(run.g().g_HighScoreTable[r].name, saved.rows[r].name);
    EXPECT_EQ(test::ReadFile(saved.path + ".kept-1"), text);
    // Saves the score only, yet the "init" mark is sound afterwards: the first save after damage
    // rewrites the whole file and not just its own keys.
    EXPECT_TRUE(SaveScore(*run.game));
  }
  // The first save made the file whole again, its mark too.
  EXPECT_EQ(test::SavedText(saved.path, "check", "init"), "1");
  SavedRun next(saved.tmp.Dir());
  EXPECT_EQ(test::StartCapturingStderr(next), "");
  EXPECT_EQ(next.g().g_HighScoreTable[1].name, "say \"hi\"");
}

// Every damage a saved table can meet: the old file is kept beside the new one, one line says
// where, the rows that read whole keep their places, no row pairs a name with a score it did not
// have or gains a stray quote, and the restart after the next save reads quietly.
TEST(SaveFile, EveryDamageKeepsACopyAndTheRowsThatReadWhole) {
  const SavedTable saved;
  // One damaged version of the saved text, named for the failure message.
  struct Damage {
    std::string what;
    std::string text;
    bool firstStart = false;  // no "init": the first start's values and table
  };
  std::vector<Damage> damages;
  std::string noInit = saved.text;
  // Seven characters, the line break included, so that no empty line is left behind.
  noInit.erase(noInit.find("init=1\n"), 7);
  damages.push_back({"lost its init line", noInit, true});
  std::string cr = saved.text;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  damages.push_back({"lines ending in lone CR", cr});
  std::string badInit = saved.text;
  badInit.replace(badInit.find("init=1"), 6, "init=x1");
  damages.push_back({"damaged init", badInit});
  // Cut short in the middle of every line of the table, and after every one of its lines.
  for (std::size_t at = saved.text.find("[hscore]"); at < saved.text.size();) {
    const std::size_t end = saved.text.find('\n', at) + 1;
    damages.push_back(
        {"cut at byte " + std::to_string((at + end) / 2), saved.text.substr(0, (at + end) / 2)});
    if (end < saved.text.size())
      damages.push_back({"cut at byte " + std::to_string(end), saved.text.substr(0, end)});
    at = end;
  }

  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    test::TempDir tmp;
    const std::string path = tmp.File("NuboSave.ini");
    test::WriteFile(path, d.text);
    std::array<HighScoreRow, 10> loaded;
    {
      SavedRun run(tmp.Dir());
      const std::string err = test::StartCapturingStderr(run);
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_NE(err.find("kept as " + path + ".kept-1"), std::string::npos) << err;
      EXPECT_EQ(test::ReadFile(path + ".kept-1"), d.text) << "kept byte for byte";
      loaded = run.g().g_HighScoreTable;
      for (int r = 0; r < 10; ++r) {
        const HighScoreRow& row = loaded[r];
        const std::string key = std::to_string(r);
        // The test's own verdict on row r. Its plain name key must be there and its plain score
        // line must have its end, be it CR or LF; a score cut in the middle, such as 76 for
        // 760000, would otherwise pass as a number. The name is written before the score, so a
        // finished score line means a finished name line. A missing score key gives npos, and the
        // search from there finds nothing.
        const bool whole =
            !d.firstStart && d.text.find("name1" + key + "=") != std::string::npos &&
            d.text.find_first_of("\r\n", d.text.find("score1" + key + "=")) != std::string::npos;
        const bool original = row.name == saved.rows[r].name && row.score == saved.rows[r].score;
        const bool fresh = row.name == "ZKW" && row.score == std::to_string(100000 - 10000 * r);
        // A row is all or nothing: either both its name and score are the saved ones, or both are
        // the defaults for that very row, such as "ZKW" with 70000 for row 3.
        EXPECT_TRUE(whole ? original : fresh) << r << ": " << row.name << " " << row.score;
      }
      // The options stand before the table in the file, so a cut within the table leaves the
      // control at the saved 0. Only the missing "init" brings back the start value 1.
      EXPECT_EQ(run.g().g_GameControllerType, d.firstStart ? 1 : 0);
      // The next save, whatever it is for, makes the file whole.
      EXPECT_TRUE(SaveCoins(*run.game));
    }
    SavedRun next(tmp.Dir());
    EXPECT_EQ(test::StartCapturingStderr(next), "");
    for (int r = 0; r < 10; ++r) {
      // Compared with what the damaged start loaded, not with the original table: rows that fell
      // back to defaults are now the saved ones.
      EXPECT_EQ(next.g().g_HighScoreTable[r].name, loaded[r].name) << r;
      EXPECT_EQ(next.g().g_HighScoreTable[r].score, loaded[r].score) << r;
    }
    EXPECT_EQ(test::ReadFile(path + ".kept-1"), d.text) << "the copy outlives the repair";
    // Neither the repairing save nor the quiet restart may set aside another copy.
    EXPECT_FALSE(fs::exists(path + ".kept-2"));
  }
}

// The table shows a row's score as the file has it; only the ranking reads it as a number, and
// whatever is no score (a sign, an exponent, past 15 digits, letters) ranks as 0.
TEST(SaveFile, ARowScoreShowsAsWrittenAndRanksAsItReads) {
  // "ranks" is the number the ranking should use for the text, and "told" whether the start should
  // report it. Fifteen digits are accepted; the last case has sixteen and ranks as 0.
  struct Case {
    const char* text;
    long long ranks;
    bool told;
  } cases[] = {
      {"0050000", 50000, false},
      {"+7", 7, false},
      {"999999999999999", 999999999999999, false},
      {"abc", 0, true},
      {"1e5", 0, true},
      {"-5", 0, true},
      {"1234567890123456", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::TempDir tmp;
    std::string text = "[check]\ninit=1\n[hscore]\n";
    for (int r = 0; r < 10; ++r) {
      const std::string n = std::to_string(r);
      // The other nine rows score from 100 down to 91, and row 5 gets the text under test.
      text += "name1" + n + "=\"R" + n + "\"\nscore1" + n + "=\"" +
              (r == 5 ? c.text : std::to_string(100 - r)) + "\"\n";
    }
    test::WriteFile(tmp.File("NuboSave.ini"), text);
    SavedRun run(tmp.Dir());
    const std::string err = test::StartCapturingStderr(run);
    EXPECT_EQ(run.g().g_HighScoreTable[5].score, c.text) << "shown as the file has it";
    const HighScoreRanking& ranking = HighScoreRanking::Of(*run.game);
    // The place of row 5 moves with its score, first with 50000 and last with 7, so it is looked
    // up by name. Places begin at 1, so 0 here means it was not found.
    int place = 0;
    for (int p = 1; p <= 10; ++p)
      if (ranking.Name(p) == "R5") place = p;
    ASSERT_GT(place, 0);
    EXPECT_EQ(ranking.Score(place), c.ranks);
    EXPECT_EQ(err.empty(), !c.told) << err;
    if (c.told) {
      EXPECT_NE(err.find("ranked as 0"), std::string::npos) << err;
    }
  }
}

// Each of the three files lacks "init" and is set aside by its start. The second equals the first
// byte for byte and needs no new copy; the third differs and must get the next number instead of
// replacing the first copy.
TEST(SaveFile, KeptCopiesAreNeverWrittenOver) {
  test::TempDir tmp;
  const std::string path = tmp.File("NuboSave.ini");
  const std::string first = "[hscore]\nname10=\"One\"\n", second = "[hscore]\nname10=\"Two\"\n";
  for (const std::string& text : {first, first, second}) {
    // Writes over the fresh file that the start before it left, so each round meets the damage
    // anew.
    test::WriteFile(path, text);
    SavedRun run(tmp.Dir());
    test::StartCapturingStderr(run);
  }
  EXPECT_EQ(test::ReadFile(path + ".kept-1"), first);
  EXPECT_EQ(test::ReadFile(path + ".kept-2"), second)
      << "the same damage twice is kept once, a new one beside it";
  EXPECT_FALSE(fs::exists(path + ".kept-3"));
}

// Any table the game can make, names of any script at the longest the entry keeps and any
// score, reads back as written, and the file reads quietly.
TEST(SaveFile, AnyTableTheGameCanMakeReadsBackAsWritten) {
  // Syntax characters, escape look-alikes, control characters, several scripts, a flag made of two
  // code points and an invisible space. Random joins of these give combinations that a fixed list
  // would miss.
  const std::vector<std::string> pieces = {
      "a", "Z", " ",  "\"",   "#",  "=",  ";",  "[",  "]",    "\\", "\\n", "\\x41", "é",
      "ß", "Ж", "東", "🙂", "🇮🇹", "\t", "\n", "\r", "\x7f", "'",  "%s",  "ÿ",     "\xe2\x80\x8b"};
  std::mt19937 rng(20);
  test::TempDir tmp;
  SavedRun run(tmp.Dir());
  run.Start();
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    std::array<HighScoreRow, 10> rows;
    for (HighScoreRow& row : rows) {
      row.name.clear();
      // The first round uses sixteen pieces for each name, so the full length is tested for
      // certain; later rounds use 0 to 16, empty names among them. Some pieces are several
      // characters long, so a name can pass the limit before it is cut.
      const int length = round == 0 ? 16 : static_cast<int>(rng() % 17);
      for (int i = 0; i < length; ++i) row.name += pieces[rng() % pieces.size()];
      // The entry keeps 16 characters; what the game holds is never more.
      row.name = Utf8Prefix(row.name, 16);
      row.score = std::to_string(rng() % 1000000000000000ULL);
    }
    run.g().g_HighScoreTable = rows;
    // The same name is also saved as an option, so the quoting of both groups is tested.
    run.g().g_DefaultHSName = rows[0].name;
    ASSERT_TRUE(SaveHighScore(*run.game) && SaveOptions(*run.game));
    EXPECT_TRUE(test::IsUtf8(test::ReadFile(tmp.File("NuboSave.ini"))));
    SavedRun next(tmp.Dir());
    EXPECT_EQ(test::StartCapturingStderr(next), "");
    for (int r = 0; r < 10; ++r) {
      EXPECT_EQ(next.g().g_HighScoreTable[r].name, rows[r].name) << r;
      EXPECT_EQ(next.g().g_HighScoreTable[r].score, rows[r].score) << r;
    }
    EXPECT_EQ(next.g().g_DefaultHSName, rows[0].name);
  }
}

// A name longer than any the entry makes (a hand-edited file) is cut as the entry cuts one, when
// read and when written: its enciphered copy, four bytes of file a character, would otherwise
// make a file too big for the next start to read, and that start would lose the whole table.
TEST(SaveFile, ANameTooLongForTheEntryIsBoundedWhenReadAndWhenWritten) {
  std::string huge;
  // As plain text this is 600000 bytes, still under the reader's limit, so the file loads.
  // Enciphered at four bytes a character, it would add another 1200000 and push the saved file
  // over.
  for (int i = 0; i < 300000; ++i) huge += "ÿ";
  const std::string cut = Utf8Prefix(huge, 16);
  for (const bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile ? "read from the file" : "held in memory");
    test::TempDir tmp;
    {
      SavedRun run(tmp.Dir());
      if (fromFile)
        test::WriteFile(tmp.File("NuboSave.ini"),
                        "[check]\ninit=1\n[hscore]\nname10=\"" + huge + "\"\nscore10=\"5\"\n");
      test::StartCapturingStderr(run);
      // Set after the start, so the cut made while reading cannot help and the one made while
      // writing must do the work.
      if (!fromFile) run.g().g_HighScoreTable[0].name = huge;
      run.g().g_HighScoreTable[1] = {"Second", "4"};
      ASSERT_TRUE(SaveHighScore(*run.game));
    }
    // Far below the limit: a table with sixteen characters to a name fits in a few kilobytes.
    EXPECT_LT(fs::file_size(tmp.File("NuboSave.ini")), 4096u);
    SavedRun next(tmp.Dir());
    EXPECT_EQ(test::StartCapturingStderr(next), "");
    EXPECT_EQ(next.g().g_HighScoreTable[0].name, cut);
    // The row after the long name must survive as well, since a file over the limit would lose the
    // whole table.
    EXPECT_EQ(next.g().g_HighScoreTable[1].name, "Second");
  }
}

// `--control` holds for one run: the file keeps the player's own choice, unless the player
// chooses on the options page in that run.
TEST(SaveFile, TheControlTypeGivenForOneRunIsNotSaved) {
  test::TempDir tmp;
  test::WriteFile(tmp.File("NuboSave.ini"), "[check]\ninit=1\n[options]\ncontrol=1\n");
  {
    test::WholeGame game;
    game.platform.system.SetStorageDir(tmp.Dir());
    // Set before the start, which is where the override takes the place of the file's value.
    game->controlOverride = 0;
    game->Start();
    EXPECT_EQ(game->g.g_GameControllerType, 0) << "play uses the override";
    EXPECT_TRUE(SaveOptions(*game));
    EXPECT_EQ(test::SavedText(tmp.File("NuboSave.ini"), "options", "control"), "1");
    // The player switches on the options page: from now on that is the choice kept.
    game->g.g_GameControllerType = 0;
    // The value is 0 already because of the override, so the number alone cannot show that the
    // player chose it. This call makes the difference, and the next save then writes 0 over the
    // file's 1.
    ControlChosenByPlayer(*game);
    EXPECT_TRUE(SaveOptions(*game));
    EXPECT_EQ(test::SavedText(tmp.File("NuboSave.ini"), "options", "control"), "0");
  }
}

}  // namespace
}  // namespace nubo
