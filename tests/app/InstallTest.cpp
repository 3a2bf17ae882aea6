// The installed program: `cmake --install` into a fresh prefix lays out what a desktop looks for,
// and the program started there from any folder plays from the assets installed beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "ProgramRun.h"
#include "app/CommandLine.h"
#include "app/ManualPage.h"

namespace {

namespace fs = std::filesystem;
using nubo::test::Outcome;
using nubo::test::Slurp;

std::string Quoted(const fs::path& p) {
  std::string q = p.string();
  q.insert(q.begin(), '\'');
  q.push_back('\'');
  return q;
}

// Every long flag a text names; the manual writes each dash as "\-".
std::set<std::string> Flags(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  std::set<std::string> out;
  const std::regex flag(R"(--[a-z][a-z-]*[a-z])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), flag); it != std::sregex_iterator();
       ++it)
    out.insert(it->str());
  return out;
}

const fs::path kDist = fs::path(NUBO_SOURCE_DIR) / ".." / "dist";

TEST(Manual, NamesEveryFlagTheHelpNamesAndNoOther) {
  const std::set<std::string> help = Flags(nubo::Usage());
  EXPECT_GT(help.size(), 20u);
  EXPECT_EQ(Flags(Slurp(kDist / "nubo.6")), help);
}

TEST(Manual, SynopsisAndOptionsAreMadeFromTheTableOfFlags) {
  const std::string page = Slurp(kDist / "nubo.6");
  std::string made;
  ASSERT_TRUE(nubo::WithManualFlags(page, made));
  EXPECT_EQ(made, page) << "dist/nubo.6 differs from the table of flags (app/FlagTable.cpp): "
                           "cmake --build build --target manual writes it";
  // Each entry of the options names its flags in bold, its value's capitals in italic.
  EXPECT_NE(page.find(".TP\n\\fB\\-\\-window\\-size\\fR \\fIW\\fRx\\fIH\\fR\nOpen the window"),
            std::string::npos);
  EXPECT_NE(page.find(".TP\n\\fB\\-\\-help\\fR, \\fB\\-h\\fR\nPrint the options"),
            std::string::npos);
}

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#if defined(_WIN32)
    return;
#endif
    prefix = fs::temp_directory_path() / ("nubo_install_" + std::to_string(getpid()));
    fs::remove_all(prefix);
    installed = nubo::test::RunCommand(Quoted(NUBO_CMAKE_COMMAND) + " --install " +
                                       Quoted(NUBO_BUILD_TREE) + " --prefix " + Quoted(prefix));
  }
  static void TearDownTestSuite() {
    if (!prefix.empty()) fs::remove_all(prefix);
  }
  void SetUp() override {
#if defined(_WIN32)
    // This is the Linux layout under a prefix; the Windows one, the zip's and the installer's,
    // is checked by scripts/test-windows under Wine.
    GTEST_SKIP() << "the Windows build installs with its installer";
#endif
    ASSERT_EQ(installed.code, 0) << installed.output;
  }
  // The installed program, started from the root folder, far from the build and the checkout.
  static Outcome Nubo(const std::string& args) {
    return nubo::test::RunCommand("cd / && " + Quoted(prefix / "bin" / "nubo") + " " + args);
  }
  static fs::path prefix;
  static Outcome installed;
};

fs::path InstallTest::prefix;
Outcome InstallTest::installed;

TEST_F(InstallTest, LaysOutWhatADesktopLooksFor) {
  for (const char* file :
       {"bin/nubo", "share/nubo/pictures.manifest", "share/nubo/icon.png",
        "share/nubo/scenes/EndlessGame.scene", "share/applications/nubo.desktop",
        "share/man/man6/nubo.6.gz", "share/icons/hicolor/scalable/apps/nubo.svg"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string n = std::to_string(size);
    EXPECT_TRUE(
        fs::is_regular_file(prefix / "share/icons/hicolor" / (n + "x" + n) / "apps/nubo.png"))
        << size;
  }
  // The entry starts the installed program by name and shows the installed icon.
  const std::string entry = Slurp(prefix / "share/applications/nubo.desktop");
  EXPECT_NE(entry.find("\nExec=nubo\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=nubo\n"), std::string::npos) << entry;
}

TEST_F(InstallTest, PlaysFromAnyFolderWithTheAssetsInstalledBesideIt) {
  const fs::path run = prefix / "run";
  const Outcome r = Nubo("--headless --frames 200 --save-dir " + Quoted(run / "save") +
                         " --screenshot 199:" + Quoted(run / "shot.png"));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(fs::is_regular_file(run / "save" / "NuboSave.ini"));
  ASSERT_TRUE(fs::is_regular_file(run / "shot.png"));
  EXPECT_GT(fs::file_size(run / "shot.png"), 1000u);
  const Outcome help = Nubo("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.output, nubo::Usage());

  // A layout broken in the installed copy alone stops the start: the program read that copy,
  // not the checkout it was built from.
  const fs::path layout = prefix / "share/nubo/scenes/Logo.scene";
  const std::string kept = Slurp(layout);
  std::ofstream(layout, std::ios::app) << "NoSuchKind 1 2\n";
  const Outcome broken = Nubo("--headless --no-draw --frames 5 --save-dir " + Quoted(run / "save"));
  std::ofstream(layout, std::ios::binary | std::ios::trunc) << kept;
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.output.find((prefix / "share/nubo/scenes/Logo.scene").string()),
            std::string::npos)
      << broken.output;
}

}  // namespace
