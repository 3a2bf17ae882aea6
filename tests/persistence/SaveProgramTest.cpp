// The program itself: a first start makes the save file, the next run keeps it as it is.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace nubo
