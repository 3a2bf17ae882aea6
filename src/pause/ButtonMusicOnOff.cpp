#include "pause/ButtonMusicOnOff.h"

#include "audio/Sfx.h"
#include "audio/SoundSwitches.h"
#include "core/Game.h"
#include "pause/PauseButton.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

void SwitchMusic(Button& b) {
  Game& game = *b.game;
  Globals& gl = game.g;
  SwitchMusicOnOff(game, gl.g_EnemyBossModeOnOff ? kTrackBoss : kTrackGame, kMusicAlways);
  if (gl.g_MusicOnOff) {
    // The new track waits, paused with every other sound, until the game resumes.
    game.audio().ResumeAll();
    game.audio().PauseAll();
  }
  // After the pause that holds the track, so that the click sounds at the press.
  PlaySfx(game, "snd_MenuOk");
  ShowMusicSwitch(b);
  SaveOptions(game);
}

constexpr ButtonRow kRow{.name = ButtonMusicOnOff::kKindName,
                         .picture = "spr_BtnMusicOnOff",
                         .refuse = kPauseRefusal | kRefuseInvisible,
                         .depth = kPauseButtonDepth,
                         .create = ShowMusicSwitch,
                         .press = SwitchMusic,
                         .feedbackOver = ShowMusicSwitch};

}  // namespace

ButtonMusicOnOff::ButtonMusicOnOff() : Kind(kRow) {}

void ShowMusicSwitch(Button& button) {
  button.image_index = button.g().g_MusicOnOff;
}

}  // namespace nubo
