#include "platform/CanvasTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Display.h"
#include "platform/DrawList.h"
#include "platform/FieldStretch.h"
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

// Drawing everything costs less than many parts past this share of the field's tiles.
constexpr double kWholeShare = 0.6;

std::uint32_t Word(Colour c) {
  return 0xff000000u | static_cast<std::uint32_t>(c.r) << 16 |
         static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// The window shows the canvas's words as they are.
bool SameFormat(const SDL_Surface* out) {
  const Uint32 f = out->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

class CanvasTarget final : public DrawTarget {
 public:
  CanvasTarget(SDL_Window* window, bool keepPixels, bool check)
      : window_(window), keepPixels_(keepPixels), check_(check) {}

  bool MakeField(int w, int h, std::string& /*error*/) override {
    canvas_.Resize(keepPixels_ ? w : 0, keepPixels_ ? h : 0);
    if (check_) whole_.Resize(canvas_.Width(), canvas_.Height());
    send_.Reset(canvas_.Width(), canvas_.Height());
    held_ = false;
    windowStale_ = true;
    return true;
  }

  void Begin(Colour clear) override {
    // A frame drawn and never shown still becomes the picture the next one is compared with.
    Settled();
    next_.Clear(Word(clear));
    settled_ = false;
  }

  void Show(const ScreenCovers& covers) override {
    if (!settled_) Settle(&covers);
    if (window_) Present(covers);
    send_.Reset(canvas_.Width(), canvas_.Height());
  }

  long Redrawn() const override { return redrawn_; }

  void Invalidate() override {
    held_ = false;
    windowStale_ = true;
  }

  void Owner(const char* who) override { owner_ = who; }

  std::string Fault() const override { return fault_; }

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
    Settled();
    auto image = std::make_shared<SoftImage>();
    image->w = w;
    image->h = h;
    image->px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    CopyOut(image->px.data(), w, w, h);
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
    Place(s.pixels.image, {src.x, src.y, src.w, src.h}, dst, angle, centre, flipX, flipY,
          Tint(tint, alpha), ToSoft(mode));
  }

  // Each copy as the plain copy would draw it: no triangles to spell out.
  void Copies(const SpriteRec& s, std::span<const Graphics::SpriteCopy> copies, double sx,
              double sy, DrawMode mode) override {
    if (!s.pixels.image) return;
    const SoftMode soft = ToSoft(mode);
    for (const Graphics::SpriteCopy& c : copies) {
      if (c.xscale == 0 || c.yscale == 0) continue;
      const Placement at = Placed(s, c.frame, c.x, c.y, c.xscale, c.yscale, sx, sy);
      Place(s.pixels.image, {at.src.x, at.src.y, at.src.w, at.src.h}, at.Box(), c.angle,
            at.Centre(), c.xscale < 0, c.yscale < 0, Tint(c.tint, c.alpha), soft);
    }
  }

  void Rect(const SDL_FRect& r, Colour c, double alpha, DrawMode mode, bool outline) override {
    const SoftRect box = Truncated(r);
    DrawCommand d;
    d.kind = outline ? DrawCommand::Kind::Outline : DrawCommand::Kind::Fill;
    d.dst = {box.x, box.y, std::max(box.w, 1), std::max(box.h, 1)};
    d.tint = Tint(c, alpha);
    d.mode = ToSoft(mode);
    Record(std::move(d));
  }

  // u and v turned into texels of the frame.
  void Triangles(std::span<const Vertex> in, std::span<const int> indices, const SpriteRec* texture,
                 int frame, double sx, double sy, double alpha, DrawMode mode) override {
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
    DrawCommand d;
    d.kind = DrawCommand::Kind::Shape;
    d.image = texture ? texture->pixels.image : nullptr;
    d.mode = ToSoft(mode);
    Record(std::move(d), out, indices);
  }

  bool Disc(float x, float y, float r, Colour centre, Colour rim, double alpha,
            DrawMode mode) override {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Disc;
    d.x = x;
    d.y = y;
    d.w = r;
    d.tint = Tint(centre, alpha);
    d.rim = Tint(rim, alpha);
    d.mode = ToSoft(mode);
    Record(std::move(d));
    return true;
  }

  void Text(const Pixels& line, const SDL_FRect& dst, double angle, SDL_FPoint centre,
            Colour colour, double alpha, DrawMode mode) override {
    const SoftImage& image = *line.image;
    Place(line.image, {0, 0, image.w, image.h}, dst, angle, centre, false, false,
          Tint(colour, alpha), ToSoft(mode));
  }

  Colour ColourAt(int x, int y) override {
    Settled();
    return ColourOfArgb(canvas_.At(x, y));
  }

  bool ReadField(SDL_Surface* argb) override {
    Settled();
    CopyOut(static_cast<std::uint32_t*>(argb->pixels), argb->pitch / 4, argb->w, argb->h);
    return true;
  }

  Colour WindowColourAt(int x, int y) override {
    SDL_Surface* out = Surface();
    if (!out || x < 0 || y < 0 || x >= out->w || y >= out->h || out->format->BytesPerPixel != 4)
      return kBlack;
    const Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) +
                                                       y * out->pitch + x * 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(px, out->format, &r, &g, &b);
    return {r, g, b};
  }

 private:
  void Place(const std::shared_ptr<const SoftImage>& image, SoftRect src, const SDL_FRect& dst,
             double angle, SDL_FPoint centre, bool flipX, bool flipY, SoftTint tint,
             SoftMode mode) {
    DrawCommand d;
    d.image = image;
    d.src = src;
    d.flipX = flipX;
    d.flipY = flipY;
    d.tint = tint;
    d.mode = mode;
    if (angle == 0) {
      d.kind = DrawCommand::Kind::Copy;
      d.dst = Truncated(dst);
    } else {
      d.kind = DrawCommand::Kind::Turned;
      d.x = dst.x;
      d.y = dst.y;
      d.w = dst.w;
      d.h = dst.h;
      d.cx = centre.x;
      d.cy = centre.y;
      d.angle = angle;
    }
    Record(std::move(d));
  }

  // A drawing waits in this frame's list until the frame is shown or read. Once the frame has
  // been read back, the drawings after are drawn at once onto the picture made for it.
  void Record(DrawCommand d, std::span<const SoftVertex> vertices = {},
              std::span<const int> indices = {}) {
    const int w = canvas_.Width(), h = canvas_.Height();
    if (w == 0) return;
    if (!settled_) {
      next_.Add(std::move(d), w, h, owner_, vertices, indices);
      return;
    }
    if (const DrawCommand* kept = shown_.Add(std::move(d), w, h, owner_, vertices, indices)) {
      shown_.Draw(*kept, canvas_);
      send_.Add(kept->box);
    }
  }

  void Settled() {
    if (!settled_) Settle(nullptr);
  }

  // The field's top left w x h, as far as the canvas reaches, into rows stride words apart.
  void CopyOut(std::uint32_t* to, int stride, int w, int h) const {
    const std::uint32_t* from = canvas_.Pixels();
    const int n = std::min(w, canvas_.Width());
    for (int row = 0; row < h && row < canvas_.Height(); ++row)
      std::copy_n(from + static_cast<std::ptrdiff_t>(row) * canvas_.Stride(), n,
                  to + static_cast<std::ptrdiff_t>(row) * stride);
  }

  // The window's surface, whenever it is asked for: SDL frees the last one there after a resize,
  // so a canvas drawing straight into it leaves it first, its picture lost.
  SDL_Surface* Surface() {
    SDL_Surface* out = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (out != surface_ ||
        (out && (out->pixels != surfacePixels_ || out->w != surfaceW_ || out->h != surfaceH_))) {
      if (canvas_.Bound()) {
        canvas_.Bind(nullptr, 0, false);
        held_ = false;
      }
      surface_ = out;
      surfacePixels_ = out ? out->pixels : nullptr;
      surfaceW_ = out ? out->w : 0;
      surfaceH_ = out ? out->h : 0;
      windowStale_ = true;
    }
    return out;
  }

  // Where this frame is drawn: straight into the window's surface when it shows the field pixel
  // for pixel in the canvas's format and nothing is laid over it, else in the canvas's own
  // pixels. covers nullptr: not known yet, as when the field is read in mid-frame.
  void Home(const ScreenCovers* covers) {
    SDL_Surface* out = Surface();
    if (!out) return;
    const int w = canvas_.Width(), h = canvas_.Height();
    const SDL_Rect box = LetterBox(out->w, out->h, w, h);
    const bool direct = w > 0 && SameFormat(out) && box.w == w && box.h == h &&
                        (covers ? covers->empty() : canvas_.Bound());
    if (direct && !canvas_.Bound()) {
      auto* at =
          reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(out->pixels) + box.y * out->pitch) +
          box.x;
      canvas_.Bind(at, out->pitch / 4, held_);
    } else if (!direct && canvas_.Bound()) {
      canvas_.Bind(nullptr, 0, true);
    }
  }

  // Draws the frame's list where it differs from the picture held, or whole.
  void Settle(const ScreenCovers* covers) {
    settled_ = true;
    Home(covers);
    const int w = canvas_.Width(), h = canvas_.Height();
    redraw_.Reset(w, h);
    if (!held_) {
      redraw_.AddAll();
    } else {
      Compare(shown_, next_, redraw_);
      redraw_.AllPast(kWholeShare);
    }
    if (redraw_.All()) {
      next_.RedrawAll(canvas_);
      canvas_.Pixels();  // rows nothing was drawn on take the clear colour now
    } else {
      for (const SoftRect& r : redraw_.Rects()) next_.Redraw(r, canvas_);
      if (check_ && fault_.empty()) Check();
    }
    redrawn_ = redraw_.Pixels();
    send_.Add(redraw_);
    std::swap(shown_, next_);
    held_ = true;
  }

  // The frame drawn whole beside the parts, compared pixel for pixel.
  void Check() {
    next_.RedrawAll(whole_);
    const std::uint32_t* a = canvas_.Pixels();
    const std::uint32_t* b = whole_.Pixels();
    for (int y = 0; y < canvas_.Height(); ++y)
      for (int x = 0; x < canvas_.Width(); ++x) {
        const std::uint32_t got = a[static_cast<std::ptrdiff_t>(y) * canvas_.Stride() + x];
        const std::uint32_t want = b[static_cast<std::ptrdiff_t>(y) * whole_.Stride() + x];
        if (got == want) continue;
        const DrawCommand* now = next_.TopAt(x, y);
        const DrawCommand* was = shown_.TopAt(x, y);
        char text[200];
        std::snprintf(text, sizeof text,
                      "the pixel at (%d, %d) drawn where the frame changed is %08X, drawn whole "
                      "%08X; ",
                      x, y, got, want);
        fault_ = text;
        fault_ += now ? std::string("drawn there last by ") + now->owner
                      : std::string("nothing draws there now");
        fault_ += was ? std::string(", in the frame before by ") + was->owner
                      : std::string(", nothing in the frame before");
        return;
      }
  }

  // The canvas into the window's surface, letter-boxed as the renderer's field is: only what
  // changed, when that is all that needs sending, stretched where the box is larger or smaller.
  void Present(const ScreenCovers& covers) {
    SDL_Surface* out = Surface();
    if (!out || out->w <= 0 || out->h <= 0) return;
    if (!held_) {
      // The surface went from under the picture after it was drawn: draw it again.
      shown_.RedrawAll(canvas_);
      held_ = true;
      send_.AddAll();
    }
    // Nothing laid over the field may stay in it: the next frame is compared with what it holds.
    if (!covers.empty() && canvas_.Bound()) canvas_.Bind(nullptr, 0, true);
    const int viewW = canvas_.Width(), viewH = canvas_.Height();
    const SDL_Rect box = LetterBox(out->w, out->h, viewW, viewH);
    const bool scaled = box.w != viewW || box.h != viewH;
    // The canvas's words read as the window's own format when their colours stand in the same
    // places, so that a part of the field is stretched on its own.
    const bool same = SameFormat(out);
    // The bars too, and the whole window sent: after the window lost what it showed, and while
    // colours lie over all of it or the frame after they did.
    const bool stale = windowStale_ || !covers.empty() || covered_;
    const bool whole = stale || send_.All() || (scaled && !same);
    windowStale_ = false;
    covered_ = !covers.empty();
    if (!whole && send_.None()) return;  // nothing moved: nothing to draw, nothing to send
    if (stale) FillBars(out, box);
    parts_.clear();
    if (canvas_.Bound()) {
      AddParts(box, whole);
    } else if (scaled && same) {
      // Nearest at a whole-number scale keeps field pixels square; linear at any other scale,
      // as the renderer's field does it.
      StretchParts(out, box, box.w % viewW != 0 || box.h % viewH != 0, whole);
    } else {
      AddParts(box, whole);
      BlitField(out, box, scaled);
    }
    CoverSurface(covers, out);
    if (stale)
      SDL_UpdateWindowSurface(window_);
    else if (!parts_.empty())
      SDL_UpdateWindowSurfaceRects(window_, parts_.data(), static_cast<int>(parts_.size()));
  }

  // What is to be sent of the box: what changed, or all of it.
  void AddParts(const SDL_Rect& box, bool whole) {
    if (whole) {
      parts_.push_back(box);
      return;
    }
    for (const SoftRect& r : send_.Rects()) parts_.push_back({box.x + r.x, box.y + r.y, r.w, r.h});
  }

  // The parts of the field in parts_ copied into the box through SDL's blits, which convert
  // another format, or the whole field stretched into another format.
  void BlitField(SDL_Surface* out, const SDL_Rect& box, bool stretch) {
    // The canvas's words read as the window's own format when that is theirs: a plain copy.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        canvas_.Pixels(), canvas_.Width(), canvas_.Height(), 32, canvas_.Stride() * 4,
        SameFormat(out) ? out->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888});
    if (!view) return;
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    if (stretch) {
      SDL_Rect to = box;
      SDL_BlitScaled(view, nullptr, out, &to);
    } else {
      for (SDL_Rect part : parts_) {
        SDL_Rect from{part.x - box.x, part.y - box.y, part.w, part.h};
        SDL_BlitSurface(view, &from, out, &part);
      }
    }
    SDL_FreeSurface(view);
  }

  // What changed, or the whole field, stretched into the box of a window of the canvas's own
  // format as SDL's stretch does it whole, and each part that reaches into parts_.
  void StretchParts(SDL_Surface* out, const SDL_Rect& box, bool smooth, bool whole) {
    stretch_.Fit(canvas_.Width(), canvas_.Height(), box.w, box.h, smooth);
    const std::uint32_t* field = canvas_.Pixels();
    const int stride = out->pitch / 4;
    std::uint32_t* at = static_cast<std::uint32_t*>(out->pixels) +
                        static_cast<std::ptrdiff_t>(box.y) * stride + box.x;
    if (whole) {
      stretch_.Stretch(field, canvas_.Stride(), at, stride, {0, 0, box.w, box.h});
      parts_.push_back(box);
      return;
    }
    for (const SoftRect& r : send_.Rects()) {
      const SoftRect part = stretch_.Reach(r);
      if (part.w <= 0 || part.h <= 0) continue;
      stretch_.Stretch(field, canvas_.Stride(), at, stride, part);
      parts_.push_back({box.x + part.x, box.y + part.y, part.w, part.h});
    }
  }

  void FillBars(SDL_Surface* out, const SDL_Rect& box) {
    const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
    const SDL_Rect bars[4] = {{0, 0, out->w, box.y},
                              {0, box.y + box.h, out->w, out->h - box.y - box.h},
                              {0, box.y, box.x, box.h},
                              {box.x + box.w, box.y, out->w - box.x - box.w, box.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, black);
  }

  SDL_Window* window_;  // nullptr: headless, shown nowhere
  bool keepPixels_;
  bool check_;
  SoftCanvas canvas_;
  SoftCanvas whole_;  // with the check: the frame drawn whole
  // The drawings whose picture the canvas holds, when it holds one, and this frame's so far.
  DrawList shown_, next_;
  bool held_ = false;
  bool settled_ = true;  // this frame's list is drawn (or no frame has begun)
  Damage redraw_;        // the last frame's parts drawn
  Damage send_;          // and what the window has still to be sent
  long redrawn_ = 0;
  const char* owner_ = "";
  std::string fault_;
  // The window's surface as last seen, and whether the window lost what it showed or had colours
  // laid over the field in the last frame shown.
  SDL_Surface* surface_ = nullptr;
  void* surfacePixels_ = nullptr;
  int surfaceW_ = 0, surfaceH_ = 0;
  bool windowStale_ = true;
  bool covered_ = false;
  FieldStretch stretch_;              // a scaled window's, sized for its box
  std::vector<SoftVertex> vertices_;  // reused by every shape
  std::vector<SDL_Rect> parts_;       // and the window's parts sent each frame
};

}  // namespace

std::unique_ptr<DrawTarget> MakeCanvasTarget(SDL_Window* window, bool keepPixels, bool check) {
  return std::make_unique<CanvasTarget>(window, keepPixels, check);
}

}  // namespace nubo
