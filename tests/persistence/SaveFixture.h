// A headless game whose storage is a temporary folder of its own, and plain readers of the save
// file that share no code with the game's.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "app/GameInit.h"
#include "core/Startup.h"
#include "persistence/HighScoreRanking.h"
#include "persistence/SaveFile.h"
#include "platform/HeadlessPlatform.h"
#include "platform/IniFile.h"
#include "platform/System.h"

namespace nubo::test {

inline const double kSaveNow = System::MakeDateTime(2024, 2, 29, 13, 45, 12.25);

// One run of the program on a storage folder: start-up as the Init scene runs it.
struct SavedRun {
  explicit SavedRun(const std::string& dir, const char* lang = "en")
      : game(false, std::make_unique<NoScenes>()) {
    game.platform.system.SetStorageDir(dir);
    game.platform.system.SetLanguage(lang);
    game.platform.system.SetNow(kSaveNow);
  }
  void Start() { GameInit(*game); }
  Globals& g() { return game->g; }
  WholeGame game;
};

// Start-up, and what it said on stderr.
inline std::string StartCapturingStderr(SavedRun& run) {
  ::testing::internal::CaptureStderr();
  run.Start();
  return ::testing::internal::GetCapturedStderr();
}

// A score entered as the high-score screen enters it: ranked, the table rebuilt from the
// ranking, the table saved. Whether the save was written.
inline bool EnterScore(SavedRun& run, const std::string& name, long long score) {
  HighScoreRanking& ranking = HighScoreRanking::Of(*run.game);
  ranking.Add(name, score);
  for (int i = 0; i < HighScoreRanking::kPlaces; ++i)
    run.g().g_HighScoreTable[i] = {ranking.Name(i + 1), std::to_string(ranking.Score(i + 1))};
  return SaveHighScore(*run.game);
}

// The table's rows as "name score", best first.
inline std::vector<std::string> TableRows(const std::array<HighScoreRow, 10>& table) {
  std::vector<std::string> rows;
  for (const HighScoreRow& r : table) rows.push_back(r.name + " " + r.score);
  return rows;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The file as the plainest INI reader sees it: section, key and the value as written, in order.
struct IniLine {
  std::string section, key, value;
};
inline std::vector<IniLine> PlainIni(const std::string& text) {
  std::vector<IniLine> out;
  std::istringstream in(text);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      ADD_FAILURE() << "not an INI line: " << line;
      continue;
    }
    out.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
  }
  return out;
}

// A value as the game reads it back.
inline std::string SavedText(const std::string& path, const char* section, const std::string& key) {
  IniFile ini;
  ini.Open(path);
  return ini.ReadString(section, key, "<missing>");
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
inline bool IsUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace nubo::test
