/*
 * Notes a scene change first, then lets either the play or the screens add the frame's events; the
 * arrow keys are let go before the screens act.
 */
#include "app/Autoplayer.h"

#include "core/Game.h"

namespace nubo {

void Autoplayer::Plan(const Game& game, std::vector<InputEvent>& out) {
  if (demo_ < 0) demo_ = game.firstScene != SCENE_EndlessGame;
  if (game.Scene() != scene_) {
    scene_ = game.Scene();
    screens_.EnterScene(scene_);
    if (scene_ == SCENE_EndlessGame) play_.BeginGame(demo_ == 1);
  }
  if (game.Scene() != SCENE_EndlessGame) {
    hands_.Keys(out, false, false);
    screens_.Step(game, hands_, out);
    return;
  }
  play_.Step(game, hands_, out);
}

}  // namespace nubo
