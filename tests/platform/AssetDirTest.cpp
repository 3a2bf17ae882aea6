// Where the program looks for its assets: the build folder plays the checkout's, an installed
// program the ones installed beside it, and a folder without the manifests is passed over.
#include "platform/AssetDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nubo {
namespace {

namespace fs = std::filesystem;

class AssetDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("nubo_assetdir_" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* d : {"build", "checkout/assets", "prefix/bin", "prefix/share/nubo"})
      fs::create_directories(root / d);
  }
  void TearDown() override { fs::remove_all(root); }
  // In the system's own spelling (backslashes on Windows), as the program names its folders.
  std::string At(const std::string& relative) const {
    return (root / fs::path(relative).make_preferred()).string();
  }
  void Fill(const std::string& relative) const {
    std::ofstream(root / relative / "pictures.manifest") << "# pictures\n";
  }
  AssetPlaces Places(const std::string& programDir) const {
    return {programDir.empty() ? "" : At(programDir), At("build"), At("checkout/assets"),
            "../share/nubo"};
  }
  fs::path root;
};

TEST_F(AssetDirTest, TheFirstFolderHoldingTheManifestsWins) {
  struct Case {
    const char* what;
    const char* programDir;    // relative to the test's folder; empty: the system does not say
    bool checkout, installed;  // which folders hold the manifests
    const char* found;         // empty: none
  } cases[] = {
      {"run in its build folder", "build", true, true, "checkout/assets"},
      {"installed", "prefix/bin", true, true, "prefix/share/nubo"},
      {"installed, its share folder emptied", "prefix/bin", true, false, "checkout/assets"},
      {"installed, the checkout gone", "prefix/bin", false, true, "prefix/share/nubo"},
      {"the build folder without its checkout", "build", false, true, ""},
      {"its own folder unknown", "", true, true, "checkout/assets"},
      {"nowhere", "prefix/bin", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(root / "checkout/assets/pictures.manifest");
    fs::remove(root / "prefix/share/nubo/pictures.manifest");
    if (c.checkout) Fill("checkout/assets");
    if (c.installed) Fill("prefix/share/nubo");
    std::string error;
    const std::string found = FindAssetDir(Places(c.programDir), error);
    EXPECT_EQ(found, *c.found ? At(c.found) : "");
    if (found.empty()) {
      // The message names every folder looked in, so a broken install can be put right.
      for (const std::string& dir : AssetDirCandidates(Places(c.programDir)))
        EXPECT_NE(error.find(dir), std::string::npos) << error;
      EXPECT_NE(error.find("--assets"), std::string::npos) << error;
    }
  }
}

TEST_F(AssetDirTest, EachFolderIsLookedInOnceAndTheInstalledOneIsWrittenPlainly) {
  const std::vector<std::string> built = AssetDirCandidates(Places("build"));
  EXPECT_EQ(built, (std::vector<std::string>{At("checkout/assets"), At("share/nubo")}));
  // The trailing separator the system gives a program's folder changes nothing.
  const std::vector<std::string> installed = AssetDirCandidates(Places("prefix/bin/"));
  EXPECT_EQ(installed, (std::vector<std::string>{At("prefix/share/nubo"), At("checkout/assets")}));
}

TEST(AssetDir, TheProgramKnowsItsOwnFolder) {
  const AssetPlaces p = ProgramAssetPlaces();
  EXPECT_FALSE(p.programDir.empty());
  EXPECT_TRUE(fs::is_directory(p.programDir)) << p.programDir;
  EXPECT_EQ(p.checkout, NUBO_ASSET_DIR);
  EXPECT_FALSE(fs::path(p.installed).is_absolute()) << p.installed;
}

}  // namespace
}  // namespace nubo
