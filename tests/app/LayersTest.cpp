// The folders of src/ are layers, and every #include points down to a lower one (or stays in its
// own folder). This keeps the picture in docs/ARCHITECTURE.md true: a new kind or scene that
// makes a lower folder reach up fails here, naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. Folders of one rank may not include one another.
const std::map<std::string, int> kRank = {
    {"platform", 0}, {"core", 1},        {"audio", 2},    {"effects", 3},
    {"text", 3},     {"persistence", 4}, {"gameplay", 5}, {"opponents", 6},
    {"rewards", 7},  {"frontend", 8},    {"app", 9},
};

struct Include {
  std::string file;
  int line;
  std::string from, to;
};

std::vector<Include> Includes(const fs::path& src) {
  std::vector<Include> out;
  const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    const std::string from = rel.has_parent_path() ? rel.begin()->string() : "";
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, include)) out.push_back({rel.string(), n, from, m[1]});
    }
  }
  return out;
}

// Whether a file in `from` may include one in `to`; main.cpp (no folder) sits on top.
bool Allowed(const std::string& from, const std::string& to) {
  if (from.empty()) return to == "app";
  if (from == to) return true;
  return kRank.at(from) > kRank.at(to);
}

TEST(LayersTest, EveryFolderOfTheSourceIsALayer) {
  for (const auto& entry : fs::directory_iterator(NUBO_SOURCE_DIR)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(kRank.count(entry.path().filename().string()))
        << entry.path().filename() << " is in no layer: give it a rank here and a row in "
        << "docs/ARCHITECTURE.md";
  }
}

TEST(LayersTest, EveryIncludePointsDown) {
  const auto includes = Includes(NUBO_SOURCE_DIR);
  ASSERT_GT(includes.size(), 100u) << "the scan found the sources";
  for (const Include& i : includes) {
    ASSERT_TRUE(kRank.count(i.to))
        << i.file << ":" << i.line << " includes unknown folder " << i.to;
    EXPECT_TRUE(Allowed(i.from, i.to))
        << i.file << ":" << i.line << ": " << (i.from.empty() ? "main" : i.from)
        << " may not include " << i.to;
  }
}

TEST(LayersTest, TheRuleCatchesAnUpwardInclude) {
  EXPECT_FALSE(Allowed("gameplay", "frontend"));
  EXPECT_FALSE(Allowed("effects", "text"));  // one rank: neither uses the other
  EXPECT_FALSE(Allowed("", "core"));
  EXPECT_TRUE(Allowed("opponents", "gameplay"));
  EXPECT_TRUE(Allowed("app", "platform"));
}

}  // namespace
