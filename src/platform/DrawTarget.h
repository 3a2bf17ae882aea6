// What the field is drawn on, behind Graphics. Two back ends stand behind this interface: SDL's
// accelerated renderer with its texture pages (RendererTarget.h), and the processor's canvas
// (CanvasTarget.h), shown through the window's own surface or, in a headless run, in no window
// at all. One is chosen when the window opens (ChooseDrawTarget) and takes every draw in field
// pixels; the GUI layer's scale, the sprite table, the text layout and the window stay with
// Graphics and the Display.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/PictureDecode.h"
#include "platform/SpriteTable.h"

namespace nubo {

// Cover: an opaque picture drawn upright at full opacity covers what is below it, a plain copy.
enum class DrawMode { Cover, Blend, Add };

inline DrawMode ModeOf(Blend b) {
  return b == Blend::Additive ? DrawMode::Add : DrawMode::Blend;
}
inline DrawMode ModeFor(const SpriteRec& s, Blend b, double alpha, double angle) {
  if (s.opaque && b == Blend::Normal && alpha >= 1 && angle == 0) return DrawMode::Cover;
  return ModeOf(b);
}

// The colour of a pixel of 0xAARRGGBB, its alpha left out.
inline Colour ColourOfArgb(std::uint32_t px) {
  return {static_cast<std::uint8_t>(px >> 16), static_cast<std::uint8_t>(px >> 8),
          static_cast<std::uint8_t>(px)};
}

inline std::uint8_t ToByte(double a) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}

// Where a frame of a picture drawn at (x, y) at a scale lands: its box on the field, and the
// origin within the box, which stays the anchor when a negative scale mirrors the picture.
struct Placement {
  SDL_Rect src;
  double x, y, w, h;  // the box
  double cx, cy;      // the origin, from the box's top-left
  double px, py;      // the origin on the field
  SDL_FRect Box() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
            static_cast<float>(h)};
  }
  SDL_FPoint Centre() const { return {static_cast<float>(cx), static_cast<float>(cy)}; }
};

// sx and sy take the layer's units to field pixels.
inline Placement Placed(const SpriteRec& s, double frame, double x, double y, double xscale,
                        double yscale, double sx, double sy) {
  const double ax = std::abs(xscale) * sx, ay = std::abs(yscale) * sy;
  const double w = s.info.w * ax, h = s.info.h * ay;
  const double cx = xscale > 0 ? s.info.ox * ax : w - s.info.ox * ax;
  const double cy = yscale > 0 ? s.info.oy * ay : h - s.info.oy * ay;
  return {FrameRect(s, frame), x * sx - cx, y * sy - cy, w, h, cx, cy, x * sx, y * sy};
}

// A colour laid over the whole window as a frame is shown (the scene fades): the letter-box
// bars too, and never into the field, so read-backs and copies of the field do not see it.
struct ScreenCover {
  Colour colour;
  double alpha;
};
using ScreenCovers = std::vector<ScreenCover>;

