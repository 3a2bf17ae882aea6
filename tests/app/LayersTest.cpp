// The folders of src/ are layers, and each may include only the folders its row of
// cmake/Layers.cmake names. The build already refuses the others (each folder compiles against an
// include root of its allowed folders alone); this test reads every #include of both forms as
// well, so that what the build cannot see fails too: a path climbing out with "..", a header
// found through the file's own folder, SDL reached outside the platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = NUBO_SOURCE_DIR;

using LayerTable = std::map<std::string, std::set<std::string>>;

// The rows of NUBO_LAYER_TABLE: "layer : used used ...".
LayerTable ReadLayerTable(const fs::path& cmake) {
  std::ifstream in(cmake);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  LayerTable table;
  const std::regex row(R"re("([a-z_]+) *:([a-z_ ]*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator();
       ++it) {
    std::set<std::string>& uses = table[(*it)[1]];
    std::istringstream words((*it)[2]);
    for (std::string w; words >> w;) uses.insert(w);
  }
  return table;
}

struct Include {
  std::string where;   // file:line
  std::string from;    // the including file's folder; "" for main.cpp
  std::string target;  // as written between the quotes or brackets
};

// A problem with one include, or "" when it may stand.
std::string Check(const LayerTable& layers, const Include& i) {
  const fs::path target(i.target);
  for (const auto& part : target)
    if (part == "..") return "climbs out of its folder with \"..\"";
  const std::string first = target.begin()->string();
  if (first.rfind("SDL", 0) == 0)
    return i.from == "platform" ? "" : "includes SDL outside the platform";
  // A plain name is a system header or one beside the including file, in its own folder.
  if (!target.has_parent_path()) return "";
  if (!layers.count(first)) {
    // A system header with a folder of its own (<sys/stat.h>) names no folder of the game.
    return fs::exists(kSource / first) ? "includes " + first + ", which is in no layer" : "";
  }
  if (i.from.empty()) return first == "app" ? "" : "main may include app alone";
  if (first == i.from) return "";
  return layers.at(i.from).count(first) ? "" : i.from + " may not include " + first;
}

std::vector<Include> Includes(const fs::path& src) {
  std::vector<Include> out;
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    const std::string from = rel.has_parent_path() ? rel.begin()->string() : "";
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, include))
        out.push_back({rel.string() + ":" + std::to_string(n), from, m[1]});
    }
  }
  return out;
}

class LayersTest : public ::testing::Test {
 protected:
  LayerTable layers = ReadLayerTable(kSource.parent_path() / "cmake" / "Layers.cmake");
};

TEST_F(LayersTest, EveryFolderOfTheSourceIsALayer) {
  ASSERT_GT(layers.size(), 5u) << "the table was read";
  for (const auto& entry : fs::directory_iterator(kSource)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(layers.count(entry.path().filename().string()))
        << entry.path().filename() << " is in no layer: give it a row in cmake/Layers.cmake and "
        << "in docs/ARCHITECTURE.md";
  }
}

TEST_F(LayersTest, EveryUsedFolderIsALayerAndNoneUsesItself) {
  for (const auto& [layer, uses] : layers)
    for (const std::string& used : uses) {
      EXPECT_TRUE(layers.count(used)) << layer << " uses " << used << ", which is no layer";
      EXPECT_NE(used, layer);
    }
}

TEST_F(LayersTest, EveryIncludeStaysInWhatItsFolderMayUse) {
  const auto includes = Includes(kSource);
  ASSERT_GT(includes.size(), 100u) << "the scan found the sources";
  for (const Include& i : includes) {
    const std::string problem = Check(layers, i);
    EXPECT_EQ(problem, "") << i.where << ": #include " << i.target;
  }
}

TEST_F(LayersTest, TheCheckCatchesEveryWayUp) {
  struct Case {
    const char* from;
    const char* target;
    bool fine;
  };
  const Case cases[] = {
      {"gameplay", "frontend/Cursor.h", false},
      {"core", "frontend/Cursor.h", false},     // the bracket form reads the same
      {"core", "../app/GameSetup.h", false},    // climbs out
      {"core", "core/../app/Runner.h", false},  // climbs out after a good start
      {"core", "SDL.h", false},                 // SDL outside the platform
      {"core", "SDL2/SDL_mixer.h", false},
      {"effects", "text/TextStyle.h", false},      // one rank: neither uses the other
      {"rewards", "opponents/EnemyUFO.h", false},  // not on the rewards' row
      {"", "core/Game.h", false},                  // main.cpp stands on app alone
      {"platform", "SDL.h", true},
      {"opponents", "gameplay/Ball.h", true},
      {"app", "platform/Audio.h", true},
      {"core", "core/World.h", true},
      {"core", "vector", true},
      {"core", "sys/stat.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check(layers, {"test", c.from, c.target}).empty(), c.fine)
        << c.from << " including " << c.target;
}

}  // namespace
