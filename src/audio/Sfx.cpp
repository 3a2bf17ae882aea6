/*
 * Returns before looking the sound up when the effects switch is off.
 */
#include "audio/Sfx.h"

#include "core/Game.h"

namespace nubo {

VoiceId PlaySfx(Game& game, std::string_view sound, int priority, bool loop) {
  if (!game.g.g_SFXOnOff) return 0;
  return game.audio().Play(game.Sound(sound), priority, loop);
}

}  // namespace nubo
