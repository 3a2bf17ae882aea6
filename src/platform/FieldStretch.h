// The field stretched into the window's letter-box a part at a time, each part to exactly the
// pixels SDL's own stretch of the whole box gives it: linear (SDL_SoftStretchLinear) at any
// scale, nearest (SDL_SoftStretch) at a whole-number one. SDL works out where each box pixel
// reads the field from the sizes of the whole field and the whole box; here that is worked out
// once, the same way, for every column and row of the box, so a part stretched alone reads the
// same field pixels with the same weights as the whole stretch. A field pixel reaches the box
// pixels whose taps read it, a pixel or two past its scaled edges where the stretch is smoothed:
// Reach gives them, so that a change of the field is stretched again where it shows, and
// nowhere else. The canvas shows a scaled window through it (CanvasTarget).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/SoftCanvas.h"

namespace nubo {

class FieldStretch {
 public:
  // A field of fieldW x fieldH pixels into a box of boxW x boxH, smoothed or by nearest pixel.
  // Nothing is worked out again while the sizes stay.
  void Fit(int fieldW, int fieldH, int boxW, int boxH, bool smooth);
  int BoxWidth() const { return boxW_; }
  int BoxHeight() const { return boxH_; }
  // Every box pixel, from the box's top-left, whose stretch reads a field pixel of r; empty when
  // r lies off the field.
  SoftRect Reach(SoftRect r) const;
  // The part of the box (from its top-left, within it) from the field's pixels, rows fieldStride
  // words apart, into the box's, rows boxStride words apart from its top-left pixel.
  void Stretch(const std::uint32_t* field, int fieldStride, std::uint32_t* box, int boxStride,
               SoftRect part);

 private:
  // Where a column or row of the box reads the field: two neighbours, the second weighing
  // weight 128ths (never more than 127; 0 at the edges and by nearest pixel).
  struct Tap {
    int first = 0, second = 0, weight = 0;
  };
  static std::vector<Tap> Taps(int field, int box, bool smooth);
  // The box's span [from, to) whose taps read any of the field's [from, to).
  static void Span(const std::vector<Tap>& taps, int from, int to, int& boxFrom, int& boxTo);

  int fieldW_ = 0, fieldH_ = 0, boxW_ = 0, boxH_ = 0;
  bool smooth_ = false;
  std::vector<Tap> columns_, rows_;
  std::vector<std::uint64_t> mixed_;  // a row's field pixels mixed with the row below, reused
};

}  // namespace nubo
