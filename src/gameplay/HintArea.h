// HintArea: the pulsing hint areas of the first game, which show the touch zones until the first
// launch: ShowBallArea (the launch area), ShowLeftArea and ShowRightArea (the bottom band's two
// halves). The play controller makes them while g_InGameTutorial is 0 (all three for the
// buttons control, only the ball area for the slide control); the bat removes them all at the
// first launch. Each draws its rectangle at an opacity going from 0.8 to 0 and back by 0.01 a
// frame, a light rim just inside it, and its message over it.
#pragma once

#include <string_view>

#include "core/Entity.h"
#include "text/TextStyle.h"

namespace nubo {

struct HintLook {
  Box rect;  // the zone shown
  Colour colour;
  int message = 0;  // message number
  Point text;       // where the message is anchored: centred, at its middle or bottom
  VAlign valign = VAlign::Middle;
  double scale = 1, sep = -1, wrap = -1;
  Colour outline = kBlack;
};

class HintArea : public Kind<HintArea> {
 public:
  static constexpr const char* kKindName = "HintArea";
  static constexpr int kDepth = -50;     // over the wall, under the head-up display
  static constexpr int kMostLevel = 80;  // opacity in hundredths

  const HintLook& Look() const { return look_; }

  void Create() override;
  void Draw() override;

 private:
  void DrawRim(Graphics& gfx) const;

 protected:
  HintLook look_;

 private:
  int level_ = kMostLevel;
  int direction_ = -1;
};

class ShowBallArea : public Kind<ShowBallArea, HintArea> {
 public:
  static constexpr const char* kKindName = "ShowBallArea";
  void Create() override;
};

class ShowLeftArea : public Kind<ShowLeftArea, HintArea> {
 public:
  static constexpr const char* kKindName = "ShowLeftArea";
  void Create() override;
};

class ShowRightArea : public Kind<ShowRightArea, HintArea> {
 public:
  static constexpr const char* kKindName = "ShowRightArea";
  void Create() override;
};

// A hint's text: white over an outline of four copies 2 units out on the diagonals, centred, at
// `scale`, with line spacing `sep` and wrapped at `wrap`.
TextStyle HintTextStyle(VAlign valign, double sep, double wrap, double scale, Colour outline);

}  // namespace nubo
