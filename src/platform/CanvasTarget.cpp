#include "platform/CanvasTarget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Display.h"
#include "platform/SoftCanvas.h"

namespace nubo {
namespace {

SoftMode ToSoft(DrawMode mode) {
  switch (mode) {
    case DrawMode::Cover:
      return SoftMode::Copy;
    case DrawMode::Add:
      return SoftMode::Add;
    case DrawMode::Blend:
      break;
  }
  return SoftMode::Blend;
}

SoftTint Tint(Colour c, double alpha) {
  return {c.r, c.g, c.b, ToByte(alpha)};
}

// SDL's software renderer places a copy on whole pixels by cutting the fractions off. Anything
// not a number, or beyond any screen, draws nothing.
SoftRect Truncated(const SDL_FRect& r) {
  constexpr float kFar = 1 << 24;
  for (float v : {r.x, r.y, r.w, r.h})
    if (!(std::abs(v) < kFar)) return {};
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
          static_cast<int>(r.h)};
}

class CanvasTarget final : public DrawTarget {
 public:
  CanvasTarget(SDL_Window* window, bool keepPixels) : window_(window), keepPixels_(keepPixels) {}

  bool MakeField(int w, int h, std::string& /*error*/) override {
    canvas_.Resize(keepPixels_ ? w : 0, keepPixels_ ? h : 0);
    return true;
  }

  void Begin(Colour clear) override { canvas_.Clear(clear.r, clear.g, clear.b); }

  void Show(const ScreenCovers& covers) override {
    if (window_) Present(covers);
  }

  void OutputSize(int& w, int& h) const override {
    w = h = 0;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
  }

  PictureDecoder Decoder() const override { return DecodeForCanvas; }

  void Take(SpriteTable& /*sprites*/, SpriteRec& s, Decoded& d) override {
    s.pixels.image = std::move(d.image);
  }

  void Release(SpriteRec& s) override {
    s.pixels.image.reset();
    s.page = -1;
  }

  Pixels FromSurface(SDL_Surface* s) override {
    Pixels p;
    auto image = ToSoftImage(s);
    if (image && !image->px.empty()) p.image = std::move(image);
    return p;
  }

  void Free(Pixels& p) override { p.image.reset(); }

  bool CopyField(SpriteRec& rec, int w, int h) override {
    auto image = std::make_shared<SoftImage>();
    image->w = w;
    image->h = h;
    image->px.assign(canvas_.Pixels(), canvas_.Pixels() + static_cast<std::ptrdiff_t>(w) * h);
    image->opaque = true;
    rec.pixels.image = std::move(image);
    rec.opaque = true;
    return true;
  }

  // Upright on whole pixels, or turned about the centre, as the renderer's copy places it.
  void Copy(const SpriteRec& s, const SDL_Rect& src, const SDL_FRect& dst, double angle,
            SDL_FPoint centre, bool flipX, bool flipY, Colour tint, double alpha,
            DrawMode mode) override {
    if (!s.pixels.image) return;
    Place(*s.pixels.image, {src.x, src.y, src.w, src.h}, dst, angle, centre, flipX, flipY,
          Tint(tint, alpha), ToSoft(mode));
  }

  // Each copy as the plain copy would draw it: no triangles to spell out.
  void Copies(const SpriteRec& s, std::span<const Graphics::SpriteCopy> copies, double sx,
              double sy, DrawMode mode) override {
    if (!s.pixels.image) return;
    const SoftImage& image = *s.pixels.image;
    const SoftMode soft = ToSoft(mode);
    for (const Graphics::SpriteCopy& c : copies) {
      if (c.xscale == 0 || c.yscale == 0) continue;
      const Placement at = Placed(s, c.frame, c.x, c.y, c.xscale, c.yscale, sx, sy);
      Place(image, {at.src.x, at.src.y, at.src.w, at.src.h}, at.Box(), c.angle, at.Centre(),
            c.xscale < 0, c.yscale < 0, Tint(c.tint, c.alpha), soft);
    }
  }

  void Rect(const SDL_FRect& r, Colour c, double alpha, DrawMode mode, bool outline) override {
    const SoftRect box = Truncated(r);
    const SoftRect whole{box.x, box.y, std::max(box.w, 1), std::max(box.h, 1)};
    if (outline)
      canvas_.OutlineRect(whole, Tint(c, alpha), ToSoft(mode));
    else
      canvas_.FillRect(whole, Tint(c, alpha), ToSoft(mode));
  }

