// The program itself: a first start makes the save file, the next run keeps it as it is, and a
// program closed while a score waits for its name keeps the score.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "SaveFixture.h"

namespace nubo {
namespace {

// The program's exit code; everything it printed is added to `output`.
int RunNubo(const std::string& args, std::string& output) {
  const test::Outcome r = test::RunNubo(args);
  output += r.output;
  return r.code;
}

TEST(SaveProgram, AFirstStartMakesTheFileAndTheNextRunKeepsIt) {
  test::TempDir tmp;
  const std::string dir = tmp.File("storage");
  const std::string args =
      "--headless --no-draw --frames 20 --lang it --save-dir " + dir + " --trace " + tmp.File("t");
  std::string out;
  ASSERT_EQ(RunNubo(args, out), 0) << out;
  EXPECT_EQ(out, "");
  const std::string path = dir + "/NuboSave.ini";
  const std::string first = test::ReadFile(path);
  EXPECT_NE(first.find("init=1\n"), std::string::npos) << first;
  EXPECT_NE(first.find("defname=\"Niente\"\n"), std::string::npos) << first;
  EXPECT_NE(first.find("name19=\"ZKW\"\n"), std::string::npos) << first;
  EXPECT_NE(test::ReadFile(tmp.File("t")).find("\"op\":\"SaveInit\",\"first_start\":1"),
            std::string::npos);

  // A row edited by hand survives the next run untouched.
  std::string edited = first;
  edited.replace(edited.find("name10=\"ZKW\""), 12, "name10=\"Lia\"");
  test::WriteFile(path, edited);
  out.clear();
  ASSERT_EQ(RunNubo(args, out), 0) << out;
  EXPECT_EQ(out, "");
  EXPECT_EQ(test::ReadFile(path), edited) << "loading writes nothing";
  EXPECT_NE(test::ReadFile(tmp.File("t")).find("\"op\":\"SaveInit\",\"first_start\":0"),
            std::string::npos);
}

TEST(SaveProgram, SwitchesToggledInThePauseAreThereOnTheNextRun) {
  test::TempDir tmp;
  const std::string dir = tmp.File("storage");
  // Launch, pause with P, switch the music off, then the sounds, then leave the game.
  test::WriteFile(tmp.File("play.txt"),
                  "100 pointer_down 320 400\n102 pointer_up 320 400\n"
                  "200 key_down P\n202 key_up P\n"
                  "300 pointer_down 192 576\n302 pointer_up 192 576\n"
                  "330 pointer_down 448 576\n332 pointer_up 448 576\n"
                  "360 pointer_down 448 384\n362 pointer_up 448 384\n");
  const std::string common = "--headless --no-draw --seed 2 --scene EndlessGame --save-dir " + dir;
  std::string out;
  ASSERT_EQ(RunNubo(common + " --frames 450 --input " + tmp.File("play.txt") + " --trace " +
                        tmp.File("first"),
                    out),
            0)
      << out;
  const std::string first = test::ReadFile(tmp.File("first"));
  EXPECT_NE(first.find("\"scene\":\"MainMenu\",\"event\":\"scene_enter\""), std::string::npos)
      << "the pause's exit left the game";
  const std::string saved = test::ReadFile(dir + "/NuboSave.ini");
  for (const char* key : {"music=0\n", "sfx=0\n", "ingametuto=1\n"})
    EXPECT_NE(saved.find(key), std::string::npos) << key << saved;

  // The next run starts with both switches off: the game scene starts no music, and the
  // options it saves at the first launch keep them off.
  out.clear();
  ASSERT_EQ(RunNubo(common + " --frames 200 --input " + tmp.File("play.txt") + " --trace " +
                        tmp.File("second"),
                    out),
            0)
      << out;
  const std::string second = test::ReadFile(tmp.File("second"));
  EXPECT_EQ(second.find("\"event\":\"music\""), std::string::npos) << second;
  EXPECT_NE(second.find("\"op\":\"SaveInit\",\"first_start\":0"), std::string::npos);
  const std::string again = test::ReadFile(dir + "/NuboSave.ini");
  for (const char* key : {"music=0\n", "sfx=0\n"})
    EXPECT_NE(again.find(key), std::string::npos) << key << again;
}

// The trace's lines of one event, in order.
std::vector<std::string> TraceLines(const std::string& trace, const std::string& event) {
  std::vector<std::string> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    if (line.find("\"event\":\"" + event + "\"") != std::string::npos) out.push_back(line);
  return out;
}

// A table any score beats, button control and a name proposed from the last entry.
std::string LowTable() {
  std::string ini = "[check]\ninit=1\n[options]\ncontrol=0\ndefname=\"Lia\"\n[hscore]\n";
  for (int row = 0; row < 10; ++row)
    ini += "name1" + std::to_string(row) + "=\"Row" + std::to_string(row) + "\"\nscore1" +
           std::to_string(row) + "=\"" + std::to_string(100 * (10 - row)) + "\"\n";
  return ini;
}

// A game lost at once in button control: the bat held against the left wall and each ball
// launched from the field (a press there misses the name box's buttons), up to frame `until`.
std::string LostGame(long until = 5000) {
  std::string play = "1 key_down Left\n";
  for (long f = 30; f < until; f += 30)
    play += std::to_string(f) + " pointer_down 320 150\n" + std::to_string(f + 1) +
            " pointer_up 320 150\n";
  return play;
}

const std::string kLostGameRun = "--headless --no-draw --seed 3 --scene EndlessGame ";

TEST(SaveProgram, ClosingAtTheNameEntryEntersTheScoreUnderWhatTheBoxHolds) {
  const std::string ini = LowTable();
  // Long after the name box has opened, what the player does in it, and the close.
  const std::string play = LostGame();
  struct Case {
    const char* what;
    std::string inTheBox;
    const char* name;
    const char* enteredAt;  // the frame of the entry
  } cases[] = {
      {"the proposal untouched", "", "Lia", "6000"},
      {"a name typed over it", "5990 text Bo\n", "Bo", "6000"},
      {"the box emptied, as OK takes it", "5990 key_down Backspace\n5991 key_up Backspace\n", "ZKW",
       "6000"},
      {"confirmed before the close: entered once", "5990 text Bo\n5991 key_down Return\n", "Bo",
       "5991"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    tmp.Write("save/NuboSave.ini", ini);
    tmp.Write("play.txt", play + c.inTheBox + "6000 quit\n");
    std::string out;
    ASSERT_EQ(RunNubo(kLostGameRun + "--save-dir " + tmp.File("save") + " --input " +
                          tmp.File("play.txt") + " --trace " + tmp.File("t"),
                      out),
              0)
        << out;
    const std::string trace = test::ReadFile(tmp.File("t"));
    const std::vector<std::string> over = TraceLines(trace, "game_over");
    ASSERT_EQ(over.size(), 1u) << "the game is lost long before the close";
    ASSERT_NE(trace.find("\"scene\":\"HighScore\",\"event\":\"scene_enter\""), std::string::npos);
    const long long points = std::stoll(over[0].substr(over[0].find("\"score\":") + 8));

    const std::vector<std::string> entered = TraceLines(trace, "name_entered");
    ASSERT_EQ(entered.size(), 1u) << trace;
    EXPECT_EQ(entered[0].rfind(std::string("{\"frame\":") + c.enteredAt + ",", 0), 0u)
        << entered[0];
    EXPECT_NE(entered[0].find("\"name\":\"" + std::string(c.name) +
                              "\",\"score\":" + std::to_string(points) + ","),
              std::string::npos)
        << entered[0];
    // The file holds the row and proposes the name next time.
    std::map<std::string, std::string> saved;
    for (const test::IniLine& l : test::PlainIni(test::ReadFile(tmp.File("save/NuboSave.ini"))))
      saved[l.section + "." + l.key] = l.value;
    const std::string name = std::string("\"").append(c.name).append("\"");
    const std::string scored = std::string("\"").append(std::to_string(points)).append("\"");
    EXPECT_EQ(saved["options.defname"], name);
    int rows = 0;
    for (char row = '0'; row <= '9'; ++row)
      rows += saved[std::string("hscore.name1") + row] == name &&
              saved[std::string("hscore.score1") + row] == scored;
    EXPECT_EQ(rows, 1) << test::ReadFile(tmp.File("save/NuboSave.ini"));
  }
}

// Closed, or restarted with R, on the game-over screen, before the name entry opens: the score
// that earned a place still goes in, under the name the entry would have proposed.
TEST(SaveProgram, ClosingOrRestartingOnTheGameOverScreenKeepsTheScore) {
  // Where the game-over screen opens, from a run that plays on past it.
  long opens = -1;
  {
    test::TempDir tmp;
    tmp.Write("save/NuboSave.ini", LowTable());
    tmp.Write("play.txt", LostGame());
    std::string out;
    ASSERT_EQ(RunNubo(kLostGameRun + "--frames 5000 --save-dir " + tmp.File("save") + " --input " +
                          tmp.File("play.txt") + " --trace " + tmp.File("t"),
                      out),
              0)
        << out;
    for (const std::string& line : TraceLines(test::ReadFile(tmp.File("t")), "scene_enter"))
      if (line.find("\"scene\":\"GameOver\"") != std::string::npos)
        opens = std::stol(line.substr(9));
    ASSERT_GT(opens, 0);
  }
  const std::string at = std::to_string(opens + 30);
  for (const std::string& end : {at + " quit\n", at + " key_down R\n" + at + " key_up R\n"}) {
    SCOPED_TRACE(end);
    test::TempDir tmp;
    tmp.Write("save/NuboSave.ini", LowTable());
    tmp.Write("play.txt", LostGame(opens) + end);
    std::string out;
    ASSERT_EQ(RunNubo(kLostGameRun + "--frames " + std::to_string(opens + 60) + " --save-dir " +
                          tmp.File("save") + " --input " + tmp.File("play.txt") + " --trace " +
                          tmp.File("t"),
                      out),
              0)
        << out;
    const std::vector<std::string> entered =
        TraceLines(test::ReadFile(tmp.File("t")), "name_entered");
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_NE(entered[0].find("\"name\":\"Lia\""), std::string::npos) << entered[0];
    int rows = 0;
    for (int row = 0; row < 10; ++row)
      rows += test::SavedText(tmp.File("save/NuboSave.ini"), "hscore",
                              "name1" + std::to_string(row)) == "Lia";
    EXPECT_EQ(rows, 1) << "the row is in the file";
  }
}

}  // namespace
}  // namespace nubo
