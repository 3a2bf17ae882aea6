// The lists of app/AssetNames.h hold every name the game's code asks the assets for, and no
// other: each picture, sound and font name written in the sources (or made there, as a bonus's
// picture is) is on its list, and each listed name is written somewhere. Start-up checks the
// lists against the assets, so a name the code asks for and the manifest lacks stops the start
// instead of drawing nothing in play.
#include "app/AssetNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "audio/MusicManager.h"
#include "gameplay/Bonus.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = NUBO_SOURCE_DIR;

// Every quoted name the pattern matches in the game's sources. The platform names none of the
// game's assets (its own words, as ALSA's "snd_lib_error_set_handler", look like them), and the
// lists themselves are what is checked.
std::set<std::string> Written(const std::regex& name) {
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const fs::path rel = fs::relative(entry.path(), kSource);
    if (!entry.is_regular_file() || *rel.begin() == "platform" || rel == "app/AssetNames.cpp")
      continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), name); it != std::sregex_iterator();
         ++it)
      found.insert((*it)[1]);
  }
  return found;
}

TEST(AssetNames, ListEveryNameTheSourcesAskForAndNoOther) {
  std::set<std::string> bonuses;
  for (int kind = 0; kind < kBonusKinds; ++kind)
    bonuses.insert(std::string("spr_") + BonusKindName(kind));
  const struct {
    const char* what;
    std::regex name;
    std::span<const char* const> listed;
    std::set<std::string> made;  // names the code puts together rather than writes
  } kinds[] = {
      {"picture", std::regex(R"re("((?:spr_|ExtraItem|Slot_Center_)\w+)")re"), PictureNames(),
       bonuses},
      {"sound", std::regex(R"re("((?:snd|jin)_\w+)")re"), SoundNames(), {}},
      {"font", std::regex(R"re("(font[0-9_]\w*)")re"), FontNames(), {}},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    std::set<std::string> asked = Written(k.name);
    asked.insert(k.made.begin(), k.made.end());
    const std::set<std::string> listed(k.listed.begin(), k.listed.end());
    EXPECT_EQ(listed.size(), k.listed.size()) << "a name listed twice";
    for (const std::string& name : asked) EXPECT_TRUE(listed.count(name)) << name << " unlisted";
    for (const std::string& name : listed)
      EXPECT_TRUE(asked.count(name)) << name << " listed, but the code asks for it nowhere";
  }
  // The tracks go by their numbers.
  const std::set<std::string> tracks(TrackNames().begin(), TrackNames().end());
  for (const int track : {kTrackGame, kTrackGameOver, kTrackBoss, kTrackMenu})
    EXPECT_TRUE(tracks.count(std::to_string(track))) << track;
}

}  // namespace
}  // namespace nubo
