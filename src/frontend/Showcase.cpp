/*
 * Create picks a picture and a font with fallbacks, then starts a back-and-forth position tween
 * and a particle stream under ids kept in the entity. Step turns and pulses the picture from one
 * frame counter, Draw paints the scene around it, and DrawGui adds the text if a font was found.
 * Destroyed gives the ids back.
 */
#include "frontend/Showcase.h"

#include <cmath>

#include "core/Game.h"

namespace nubo {

void PlatformShowcase::Create() {
  picture = game->Sprite("spr_BrickSpinner");
  // Without the spinner the first sprite stands in; with no sprites at all, picture stays
  // kNoSprite and Draw paints a circle instead.
  if (picture == kNoSprite) picture = game->graphics().SpriteCount() > 0 ? 0 : kNoSprite;
  sprite_index = picture;
  font = game->Font("font_Main");
  if (font == kNoFont) font = game->Font("font_Menu");
  x = 320;
  y = 300;
  tween = game->tweens.Start({.target = Self(),
                              .property = TweenProperty::Position,
                              .from = {160, 300},
                              .to = {480, 300},
                              .seconds = 2,
                              .ease = Ease::QuadInOut,
                              .mode = TweenMode::BackAndForth});
  system = game->particles.CreateSystem(-10);
  ParticleType t;
  t.shape = game->Sprite("spr_pt_spark");
  t.size = {0.3, 0.7, -0.005, 0};
  t.colour = {Colour{255, 216, 0}, Colour{251, 71, 0}, Colour{232, 72, 63}};
  t.alpha = {1, 0.8, 0};
  t.speed = {2, 5, -0.05, 0};
  t.direction = {60, 120, 0, 4};
  t.gravity = {0.08, 270};
  t.additive = true;
  t.life = {40, 70};
  spark = game->particles.CreateType(t);
  emitter = game->particles.CreateEmitter(system, {300, 700, 340, 710, EmitterShape::Ellipse,
                                                   EmitterDistribution::Gaussian});
  game->particles.Stream(emitter, spark, 3);
}

void PlatformShowcase::Step() {
  ++frames;
  // Two degrees a step make a full turn in 180 steps, where fmod brings 360 back to 0.
  image_angle = std::fmod(frames * 2.0, 360.0);
  // The scale swings between 1.2 and 1.8, one swing taking about 126 steps (20 times two pi).
  image_xscale = image_yscale = 1.5 + 0.3 * std::sin(frames / 20.0);
}

void PlatformShowcase::Draw() {
  Graphics& gfx = game->graphics();
  // A sky gradient from dawn to night, to show the strips and their per-vertex colours.
  const Colour top{20, 24, 64}, bottom{246, 170, 110};
  // Corners zigzag, top pair then bottom pair, so that the strip's two triangles fill the whole
  // 640 by 960 rectangle.
  Vertex sky[4] = {{0, 0, top}, {640, 0, top}, {0, 960, bottom}, {640, 960, bottom}};
  gfx.DrawTriangleStrip(sky);
  gfx.DrawCircle(520, 140, 60, Colour{255, 250, 220}, Colour{200, 210, 255}, 0.9);
  gfx.DrawRect(32, 760, 608, 776, Colour{61, 123, 224}, 0.8);
  if (picture != kNoSprite) {
    DrawSelf();
    gfx.DrawSprite(picture, 0, x, y + 200, 1, 1, 0, Colour{255, 120, 120}, 0.6);
  } else {
    gfx.DrawCircle(x, y, 30, kWhite, Colour{246, 201, 53});
  }
}

void PlatformShowcase::DrawGui() {
  Graphics& gfx = game->graphics();
  if (font == kNoFont) return;
  gfx.SetFont(font);
  gfx.SetHAlign(HAlign::Centre);
  gfx.SetVAlign(VAlign::Middle);
  // The navy copy goes first, two units right and down, to lie under the white text as its shadow.
  gfx.SetColour(Colour{29, 33, 64});
  gfx.DrawText(322, 602, "Perché è così? Là, più in alto!#Nubo");
  gfx.SetColour(kWhite);
  gfx.DrawText(320, 600, "Perché è così? Là, più in alto!#Nubo");
}

void PlatformShowcase::Destroyed() {
  game->tweens.Destroy(tween);
  game->particles.DestroySystem(system);
  game->particles.DestroyType(spark);
}

}  // namespace nubo
