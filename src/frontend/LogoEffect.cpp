#include "frontend/LogoEffect.h"

#include "core/FadeOut.h"
#include "core/Game.h"
#include "rewards/Adverts.h"

namespace nubo {
namespace {

constexpr double kDamping = 1.08;
constexpr double kSpring = 10;

}  // namespace

void LogoEffect::Create() {
  logo_ = game->Sprite("spr_LogoStudio");
  const SpriteInfo& pic = game->graphics().Sprite(logo_);
  out_posx = pic.w;
  posy = pic.h / 2.0;
  offset = (g().g_GameHeight - pic.h) / 2;
}

void LogoEffect::SceneStart() {
  const SpriteInfo& pic = game->graphics().Sprite(logo_);
  // The system reports no version here; the smaller grid of old Android phones waits for one.
  grid = EgCreate(24, 16, g().g_GameWidth, pic.h);
}

void LogoEffect::Step() {
  if (game->input().AnyPointerPressed() && posx > out_posx - kTapReach) Leave();
  if (posx < out_posx + kOverrun) {
    EgExplode(grid, posx, posy, kWaveRadius, kWaveStrength);
    posx += effect_speed;
  } else {
    Leave();
  }
}

void LogoEffect::Leave() {
  // Wave and grid go on moving until the scene switches.
  if (leaving_) return;
  leaving_ = true;
  RequestSceneChange(*game, game->system().Config() == "Steam" ? SCENE_Flags : SCENE_MainMenu,
                     kWhite);
}

void LogoEffect::EndStep() {
  EgUpdateQuick(grid, kDamping, kSpring);
}

void LogoEffect::Draw() {
  EgDrawTex(grid, game->graphics(), 0, offset, logo_);
}

void LogoEffect::SceneEnd() {
  // Only the logo's own way out shows an advert; a restart or the program's end does not.
  if (!leaving_) return;
  const System& sys = game->system();
  if (sys.IsWindowsLike() || sys.Os() == OsKind::Tizen) return;
  RequestInterstitial(*game);
}

}  // namespace nubo
