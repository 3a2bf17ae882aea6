/*
 * Lets the player choose the language through one shared global, g_LanguageSelected, which each
 * flag compares with its own idx. Key presses and touches write that global, and Draw reads it
 * afresh, so no flag has to notify another. Flag 0 alone handles the keys and the title, so one
 * key press moves the selection once, however many flags stand.
 */
#include "frontend/Flags.h"

#include <array>

#include "audio/Sfx.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "persistence/SaveFile.h"
#include "text/MessageBox.h"
#include "text/Messages.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

// Indexed by language number, so the order must match the values of g_LanguageSelected: entry 1 is
// Italian.
constexpr std::array<const char*, Flags::kLanguages> kPictures{
    "spr_FlagEng", "spr_FlagIta", "spr_FlagFra", "spr_FlagGer", "spr_FlagSpa",
    "spr_FlagNed", "spr_FlagBra", "spr_FlagDan", "spr_FlagRom", "spr_FlagCze"};

constexpr Colour kGrey{128, 128, 128};
constexpr int kConfirmTimer = 0;
constexpr int kConfirmFrames = 8;
constexpr int kTitleMessage = 52;

bool Held(const Game& game) {
  return MessageBoxOpen(game) || FadeInProgress(game);
}

}  // namespace

const char* FlagPicture(int idx) {
  return idx >= 0 && idx < Flags::kLanguages ? kPictures[static_cast<std::size_t>(idx)] : nullptr;
}

void Flags::Create() {
  // The first flag made gets 0 and the second 1, so creation order decides the language.
  idx = game->world.Count<Flags>() - 1;  // this one is counted already
  if (const char* picture = FlagPicture(idx)) SetSprite(game->Sprite(picture));
  image_speed = 0;
}

void Flags::Step() {
  if (idx != 0 || Held(*game)) return;
  Globals& g = this->g();
  if (g.g_KeyLeft || g.g_KeyRight) {
    // Left adds 9 instead of subtracting 1, so the remainder never turns negative: from 0, (0 + 9)
    // % 10 gives 9. Left wins if both flags are set.
    const int step = g.g_KeyLeft ? kLanguages - 1 : 1;
    g.g_LanguageSelected = (g.g_LanguageSelected + step) % kLanguages;
    PlaySfx(*game, "snd_MenuLeftRight");
  } else if (g.g_KeyA) {
    image_xscale = image_yscale = 0.8;
    // The flag stays shrunk until this timer runs out and Timer restores its full size.
    SetTimer(kConfirmTimer, kConfirmFrames);
    RequestSceneChange(*game, SCENE_MainMenu);
    PlaySfx(*game, "snd_MenuOk");
  }
}

void Flags::Timer(int n) {
  if (n == kConfirmTimer) image_xscale = image_yscale = 1;
}

void Flags::PointerPressed(const PointerEvent&) {
  if (Held(*game)) return;
  Globals& g = this->g();
  if (idx != g.g_LanguageSelected) {
    // The first touch selects; the title and the tints follow at once.
    g.g_LanguageSelected = idx;
    PlaySfx(*game, "snd_MenuOk");
    return;
  }
  RequestSceneChange(*game, SCENE_MainMenu);
  SaveOptions(*game);
  PlaySfx(*game, "snd_MenuOk");
}

void Flags::Draw() {
  const Globals& g = this->g();
  game->graphics().DrawSprite(sprite_index, image_index, x, y, image_xscale, image_yscale,
                              image_angle, idx == g.g_LanguageSelected ? kWhite : kGrey,
                              image_alpha);
  if (idx != 0) return;
  TextStyle title = kTitleStyle;
  title.font = "font_Selection";
  title.valign = VAlign::Middle;
  title.xscale = g.g_GameRatioX;
  title.yscale = g.g_GameRatioY;
  DrawText(*game, g.g_GameWidth / 2 * g.g_GameRatioX, 64 * g.g_GameRatioY,
           Message(g, kTitleMessage), title);
}

}  // namespace nubo
