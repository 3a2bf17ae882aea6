#include "gameplay/ButtonSfxOnOff.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "persistence/SaveFile.h"

namespace nubo {

void ButtonSfxOnOff::Create() {
  SetSprite(game->Sprite("spr_BtnSfxOnOff"));
  image_speed = 0;
  image_index = g().g_SFXOnOff;
  depth = -1000;
}

void ButtonSfxOnOff::PointerPressed(const PointerEvent&) {
  if (!visible || !InputAllowed()) return;
  Globals& gl = g();
  ShowPress();
  gl.g_SFXOnOff = gl.g_SFXOnOff ? 0 : 1;
  image_index = gl.g_SFXOnOff;
  SaveOptions(*game);
  PlaySfx(*game, "snd_MenuOk", 10);
}

}  // namespace nubo
