#include "frontend/PreGameText.h"

#include "core/FadeOut.h"
#include "core/Game.h"
#include "text/Messages.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr int kStoryMessage = 14;
constexpr double kLogoBelowCentre = 360;

}  // namespace

void PreGameText::Create() {
  exit_delay = 4 * game->FrameRate();
}

void PreGameText::Step() {
  // A held finger or button counts only once the screen has faded in.
  if (game->input().AnyPointerHeld() && exit_delay > 0 && !FadeInProgress(*game)) exit_delay = 0;
  if (exit_delay == 0) {
    exit_delay = -1;
    RequestSceneChange(*game, SCENE_EndlessGame);
  } else {
    --exit_delay;
  }
}

void PreGameText::Draw() {
  Graphics& gfx = game->graphics();
  const double cx = gfx.ViewWidth() / 2.0, cy = gfx.ViewHeight() / 2.0;
  // A navy outline keeps the story readable where it crosses the clouds.
  const TextStyle story{"font_Menu", HAlign::Centre, VAlign::Middle, kWhite, {29, 33, 64}, 2, 4};
  DrawText(*game, cx, cy, Message(g(), kStoryMessage), story);
  gfx.DrawSprite(game->Sprite("spr_LogoNubo"), 0, cx, cy + kLogoBelowCentre);
}

}  // namespace nubo
