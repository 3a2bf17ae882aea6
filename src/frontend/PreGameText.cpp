#include "frontend/PreGameText.h"

#include "core/FadeOut.h"
#include "core/Game.h"
#include "text/Messages.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr int kStoryMessage = 14;
constexpr double kLogoBelowCentre = 360;
// The logo stands on the cloud sea at the foot of the screen: a little smaller than on the menu,
// so that its cloud keeps clear of the bottom edge, and lifted off the white sea by its shadow.
constexpr double kLogoScale = 0.88;
constexpr double kLogoShadowDrop = 6;
constexpr double kLogoShadowAlpha = 0.3;
constexpr Colour kLogoShadow{29, 33, 64};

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
  const SpriteId logo = game->Sprite("spr_LogoNubo");
  const double logoY = cy + kLogoBelowCentre;
  gfx.DrawSprite(logo, 0, cx, logoY + kLogoShadowDrop, kLogoScale, kLogoScale, 0, kLogoShadow,
                 kLogoShadowAlpha);
  gfx.DrawSprite(logo, 0, cx, logoY, kLogoScale, kLogoScale);
}

}  // namespace nubo
