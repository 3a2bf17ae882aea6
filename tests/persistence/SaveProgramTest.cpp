// The program itself: a first start makes the save file, the next run keeps it as it is.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "SaveFixture.h"

namespace nubo {
namespace {

int RunNubo(const std::string& args, std::string& output) {
  const std::string cmd = std::string(NUBO_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace
}  // namespace nubo
