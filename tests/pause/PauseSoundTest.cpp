// The pause screen's switches click as they are pressed, although every sound of play stands
// paused behind them.
#include <gtest/gtest.h>

#include "WholeGame.h"
#include "core/FadeOut.h"
#include "core/GameState.h"
#include "pause/ButtonMusicOnOff.h"
#include "pause/ButtonPause.h"

namespace nubo {
namespace {

// Seconds played of the newest copy of `sound`; -1 when none is playing.
double Played(test::WholeGame& game, const char* sound) {
  double played = -1;
  for (const VoiceInfo& v : game->audio().Voices())
    if (v.sound == game->Sound(sound)) played = v.position;
  return played;
}

TEST(PauseSound, TheMusicSwitchClicksAtThePressEitherWay) {
  test::WholeGame game;
  game->firstScene = SCENE_EndlessGame;
  game->Start(SCENE_Init);
  game.Frames(40);
  ASSERT_FALSE(FadeInProgress(*game));
  SetGameState(*game, STATE_PLAY);
  game->world.Find<ButtonPause>()->Press();
  game.Frames(5);
  ASSERT_EQ(game->g.g_GameState, STATE_PAUSED);
  for (int on : {0, 1}) {
    SCOPED_TRACE(on ? "music on" : "music off");
    ButtonMusicOnOff* music = game->world.Find<ButtonMusicOnOff>();
    ASSERT_NE(music, nullptr);
    game->audio().StopSound(game->Sound("snd_MenuOk"));
    music->Press();
    ASSERT_EQ(game->g.g_MusicOnOff, on);
    game.Frames(3);
    EXPECT_GT(Played(game, "snd_MenuOk"), 0) << "the click plays, not held by the pause";
  }
}

}  // namespace
}  // namespace nubo
