#include "gameplay/BGController.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "gameplay/Brick.h"
#include "gameplay/Wall.h"

namespace nubo {
namespace {

constexpr int kLastBackdrop = 10;      // entries 0..10 of g_BackGroundArray
constexpr double kSideWallPace = 1.3;  // units a step: the side walls are nearer than the sky

}  // namespace

void BGController::Create() {
  depth = 1000;
  Globals& gl = g();
  const auto& table = gl.g_BackGroundArray;
  gl.g_BGSelectedIdx = 0;
  layer_a = {table[0], 0, 0};
  layer_b = {table[1], 0, -game->graphics().Sprite(table[1]).h * gl.g_GameRatioY};
  gl.g_BGSelectedIdx = 1;
  gl.g_BGSelected = table[1];
  const SpriteId wall = game->Sprite("spr_BGWall");
  const double wall_width = game->graphics().Sprite(wall).w * gl.g_GameRatioX;
  layer_c = {wall, 0, 0};
  layer_d = {wall, gl.g_GameWidth * gl.g_GameRatioX - wall_width, 0};
  // A game left in the middle of a scroll must not leave the next one's gears turning.
  gl.g_GearsTurning = gl.g_LevelScrollYesNo;
}

void BGController::Step() {
  Globals& gl = g();
  if (gl.g_LevelScrollYesNo != 1 || gl.g_EnemyBossModeOnOff != 0) return;
  if (gl.g_LevelScrollDelay != 0) {
    --gl.g_LevelScrollDelay;
    return;
  }
  // Every second frame at the usual pace, every frame while a pattern pours in.
  gl.g_LevelScrollDelay = gl.g_PatternOneTime == 1 ? 0 : 1;
  Scroll();
  game->world.ForEach<Brick>([](Brick& b) { b.y += 1; });
  if (--gl.g_LevelScrollPixel <= 0) LineArrived();
}

void BGController::Scroll() {
  Globals& gl = g();
  if (gl.g_BGSelectedIdx >= kLastBackdrop) return;
  layer_a.y += 1;
  layer_b.y += 1;
  layer_c.y += kSideWallPace;
  layer_d.y += kSideWallPace;
  const double bottom = gl.g_GameHeight * gl.g_GameRatioY;
  for (Layer* layer : {&layer_a, &layer_b}) {
    if (layer->y < bottom || gl.g_BGSelectedIdx >= kLastBackdrop) continue;
    ++gl.g_BGSelectedIdx;
    const SpriteId next = gl.g_BackGroundArray[static_cast<std::size_t>(gl.g_BGSelectedIdx)];
    *layer = {next, 0, -game->graphics().Sprite(next).h * gl.g_GameRatioY};
    gl.g_BGSelected = next;
  }
}

void BGController::LineArrived() {
  Globals& gl = g();
  gl.g_LevelScrollYesNo = 0;
  if (gl.g_PatternOneTime == 1) {
    gl.g_LevelScrollDelay = 0;
    gl.g_LevelScrollTime = 0;
  } else {
    gl.g_LevelScrollDelay = 1;
    gl.g_LevelScrollTime = WallLineWait(gl.g_LineCounter, game->FrameRate());
  }
  gl.g_LevelScrollPixel = 32;
  ++gl.g_LineCounter;
  if (gl.g_LineCounter % 20 == 0)
    gl.g_PatterDifficultyIncrease = std::min(gl.g_PatterDifficultyIncrease + 1, 4);
  gl.g_GearsTurning = 0;
  game->TraceEvent("line", {{"lines", gl.g_LineCounter}});
}

void BGController::Draw() {
  Graphics& gfx = game->graphics();
  const Globals& gl = g();
  const double sx = gl.g_GameRatioX, sy = gl.g_GameRatioY;
  for (const Layer* layer : {&layer_a, &layer_b})
    if (layer->sprite != kNoSprite) gfx.DrawSprite(layer->sprite, 0, layer->x, layer->y, sx, sy);
  const double bottom = gl.g_GameHeight * sy;
  for (const Layer* layer : {&layer_c, &layer_d}) {
    const double h = gfx.Sprite(layer->sprite).h * sy;
    if (layer->sprite == kNoSprite || h <= 0) continue;
    // Tiles above and below the layer's own position, so the column always fills the field.
    double top = std::fmod(layer->y, h);
    if (top > 0) top -= h;
    for (double ty = top; ty < bottom; ty += h)
      gfx.DrawSprite(layer->sprite, 0, layer->x, ty, sx, sy);
  }
  // Each pillar casts a soft shadow on the sky beside it, so the walls stand in front of it.
  const SpriteId shade = game->Sprite("spr_BGWallShade");
  if (shade != kNoSprite && layer_c.sprite != kNoSprite) {
    const SpriteInfo& info = gfx.Sprite(shade);
    const double down = bottom / info.h;
    gfx.DrawSprite(shade, 0, layer_c.x + gfx.Sprite(layer_c.sprite).w * sx, 0, sx, down);
    gfx.DrawSprite(shade, 0, layer_d.x, 0, -sx, down);
  }
  // The head-up bar's glass lies across the tops of the pillars, behind the wall: the line of
  // bricks that stands in the bar's band can still be hit from below, so it shows in front.
  // The score, the lives and the pause symbol are drawn over everything by the play controller.
  const SpriteId bar = game->Sprite("spr_HudBar");
  if (bar != kNoSprite) gfx.DrawSpriteStretched(bar, 0, 0, 0, gl.g_GameWidth, gfx.Sprite(bar).h);
}

}  // namespace nubo
