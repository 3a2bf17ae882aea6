#include "core/FadeIn.h"

#include "core/FadeOut.h"
#include "core/Game.h"

namespace nubo {

void FadeIn::Create() {
  depth = -10000;
  alpha = 1;
  // A game paused while it fades in goes on uncovering under the pause screen, so that its exit
  // is not refused for good.
  freezable = false;
  game->world.DestroyAll<FadeOut>();
}

void FadeIn::Step() {
  if (alpha <= 0) return;
  alpha -= g().g_FadeSpeed;
  if (alpha > 0) return;
  alpha = 0;
  if (g().g_FadeWhatNext == -1) {
    game->world.DestroyAll<FadeOut>();
    Destroy();
  } else {
    SetTimer(0, g().g_FadeWhatNext);
  }
}

void FadeIn::Timer(int) {
  game->world.DestroyAll<FadeOut>();
  game->world.Create<FadeOut>(0, 0);
  Destroy();
}

void FadeIn::DrawGui() {
  DrawFade(*game, alpha);
}

void EnterSceneWithFade(Game& game, int scene) {
  game.g.g_FadeNextRoom = scene;
  game.g.g_FadeWhatNext = -1;
  game.world.Create<FadeIn>(0, 0);
}

}  // namespace nubo