// Red, green and blue of a pixel under the covers, in their order.
void UnderCovers(const ScreenCovers& covers, Uint8& r, Uint8& g, Uint8& b);
// The same for a pixel of 0xAARRGGBB; its alpha is kept.
Uint32 UnderCovers(const ScreenCovers& covers, Uint32 argb);
// The covers over a whole surface of 32-bit pixels.
void CoverSurface(const ScreenCovers& covers, SDL_Surface* out);

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;

  // The field, at the view's size: made anew whenever the view changes.
  virtual bool MakeField(int w, int h, std::string& error) = 0;
  virtual void Begin(Colour clear) = 0;
  // The frame is whole: shown in the window, if there is one, under the covers.
  virtual void Show(const ScreenCovers& covers) = 0;
  // Draws the renderer sent for the last whole frame; the canvas sends none.
  virtual int Batches() const { return 0; }
  // Field pixels drawn for the last frame shown; -1: all of them, as a renderer draws every frame.
  virtual long Redrawn() const { return -1; }
  // The next frame is drawn and shown whole: the window lost what it showed, or a measurement
  // asks for the whole cost.
  virtual void Invalidate() {}
  // What the drawings from now on belong to, to name where a check finds a fault.
  virtual void Owner(const char* /*who*/) {}
  // With the drawing check on: the first pixel where drawing only what changed differs from
  // drawing everything, and what drew there; "" while none has.
  virtual std::string Fault() const { return {}; }
  // The window's drawable size in pixels, which the field is letter-boxed into; 0 x 0 without.
  virtual void OutputSize(int& w, int& h) const = 0;

  // Pictures: how the loader decodes them, what becomes of them once decoded, and when they
  // go. Complete makes a picture about to be drawn ready with any it must go up with.
  virtual PictureDecoder Decoder() const = 0;
  virtual void LayOut(SpriteTable& /*sprites*/, std::size_t /*from*/) {}
  virtual void Take(SpriteTable& sprites, SpriteRec& s, Decoded& d) = 0;
  virtual void Complete(SpriteTable& /*sprites*/, const SpriteRec& /*s*/) {}
  virtual void Release(SpriteRec& s) = 0;
  // Pixels of a picture of its own (a text line, a picture made at run time) and their end.
  virtual Pixels FromSurface(SDL_Surface* s) = 0;
  virtual void Free(Pixels& p) = 0;
  // The field as it stands into a picture of its own.
  virtual bool CopyField(SpriteRec& rec, int w, int h) = 0;

  // Drawing, in field pixels. Copy places src of the picture in the box dst, turned
  // counterclockwise by angle degrees about centre (from the box's top-left) and mirrored.
  virtual void Copy(const SpriteRec& s, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                    SDL_FPoint centre, bool flipX, bool flipY, Colour tint, double alpha,
                    DrawMode mode) = 0;
  // Many copies of one picture, each placed as Copy would place it; sx and sy as for Placed.
  virtual void Copies(const SpriteRec& s, std::span<const Graphics::SpriteCopy> copies, double sx,
                      double sy, DrawMode mode) = 0;
  virtual void Rect(const SDL_FRect& r, Colour c, double alpha, DrawMode mode, bool outline) = 0;
  // Triangles by the indices, or three by three without any; coloured by the vertices, their
  // alpha times alpha, and textured by the frame of the picture when there is one.
  virtual void Triangles(std::span<const Vertex> vertices, std::span<const int> indices,
                         const SpriteRec* texture, int frame, double sx, double sy, double alpha,
                         DrawMode mode) = 0;
  // A disc about (x, y) of radius r, shaded from centre to rim along every radius, its colours'
  // alpha times alpha. False: the target has no discs of its own, and the circle is drawn as a
  // fan of triangles instead.
  virtual bool Disc(float /*x*/, float /*y*/, float /*r*/, Colour /*centre*/, Colour /*rim*/,
                    double /*alpha*/, DrawMode /*mode*/) {
    return false;
  }
  // A line of text (a whole picture of its own), turned about centre as Copy turns.
  virtual void Text(const Pixels& line, const SDL_FRect& dst, double angle, SDL_FPoint centre,
                    Colour colour, double alpha, DrawMode mode) = 0;

  // Read-back of the field.
  virtual Colour ColourAt(int x, int y) = 0;
  virtual bool ReadField(SDL_Surface* argb) = 0;
  // The window pixel as last shown, bars and covers included; black when there is no window or
  // the frame shown cannot be read back.
  virtual Colour WindowColourAt(int x, int y) = 0;
};

// The back end for the window, chosen once: headless (no window) always draws on the canvas in
// no window; a window takes the accelerated renderer or the canvas shown in its surface, as
// config.renderer and the machine decide. name and reason say which and why.
struct TargetChoice {
  std::unique_ptr<DrawTarget> target;
  std::string name = "none", reason;
};
bool ChooseDrawTarget(const GraphicsConfig& config, SDL_Window* window, TargetChoice& choice,
                      std::string& error);

}  // namespace nubo
