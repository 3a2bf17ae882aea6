#include "core/FadeOut.h"

#include <algorithm>

#include "core/FadeIn.h"
#include "core/Game.h"

namespace nubo {

void FadeOut::Create() {
  depth = -10000;
  alpha = 0;
  // A pause does not hold a scene change up: the screens under it wait for the fade to end.
  freezable = false;
}

void FadeOut::Step() {
  if (alpha >= 1) return;
  alpha += g().g_FadeSpeed;
  if (alpha >= 1) {
    alpha = 1;
    SetTimer(0, 2);
  }
}

void FadeOut::Timer(int) {
  // A fade-out to the current scene stays covering it; nobody asks for that.
  if (g().g_FadeNextRoom != game->Scene()) {
    // Only the text cache goes. The picture pages stay: their pixels are not kept once they are
    // on a page, so giving them back would mean decoding every picture again (tens of
    // milliseconds, a visible stall as the next scene fades in) to save some 40 MB of video
    // memory that the next scene mostly draws from anyway.
    game->graphics().FlushTextCache();
    game->GotoScene(g().g_FadeNextRoom);
  }
}

void FadeOut::DrawGui() {
  DrawFade(*game, alpha);
}

void Fade_Init(Game& game) {
  Globals& g = game.g;
  g.g_FadeWhatNext = -1;
  g.g_FadeColor = kBlack;
  g.g_FadeSpeed = 0.03;
  g.g_FadeWidth = game.graphics().GuiWidth();
  g.g_FadeHeight = game.graphics().GuiHeight();
  if (game.system().IsWindowsLike()) g.g_FadeWidth = g.g_FadeHeight = 2048;
  g.g_FadeWidth = g.g_FadeHeight = std::max(g.g_FadeWidth, g.g_FadeHeight);
}

void RequestSceneChange(Game& game, int scene, std::optional<Colour> colour) {
  game.g.g_FadeNextRoom = scene;
  game.g.g_FadeWhatNext = -1;
  if (colour) game.g.g_FadeColor = *colour;
  const Colour c = game.g.g_FadeColor;
  game.TraceEvent("scene_change",
                  {{"to", SceneName(scene)},
                   {"colour", c == kWhite   ? std::string("white")
                              : c == kBlack ? std::string("black")
                                            : std::to_string(c.r) + "," + std::to_string(c.g) +
                                                  "," + std::to_string(c.b)}});
  game.world.Create<FadeOut>(0, 0);
}

bool FadeInProgress(const Game& game) {
  // The fades are never frozen (a pause lets them run on), so a fade that exists is one under way.
  return game.world.Exists<FadeIn>() || game.world.Exists<FadeOut>();
}

void DrawFade(Game& game, double alpha) {
  if (alpha <= 0) return;
  // Over the whole window, the letter-box bars too, and never into the field, so a picture
  // taken of the field (the pause screen's) is not darkened by it.
  game.graphics().CoverScreen(game.g.g_FadeColor, alpha);
}

}  // namespace nubo