  // u and v turned into texels of the frame.
  void Triangles(std::span<const Vertex> in, std::span<const int> indices, const SpriteRec* texture,
                 int frame, double sx, double sy, double alpha, DrawMode mode) override {
    const SoftImage* image = texture ? texture->pixels.image.get() : nullptr;
    const SDL_Rect r = texture ? FrameRect(*texture, frame) : SDL_Rect{0, 0, 1, 1};
    const float rx = static_cast<float>(r.x), ry = static_cast<float>(r.y);
    const float rw = static_cast<float>(r.w), rh = static_cast<float>(r.h);
    std::vector<SoftVertex>& out = vertices_;
    out.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Vertex& v = in[i];
      out[i] = {static_cast<float>(v.x * sx), static_cast<float>(v.y * sy),
                Tint(v.colour, v.alpha * alpha), rx + v.u * rw, ry + v.v * rh};
    }
    canvas_.Triangles(image, out, indices, ToSoft(mode));
  }

  void Text(const Pixels& line, const SDL_FRect& dst, double angle, SDL_FPoint centre,
            Colour colour, double alpha, DrawMode mode) override {
    const SoftImage& image = *line.image;
    const SoftRect whole{0, 0, image.w, image.h};
    if (angle == 0)
      canvas_.Copy(image, whole, Truncated(dst), false, false, Tint(colour, alpha), ToSoft(mode));
    else
      canvas_.CopyTurned(image, whole, dst.x, dst.y, dst.w, dst.h, angle, centre.x, centre.y, false,
                         false, Tint(colour, alpha), ToSoft(mode));
  }

  Colour ColourAt(int x, int y) override {
    const std::uint32_t px = canvas_.At(x, y);
    return ColourOfArgb(px);
  }

  bool ReadField(SDL_Surface* argb) override {
    const int w = canvas_.Width();
    for (int row = 0; row < argb->h; ++row)
      std::copy_n(canvas_.Pixels() + static_cast<std::ptrdiff_t>(row) * w, w,
                  reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + row * argb->pitch));
    return true;
  }

  Colour WindowColourAt(int x, int y) override {
    SDL_Surface* out = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!out || x < 0 || y < 0 || x >= out->w || y >= out->h || out->format->BytesPerPixel != 4)
      return kBlack;
    const Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) +
                                                       y * out->pitch + x * 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(px, out->format, &r, &g, &b);
    return {r, g, b};
  }

 private:
  void Place(const SoftImage& image, SoftRect src, const SDL_FRect& dst, double angle,
             SDL_FPoint centre, bool flipX, bool flipY, SoftTint tint, SoftMode mode) {
    if (angle == 0)
      canvas_.Copy(image, src, Truncated(dst), flipX, flipY, tint, mode);
    else
      canvas_.CopyTurned(image, src, dst.x, dst.y, dst.w, dst.h, angle, centre.x, centre.y, flipX,
                         flipY, tint, mode);
  }

  // The canvas into the window's surface, letter-boxed as the renderer's field is.
  void Present(const ScreenCovers& covers) {
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out || out->w <= 0 || out->h <= 0) return;
    const int viewW = canvas_.Width(), viewH = canvas_.Height();
    const SDL_Rect box = LetterBox(out->w, out->h, viewW, viewH);
    const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
    const SDL_Rect bars[4] = {{0, 0, out->w, box.y},
                              {0, box.y + box.h, out->w, out->h - box.y - box.h},
                              {0, box.y, box.x, box.h},
                              {box.x + box.w, box.y, out->w - box.x - box.w, box.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, black);
    // The canvas's words read as the window's own format when their colours stand in the same
    // places, so that showing it is a plain copy or stretch.
    const Uint32 f = out->format->format;
    const bool same = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        canvas_.Pixels(), viewW, viewH, 32, viewW * 4, same ? f : Uint32{SDL_PIXELFORMAT_ARGB8888});
    if (!view) return;
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_Rect to = box;
    // Nearest at a whole-number scale keeps field pixels square; linear at any other scale,
    // as the renderer's field does it.
    const bool whole = box.w % viewW == 0 && box.h % viewH == 0;
    if (box.w == viewW && box.h == viewH)
      SDL_BlitSurface(view, nullptr, out, &to);
    else if (same && !whole)
      SDL_SoftStretchLinear(view, nullptr, out, &to);
    else if (same)
      SDL_SoftStretch(view, nullptr, out, &to);
    else
      SDL_BlitScaled(view, nullptr, out, &to);
    SDL_FreeSurface(view);
    CoverSurface(covers, out);
    SDL_UpdateWindowSurface(window_);
  }

  SDL_Window* window_;  // nullptr: headless, shown nowhere
  bool keepPixels_;
  SoftCanvas canvas_;
  std::vector<SoftVertex> vertices_;  // reused by every shape
};

}  // namespace

std::unique_ptr<DrawTarget> MakeCanvasTarget(SDL_Window* window, bool keepPixels) {
  return std::make_unique<CanvasTarget>(window, keepPixels);
}

}  // namespace nubo
