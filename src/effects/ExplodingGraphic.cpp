/*
 * Treats a picture as an elastic grid of dots, each with a rest position, a current position and a
 * velocity. EgExplode only adds velocity around a point; EgUpdateQuick then moves the dots and
 * pulls them back towards rest, and EgDrawTex stretches the texture over wherever they are. The
 * rest positions stay as EgCreate laid them, so pushes can overlap.
 */
#include "effects/ExplodingGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Types.h"

namespace nubo {

ExplodingGraphic EgCreate(int w, int h, double width, double height) {
  ExplodingGraphic eg;
  // Rounded down to even: 7 gives 6, and 1 or less gives 0, an empty grid. A grid that isn't empty
  // has at least 2 dots each way, so the divisions by size minus one hold.
  eg.eg_w = std::max(w, 0) / 2 * 2;
  eg.eg_h = std::max(h, 0) / 2 * 2;
  eg.eg_dots = eg.eg_w * eg.eg_h;
  if (eg.eg_dots == 0) return eg;
  eg.eg_tw = width / eg.eg_w;
  eg.eg_th = height / eg.eg_h;
  const auto n = static_cast<std::size_t>(eg.eg_dots);
  eg.eg_dsx.resize(n);
  eg.eg_dsy.resize(n);
  for (int c = 0; c < eg.eg_w; ++c)
    for (int r = 0; r < eg.eg_h; ++r) {
      const auto i = static_cast<std::size_t>(eg.Index(c, r));
      eg.eg_dsx[i] = c * width / (eg.eg_w - 1);
      eg.eg_dsy[i] = r * height / (eg.eg_h - 1);
    }
  eg.eg_dx = eg.eg_dsx;
  eg.eg_dy = eg.eg_dsy;
  eg.eg_vx.assign(n, 0);
  eg.eg_vy.assign(n, 0);
  return eg;
}

void EgExplode(ExplodingGraphic& eg, double px, double py, double radius, double strength) {
  // A grid with no area has no cells to look in.
  if (eg.eg_dots == 0 || !(eg.eg_tw > 0) || !(eg.eg_th > 0) || !(radius > 0)) return;
  const int cx = static_cast<int>(std::lround(px / eg.eg_tw));
  const int cy = static_cast<int>(std::lround(py / eg.eg_th));
  const int reachX = static_cast<int>(std::ceil(radius / eg.eg_tw));
  const int reachY = static_cast<int>(std::ceil(radius / eg.eg_th));
  const int c0 = std::max(cx - reachX, 0), c1 = std::min(cx + reachX, eg.eg_w - 1);
  const int r0 = std::max(cy - reachY, 0), r1 = std::min(cy + reachY, eg.eg_h - 1);
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r) {
      const auto i = static_cast<std::size_t>(eg.Index(c, r));
      const double ox = eg.eg_dsx[i] - px, oy = eg.eg_dsy[i] - py;
      const double d = Distance(ox, oy);
      if (d > radius) continue;
      double tx = eg.eg_dsx[i], ty = eg.eg_dsy[i];
      // A vertex right on the point has no way out: it is pushed nowhere.
      if (d > 0) {
        // The push is zero at the rim, peaks halfway and fades again towards the centre: with
        // radius 10 and strength 20, a dot at 5 is pushed 20, one at 2.5 about 14.
        const double push = strength * std::sin(std::numbers::pi / radius * (radius - d));
        tx += push * ox / d;
        ty += push * oy / d;
      }
      // Adds a fifth of the way from the current position to the target, so a resting dot pushed
      // 20 gains a speed of 4.
      eg.eg_vx[i] += (tx - eg.eg_dx[i]) / 5;
      eg.eg_vy[i] += (ty - eg.eg_dy[i]) / 5;
    }
}

void EgUpdateQuick(ExplodingGraphic& eg, double damping, double spring) {
  // Damping below 1 counts as 1, so this factor can't speed a dot up.
  const double f = 1 / std::max(damping, 1.0);
  const double s = spring == 0 ? 10 : spring;
  for (std::size_t i = 0; i < eg.eg_vx.size(); ++i) {
    double& vx = eg.eg_vx[i];
    double& vy = eg.eg_vy[i];
    if (vx == 0 && vy == 0) continue;
    eg.eg_dx[i] += vx;
    eg.eg_dy[i] += vy;
    // The pull uses the position just moved: speed 4 from rest, spring 10 and damping 1.25 give (4
    // - 0.4) * 0.8 = 2.88.
    vx = (vx + (eg.eg_dsx[i] - eg.eg_dx[i]) / s) * f;
    vy = (vy + (eg.eg_dsy[i] - eg.eg_dy[i]) / s) * f;
  }
}

void EgDrawTex(const ExplodingGraphic& eg, Graphics& gfx, double x, double y, SpriteId texture) {
  if (eg.eg_w < 2 || eg.eg_h < 2 || !gfx.Drawing()) return;
  std::vector<Vertex> strip(static_cast<std::size_t>(eg.eg_h) * 2);
  auto put = [&](Vertex& v, int c, int r) {
    const auto i = static_cast<std::size_t>(eg.Index(c, r));
    v.x = static_cast<float>(x + eg.eg_dx[i]);
    v.y = static_cast<float>(y + eg.eg_dy[i]);
    // Texture coordinates come from the grid index, not the position, so the picture bends with
    // the dots.
    v.u = static_cast<float>(static_cast<double>(c) / (eg.eg_w - 1));
    v.v = static_cast<float>(static_cast<double>(r) / (eg.eg_h - 1));
  };
  // One strip for each pair of neighbouring columns, zigzagging down the rows: a 6 by 4 grid draws
  // 5 strips of 8 vertices.
  for (int c = 0; c + 1 < eg.eg_w; ++c) {
    for (int r = 0; r < eg.eg_h; ++r) {
      put(strip[static_cast<std::size_t>(2 * r)], c, r);
      put(strip[static_cast<std::size_t>(2 * r + 1)], c + 1, r);
    }
    gfx.DrawTriangleStrip(strip, texture);
  }
}

}  // namespace nubo
