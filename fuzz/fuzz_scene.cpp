// The scene layouts (assets/scenes/*.scene): any text in place of one of them is checked as
// start-up checks every layout; one that passes is played for a few seconds from start-up, as
// `nubo --scene NAME` would.
#include <fstream>
#include <sstream>

#include "FuzzCheck.h"
#include "core/Scene.h"

namespace {

namespace fs = std::filesystem;

// A copy of the asset folder whose layouts a run may replace: the rest are links to the real
// files.
struct SceneAssets {
  std::string dir = nubo::fuzz::ScratchDir() + "/assets";
  std::string layouts[nubo::kSceneCount];

  SceneAssets() {
    const fs::path real = NUBO_ASSET_DIR;
    fs::create_directories(dir + "/scenes");
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes") {
        // Windows lets only some users make links; a copy does as well.
        std::error_code ec;
        fs::create_symlink(e.path(), dir / e.path().filename(), ec);
        if (ec) fs::copy(e.path(), dir / e.path().filename(), fs::copy_options::recursive);
      }
    for (int scene = 0; scene < nubo::kSceneCount; ++scene) {
      std::ifstream in(real / "scenes" / (std::string(nubo::SceneName(scene)) + ".scene"));
      std::stringstream text;
      text << in.rdbuf();
      layouts[scene] = text.str();
      Put(scene, layouts[scene]);
    }
  }
  std::string Path(int scene) const { return dir + "/scenes/" + nubo::SceneName(scene) + ".scene"; }
  void Put(int scene, std::string_view text) const {
    if (!nubo::fuzz::WriteBytes(Path(scene), text)) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace nubo;
  static const SceneAssets assets;
  Platform& platform = fuzz::SharedPlatform(assets.dir);
  if (size == 0) return 0;
  const int scene = data[0] % kSceneCount;
  assets.Put(scene, fuzz::Text(data + 1, size - 1));
  std::unique_ptr<Game> game = BuildGame(platform);
  std::string error;
  if (game->CheckLayouts(error)) {
    game->firstScene = scene == SCENE_Init ? -1 : scene;
    game->Start(SCENE_Init);
    for (int i = 0; i < 120; ++i) game->RunFrame();
  } else {
    FUZZ_CHECK(error.rfind(assets.Path(scene) + ":", 0) == 0);
  }
  game.reset();
  platform.audio.StopAll();
  assets.Put(scene, assets.layouts[scene]);
  return 0;
}
