// A frame's drawings on the canvas, kept until the frame is shown: compared with the frame
// before's, they tell which pixels may differ from the picture already on screen, and only
// those are drawn again, each part under a clip with every drawing that touches it, in order.
//
// Why that is exact: two frames' lists are matched in order, drawing for drawing, where the
// drawings look the same (the same picture, placed, tinted and blended the same). Every drawing
// left unmatched, in either frame, damages the pixels it may touch. A pixel no damage reaches is
// touched in both frames by matched drawings only, the same ones in the same order over the
// same clear colour, so it comes out the same.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/SoftCanvas.h"

namespace nubo {

struct DrawCommand {
  enum class Kind : std::uint8_t { Copy, Turned, Fill, Outline, Shape, Disc };
  Kind kind = Kind::Copy;
  SoftMode mode = SoftMode::Copy;
  bool flipX = false, flipY = false;
  SoftRect src, dst;  // a picture's part, and where an upright copy or a fill goes
  float x = 0, y = 0, w = 0, h = 0, cx = 0, cy = 0;  // a turned copy's box and centre; a disc's
                                                     // centre and radius (w)
  double angle = 0;
  SoftTint tint, rim;                      // rim: a disc's colour at its edge
  std::shared_ptr<const SoftImage> image;  // kept until the frame after has been compared
  std::uint32_t vertexFrom = 0, vertexCount = 0, indexFrom = 0, indexCount = 0;  // a shape's

  // Filled in by DrawList::Add.
  std::uint64_t key = 0;   // everything above that decides the pixels, hashed
  SoftRect box;            // every pixel it may touch, within the field
  const char* owner = "";  // what drew it, to name in a fault
};

class DrawList {
 public:
  void Clear(std::uint32_t clearColour);
  std::uint32_t ClearColour() const { return clear_; }
  // Keeps the drawing when it may touch any pixel of a field of w x h; its vertices and indices,
  // for a shape, are copied in. Returns it, or nullptr when it touches nothing.
  const DrawCommand* Add(DrawCommand c, int w, int h, const char* owner,
                         std::span<const SoftVertex> vertices = {},
                         std::span<const int> indices = {});
  const std::vector<DrawCommand>& Commands() const { return commands_; }
  bool Empty() const { return commands_.empty(); }

  // The drawing onto a canvas, within the canvas's clip.
  void Draw(const DrawCommand& c, SoftCanvas& canvas) const;
  // Clears the rectangle and draws every drawing that touches it, clipped to it.
  void Redraw(SoftRect r, SoftCanvas& canvas) const;
  // The whole field anew.
  void RedrawAll(SoftCanvas& canvas) const;
  // The last drawing, in order, that may touch the pixel; nullptr when none does.
  const DrawCommand* TopAt(int x, int y) const;

 private:
  std::vector<DrawCommand> commands_;
  std::vector<SoftVertex> vertices_;
  std::vector<int> indices_;
  std::uint32_t clear_ = 0xff000000u;
};

// The pixels of a field that need drawing again, or sending again, kept as square tiles: a
// rectangle marks every tile it touches. Rects() gives the marked tiles as few rectangles: runs
// along a row of tiles, each grown downwards while the rows below run the same.
class Damage {
 public:
  static constexpr int kTile = 16;
  // A field of w x h, nothing marked.
  void Reset(int w, int h);
  void Add(SoftRect r);
  void AddAll();
  void Add(const Damage& other);
  bool None() const { return marked_ == 0 && !all_; }
  bool All() const { return all_; }
  // Marked tiles past this share of the field make it all: drawing everything once costs less
  // than many parts, each with every drawing that touches it.
  void AllPast(double share);
  const std::vector<SoftRect>& Rects();
  // Pixels the rectangles cover, clipped to the field.
  long Pixels();

 private:
  int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
  std::vector<std::uint8_t> tiles_;
  long marked_ = 0;
  bool all_ = false;
  bool made_ = false;
  std::vector<SoftRect> rects_;
};

// Marks what may differ between the picture of `was` and that of `now`, on a field of the
// damage's size. Lists of different clear colours differ everywhere.
void Compare(const DrawList& was, const DrawList& now, Damage& damage);

}  // namespace nubo
