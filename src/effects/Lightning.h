// DrawLightning: a flickering electric bolt between two points, drawn from a drawing handler
// every frame. It keeps nothing between calls, so the bolt takes a new shape each frame. Its
// points zig-zag across the line and form a jagged ribbon of triangles, each point over a glow.
// The shape comes from the effects' own generator, so a bolt never shifts the game's randomness,
// and it is worked out also when nothing is drawn, so runs with and without pictures agree.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/Types.h"

namespace nubo {

class Game;

// col1 and col2: the colours each point is mixed from; glow_col: the glow at each point;
// step: spacing of the points along the line, also the glow's radius; max_width: twice the
// largest sideways offset of a point. Leaves normal blending on.
void DrawLightning(Game& game, double x1, double y1, double x2, double y2, Colour col1, Colour col2,
                   Colour glow_col, double step, double max_width);

// The same on anything with Graphics' SetBlend, DrawCircle and DrawTriangleStrip, with the
// shape drawn from `random`: for recording what would be drawn.
template <class Canvas>
void DrawLightningOn(Canvas& canvas, Random& random, double x1, double y1, double x2, double y2,
                     Colour col1, Colour col2, Colour glow_col, double step, double max_width) {
  auto point = [&](double px, double py) {
    Vertex v;
    v.x = static_cast<float>(px);
    v.y = static_cast<float>(py);
    v.colour = MergeColour(col1, col2, random.Real(1));
    v.alpha = 1;
    return v;
  };
  const double length = Distance(x2 - x1, y2 - y1);
  std::vector<Vertex> strip;
  strip.push_back(point(x1, y1));
  // A step that is not positive would never reach the end: such a bolt is only its two ends.
  if (step > 0 && length > 0) {
    const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
    const double reach = std::max(0.0, max_width / 2);
    for (double t = step; t < length; t += step) {
      // Sideways is a quarter turn either way from the line's direction.
      const double side = random.Int(1) == 0 ? 1 : -1;
      const double off = random.Real(reach);
      const double px = x1 + ux * t - uy * side * off;
      const double py = y1 + uy * t + ux * side * off;
      canvas.SetBlend(Blend::Additive);
      canvas.DrawCircle(px, py, step, glow_col, kBlack);
      canvas.SetBlend(Blend::Normal);
      strip.push_back(point(px, py));
    }
  }
  strip.push_back(point(x2, y2));
  canvas.SetBlend(Blend::Normal);
  if (strip.size() >= 3) canvas.DrawTriangleStrip(strip);
}

}  // namespace nubo
