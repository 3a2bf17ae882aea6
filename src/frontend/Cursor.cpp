#include "frontend/Cursor.h"

#include <array>

#include "audio/Sfx.h"
#include "controls/KeyPadControls.h"
#include "core/Button.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardBlock1.h"
#include "rewards/DailyRewardBlock2.h"
#include "rewards/DailyRewardBlock3.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

// The puffs: light red to red to yellow, faint, rising in the upper half and falling back a
// little, each turned along its way.
ParticleType Puff(Game& game) {
  ParticleType t;
  t.shape = game.Sprite("spr_pt_smoke");
  t.size = {0.25, 0.7, -0.01, 0.1};
  t.colour = {{255, 128, 128}, {255, 0, 0}, {255, 255, 0}};
  t.alpha = {0.2, 0.5, 0};
  t.speed = {1.2, 1.6, 0, 0};
  t.direction = {0, 180, 0, 0};
  t.gravity = {0.01, 270};
  t.orientation_relative = true;
  t.additive = true;
  t.life = {20, 35};
  return t;
}

// Puffs rise from a line 128 wide under the target, thickest in its middle.
constexpr EmitterRegion kUnderline{
    -64, 0, 64, 0, EmitterShape::Line, EmitterDistribution::Gaussian};

constexpr std::array<const char*, Cursor::kMenuRing> kMenuTargets{
    "BtnMenuPlay", "BtnRate", "BtnSfxOnOff", "BtnMusicOnOff", "BtnZKW"};

double PictureHeight(const Entity& e) {
  return e.sprite_index == kNoSprite ? 0 : e.game->graphics().Sprite(e.sprite_index).h;
}

}  // namespace

void Cursor::Create() {
  visible = false;
  if (!game->world.Exists<KeyPadControls>()) {
    Destroy();
    return;
  }
  Build(kMenuDepth, Puff(*game), kUnderline);
  game->particles.Stream(emitter, type, 0);
  game->particles.SetOrigin(system, x, y);
  g().g_KeyIndex = 0;
  if (game->Scene() == SCENE_MainMenu) ring = DailyRewardOpen(*game) ? kRewardRing : kMenuRing;
}

Entity* Cursor::MenuTarget(int position) const {
  if (position < 0 || position >= kMenuRing) return nullptr;
  Button* b = FindButton(*game, kMenuTargets[static_cast<std::size_t>(position)]);
  // A build without the rating button keeps the full-screen switch in its place.
  if (!b && position == 1) b = FindButton(*game, "FullScreen");
  return b;
}

Entity* Cursor::RewardTarget(int position) const {
  const World& w = game->world;
  switch (position) {
    case 0:
      return w.Find<DailyRewardBlock1>();
    case 1:
      return w.Find<DailyRewardBlock2>();
    case 2:
      return w.Find<DailyRewardBlock3>();
    default:
      return nullptr;
  }
}

void Cursor::Walk(int direction) {
  int& index = g().g_KeyIndex;
  index = ((index + direction) % ring + ring) % ring;
}

void Cursor::StandUnder(const Entity& target, double height, int at_depth, const Entity* lighter) {
  ParticleWorld& pw = game->particles;
  pw.SetDepth(system, at_depth);
  pw.SetOrigin(system, target.x, target.y + height / 2);
  x = target.x;
  y = target.y;
  // Once lit, the stream burns on until the cursor goes.
  if (!streaming_ && lighter && lighter->image_alpha >= 1) {
    streaming_ = true;
    pw.Stream(emitter, type, kStream);
  }
}

void Cursor::Step() {
  if (FadeInProgress(*game) || MessageBoxOpen(*game)) return;
  Globals& gl = g();
  const int scene = game->Scene();
  const bool menu = scene == SCENE_MainMenu;
  const bool panel = menu && DailyRewardOpen(*game);
  if (menu) ring = panel ? kRewardRing : kMenuRing;
  if (scene == SCENE_Credits) return;
  if (scene == SCENE_Flags) ring = kFlagsRing;
  if (ring <= 0) return;

  const int direction = gl.g_KeyRight ? 1 : gl.g_KeyLeft ? -1 : 0;
  if (direction != 0) {
    // On the language screen the flags click for the step themselves: one step, one click.
    if (scene != SCENE_Flags) PlaySfx(*game, "snd_MenuLeftRight");
    Walk(direction);
    // A button this build lacks is passed over, without a second sound.
    if (menu && !panel && gl.g_KeyIndex > 0 && !MenuTarget(gl.g_KeyIndex)) Walk(direction);
  }
  Entity* target = !menu   ? nullptr
                   : panel ? RewardTarget(gl.g_KeyIndex)
                           : MenuTarget(gl.g_KeyIndex);
  if (direction != 0) {
    const char* name = target ? target->KindName() : scene == SCENE_Flags ? "Flags" : "";
    game->TraceEvent("cursor", {{"index", gl.g_KeyIndex}, {"target", name}});
  }
  if (!target) return;

  if (panel) {
    // Under every block at the first block's height; the first block's look lights the stream.
    const Entity* first = RewardTarget(0);
    StandUnder(*target, PictureHeight(first ? *first : *target), DailyReward::kDepth - 1, first);
    if (gl.g_KeyA) static_cast<DailyRewardBlock*>(target)->Press();
  } else {
    StandUnder(*target, PictureHeight(*target), kMenuDepth, MenuTarget(0));
    // Last: pressing play takes the cursor away.
    if (gl.g_KeyA) static_cast<Button*>(target)->Press();
  }
}

void RemoveMenuCursor(Game& game) {
  game.world.DestroyAll<Cursor>();
}

}  // namespace nubo
