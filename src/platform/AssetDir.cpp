/*
 * Turns the running program's folder and the paths fixed at build time into an ordered list of
 * asset folders, then takes the first one holding a pictures manifest.
 */
#include "platform/AssetDir.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace nubo {
namespace {

namespace fs = std::filesystem;

// Every asset folder has its pictures' manifest; a folder without one is not the game's.
bool HoldsAssets(const std::string& dir) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(dir) / "pictures.manifest", ec);
}

bool SameFolder(const std::string& a, const std::string& b) {
  // With an error code, a missing folder compares as different instead of throwing. The comparison
  // is of the folders themselves, so a trailing separator or a symbolic link does not matter.
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

AssetPlaces ProgramAssetPlaces() {
  AssetPlaces p;
  // SDL may return null; programDir then stays empty and only the checkout is a candidate.
  if (char* base = SDL_GetBasePath()) {
    p.programDir = base;
    SDL_free(base);
  }
  p.buildDir = NUBO_BUILD_DIR;
  p.checkout = NUBO_ASSET_DIR;
  p.installed = NUBO_INSTALLED_ASSETS;
  return p;
}

std::vector<std::string> AssetDirCandidates(const AssetPlaces& places) {
  std::vector<std::string> out;
  auto add = [&](const std::string& dir) {
    if (!dir.empty() && std::find(out.begin(), out.end(), dir) == out.end()) out.push_back(dir);
  };
  if (SameFolder(places.programDir, places.buildDir)) add(places.checkout);
  // An empty program folder would make this path relative to the current directory. For example,
  // "/opt/bin/" with "../share/nubo" gives "/opt/share/nubo".
  if (!places.programDir.empty() && !places.installed.empty())
    add((fs::path(places.programDir) / places.installed)
            .lexically_normal()
            .make_preferred()
            .string());
  // Does nothing when the checkout was already put first.
  add(places.checkout);
  return out;
}

std::string FindAssetDir(const AssetPlaces& places, std::string& error) {
  const std::vector<std::string> candidates = AssetDirCandidates(places);
  for (const std::string& dir : candidates)
    if (HoldsAssets(dir)) return dir;
  error = "no game assets in";
  for (std::size_t i = 0; i < candidates.size(); ++i) error += (i ? ", " : " ") + candidates[i];
  if (candidates.empty()) error += " any known folder";
  error += " (--assets DIR names their folder)";
  return {};
}

}  // namespace nubo
