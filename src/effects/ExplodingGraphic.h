// The exploding graphic: a picture stretched over a grid of vertices. A shock wave pushes the
// vertices around a point away from it, springs pull them back to where they rest, and the
// picture ripples like a sheet. The logo scene sweeps one wave across the studio logo.
//
// Vertices are kept column by column (index = column * eg_h + row); positions are relative to
// the grid's top-left corner.
#pragma once

#include <vector>

#include "platform/Graphics.h"

namespace nubo {

struct ExplodingGraphic {
  int eg_w = 0, eg_h = 0;       // vertex columns and rows, both even
  double eg_tw = 0, eg_th = 0;  // grid size / eg_w and / eg_h: the cells a point is looked for in
  int eg_dots = 0;              // eg_w * eg_h
  std::vector<double> eg_dsx, eg_dsy;  // rest positions
  std::vector<double> eg_dx, eg_dy;    // current positions
  std::vector<double> eg_vx, eg_vy;    // velocities, units per frame

  int Index(int column, int row) const { return column * eg_h + row; }
};

// About w x h vertices (each rounded down to an even count) spread evenly over a width x height
// rectangle, the outer ones on its edges, all at rest.
ExplodingGraphic EgCreate(int w, int h, double width, double height);
// Pushes the vertices within `radius` of (px, py) away from it: nothing at the point and at the
// rim, most halfway.
void EgExplode(ExplodingGraphic& grid, double px, double py, double radius, double strength);
// One frame on: moving vertices move and are pulled back towards rest, then damped.
void EgUpdateQuick(ExplodingGraphic& grid, double damping, double spring);
// The texture stretched over the deformed grid, the grid's top-left corner at (x, y): one strip
// a column of cells. At rest it covers the grid exactly.
void EgDrawTex(const ExplodingGraphic& grid, Graphics& graphics, double x, double y,
               SpriteId texture);

}  // namespace nubo
