// DailyRewardBlock: one of the panel's three reward blocks. It waits face down; the first block
// touched turns away (its width shrinks by a tenth a frame), shows its reward as it turns back,
// flashes twelve times nine frames apart, grants the reward and closes the panel half a second
// later. A touch on either other block once one has turned puts it aside for good.
//
// The three blocks are the kinds DailyRewardBlock1 to 3, so the menu cursor can name each.
#pragma once

#include "core/Entity.h"

namespace nubo {

class DailyRewardBlock : public Kind<DailyRewardBlock> {
 public:
  static constexpr const char* kKindName = "DailyRewardBlock";
  static constexpr int kFlashes = 11;      // toggles left after the first
  static constexpr int kFlashDelay = 8;    // frames waited between two toggles
  static constexpr int kCloseFrames = 30;  // from the grant to the panel's closing

  enum State : int {
    kFaceDown = 0,
    kTurningAway = 1,
    kTurningBack = 2,
    kFlashing = 3,
    kGranting = 4,
    kDone = 5,
  };

  int blocco = 0;            // reward code
  SpriteId spr = kNoSprite;  // reward picture
  int stato = kFaceDown;
  int flash = kFlashes;
  int flash_delay = kFlashDelay;
  double scalfact = 0.1;  // the turning step

  // 1 to 3, left to right.
  virtual int Number() const { return 0; }

  // A touch or click, or the menu cursor's press: the first block touched turns; any other
  // touched after it never will.
  void Press();

  void Create() override;
  void Step() override;
  void Timer(int n) override;
  void PointerPressed(const PointerEvent&) override { Press(); }

 private:
  enum Timers { kCloseTimer = 0 };
  bool OthersLeftFaceDown() const;
};

}  // namespace nubo
