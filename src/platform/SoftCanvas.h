// The field drawn on the processor: the drawing surface of every machine without a graphics card
// worth the name, and of every headless run. SDL's own software renderer draws one pixel at a
// time through general-purpose blitters (and turns a picture by making a turned copy of it
// first); this canvas knows the few cases the game draws and does each in a tight loop, four
// pixels at a time, placing and sampling pictures as that renderer does and blending them to
// within one level of it.
//
// Pixels are 0xAARRGGBB words (SDL's ARGB8888), alpha not premultiplied.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace nubo {

// Whether the canvas blends eight pixels at a time, with the processor's 256-bit units, rather
// than four: the pixels are the same either way, only the time differs. It does wherever the
// processor can, unless NUBO_CANVAS_NARROW=1 is in the environment when it first draws.
// Setting it on where the processor cannot leaves it off; returns whether it is on now.
bool SetSoftCanvasWide(bool on);
bool SoftCanvasWide();

// A number no other picture made in this run has: two drawings of pictures with the same number
// show the same pixels, even when one picture's memory has gone to another since.
std::uint64_t NewSoftImageSerial();

struct SoftImage {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  bool opaque = false;  // every pixel fully opaque
  std::uint64_t serial = NewSoftImageSerial();

  std::uint32_t At(int x, int y) const { return px.data()[static_cast<std::ptrdiff_t>(y) * w + x]; }
};

enum class SoftMode { Copy, Blend, Add };

struct SoftRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Modulation of a picture's colour and alpha, as SDL's colour and alpha mods do it.
struct SoftTint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// u and v are in texels of the whole image.
struct SoftVertex {
  float x = 0, y = 0;
  SoftTint colour;
  float u = 0, v = 0;
};

class SoftCanvas {
 public:
  // Its own pixels, w x h, black, and no clip.
  void Resize(int w, int h);
  // Draws straight into someone else's pixels from now on (a window's surface of the same
  // format), rows stride words apart; Bind(nullptr) goes back to the canvas's own pixels. carry
  // takes the picture along; without it the new pixels stand as the picture, whatever they hold.
  void Bind(std::uint32_t* pixels, int stride, bool carry);
  bool Bound() const { return base_ != own_.data(); }
  int Width() const { return w_; }
  int Height() const { return h_; }
  // Words from one row to the next.
  int Stride() const { return stride_; }
  std::uint32_t* Pixels() {
    Settle();
    return base_;
  }
  const std::uint32_t* Pixels() const {
    Settle();
    return base_;
  }
  std::uint32_t At(int x, int y) const {
    if (unfilled_[static_cast<std::size_t>(y)]) Fill(y);
    return base_[static_cast<std::ptrdiff_t>(y) * stride_ + x];
  }

  // Every drawing below touches only the pixels inside the clip, and those exactly as it would
  // without one: a part redrawn under a clip matches the same part of a whole redraw.
  void SetClip(SoftRect clip);
  void ClearClip() { SetClip({0, 0, w_, h_}); }

  void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void FillRect(SoftRect rect, SoftTint colour, SoftMode mode);
  // The rectangle's one-pixel border.
  void OutlineRect(SoftRect rect, SoftTint colour, SoftMode mode);
  // src of the image into dst, stretched by nearest texel and mirrored by the flips.
  void Copy(const SoftImage& image, SoftRect src, SoftRect dst, bool flipX, bool flipY,
            SoftTint tint, SoftMode mode);
  // src of the image into the box (x, y, w, h), turned counterclockwise on screen by angle
  // degrees about the point (cx, cy) of the box, then mirrored by the flips within the box.
  void CopyTurned(const SoftImage& image, SoftRect src, float x, float y, float w, float h,
                  double angle, float cx, float cy, bool flipX, bool flipY, SoftTint tint,
                  SoftMode mode);
  // Triangles of the vertices taken three by three, or by the indices when there are any;
  // coloured by the vertices' colours, textured when an image is given.
  void Triangles(const SoftImage* image, std::span<const SoftVertex> vertices,
                 std::span<const int> indices, SoftMode mode);
  // A disc of radius r about (x, y), its colour going from centre's in the middle to rim's at
  // its edge in a straight line along every radius.
  void Disc(float x, float y, float r, SoftTint centre, SoftTint rim, SoftMode mode);

 private:
  void Triangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b,
                const SoftVertex& c, SoftMode mode);
  // A picture's part with its columns already picked for a width: drawn from again, a stretched
  // copy reads its rows straight through, as a copy at its own size does.
  const SoftImage* Widened(const SoftImage& image, SoftRect src, int w, bool flipX);

  // Clearing only notes the colour: a row is filled the first time something is drawn on it,
  // and never when a plain copy covers it whole, as the backdrop does every frame.
  std::uint32_t* Row(int y) {
    if (unfilled_[static_cast<std::size_t>(y)]) Fill(y);
    return base_ + static_cast<std::ptrdiff_t>(y) * stride_;
  }
  std::uint32_t* Overwritten(int y) {
    unfilled_[static_cast<std::size_t>(y)] = 0;
    return base_ + static_cast<std::ptrdiff_t>(y) * stride_;
  }
  void Fill(int y) const;
  void Settle() const;

  int w_ = 0, h_ = 0, stride_ = 0;
  int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;  // the clip, its far edges excluded
  std::vector<std::uint32_t> own_;
  std::uint32_t* base_ = nullptr;  // own_'s or bound pixels
  mutable std::vector<std::uint8_t> unfilled_;
  std::uint32_t clear_ = 0;
  std::vector<int> columns_;           // reused by every stretched copy
  std::vector<std::uint32_t> texels_;  // and by every turned one

  struct WidenedKey {
    std::uint64_t serial;
    int x, y, w, h, width;
    bool flipX;
    bool operator==(const WidenedKey&) const = default;
  };
  struct WidenedHash {
    std::size_t operator()(const WidenedKey& k) const;
  };
  struct WidenedPart {
    int uses = 0;
    SoftImage image;  // made at the second use: a size seen once may never come again
  };
  std::unordered_map<WidenedKey, WidenedPart, WidenedHash> widened_;
  std::size_t widenedPixels_ = 0;
};

}  // namespace nubo
