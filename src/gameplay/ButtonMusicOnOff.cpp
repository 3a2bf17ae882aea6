/*
 * Flips g_MusicOnOff on a press, starts or stops the track to match, then redraws and saves the
 * switch. kRow hands these functions to the button, so picture and flag meet at creation, on each
 * press and after the press feedback.
 */
#include "gameplay/ButtonMusicOnOff.h"

#include "audio/MusicManager.h"
#include "audio/Sfx.h"
#include "core/Game.h"
#include "gameplay/PauseButton.h"
#include "persistence/SaveFile.h"

namespace nubo {
namespace {

void SwitchMusic(Button& b) {
  Game& game = *b.game;
  Globals& gl = game.g;
  PlaySfx(game, "snd_MenuOk");
  if (gl.g_MusicOnOff) {
    StopMusic(game);
    gl.g_MusicOnOff = 0;
  } else {
    gl.g_MusicOnOff = 1;
    // A boss wave in progress when the game was paused gets its own track back.
    MusicManager(game, gl.g_EnemyBossModeOnOff ? kTrackBoss : kTrackGame, 1, kMusicAlways);
    // The new track waits, paused with every other sound, until the game resumes.
    game.audio().ResumeAll();
    game.audio().PauseAll();
  }
  // Only after the flip: the flag itself is the frame number.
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
