/*
 * Runs one reward block as a small state machine: Press starts the turn, Step carries it through
 * turning, flashing and granting, and the timer set at the grant closes the panel. The panel fills
 * in `blocco` and `spr` after creating the block; Step needs them only once the picture turns up
 * and the reward is granted.
 */
#include "rewards/DailyRewardBlock.h"

#include "audio/Sfx.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "rewards/DailyReward.h"
#include "rewards/RewardTable.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

// Ten steps of a tenth do not land exactly on 0 or 1.
constexpr double kScaleTolerance = 0.01;

}  // namespace

void DailyRewardBlock::Create() {
  depth = DailyReward::kDepth - 1;
  SetSprite(game->Sprite("spr_DailyRewardBlock"));
  image_speed = 0;
}

bool DailyRewardBlock::OthersLeftFaceDown() const {
  bool left = false;
  game->world.ForEach<DailyRewardBlock>(
      [&](const DailyRewardBlock& b) { left |= &b != this && b.stato != kFaceDown; });
  return left;
}

void DailyRewardBlock::Press() {
  if (MessageBoxOpen(*game) || FadeInProgress(*game)) return;
  if (OthersLeftFaceDown()) stato = kDone;
  if (stato != kFaceDown) return;
  PlaySfx(*game, "snd_MenuOk");
  stato = kTurningAway;
  game->TraceEvent("daily_reward", {{"block", Number()}});
}

void DailyRewardBlock::Step() {
  switch (stato) {
    case kTurningAway:
      image_xscale -= scalfact;
      // Ten subtractions of 0.1 from 1 leave about 1.4e-16 in doubles; a test against 0 would run
      // an eleventh, negative step.
      if (image_xscale <= kScaleTolerance) {
        image_xscale = 0;
        // The picture is swapped at zero width, where the change cannot be seen.
        SetSprite(spr);
        image_speed = 0;
        stato = kTurningBack;
      }
      break;
    case kTurningBack:
      image_xscale += scalfact;
      if (image_xscale >= 1 - kScaleTolerance) {
        image_xscale = 1;
        PlaySfx(*game, "snd_MenuWheelWin");
        stato = kFlashing;
      }
      break;
    case kFlashing:
      if (flash_delay > 0) {
        --flash_delay;
        break;
      }
      visible = !visible;
      flash_delay = kFlashDelay;
      if (flash > 0) {
        --flash;
        break;
      }
      // The last toggle shows it again; the reward comes in the frame after it.
      stato = kGranting;
      break;
    case kGranting:
      visible = true;
      SetTimer(kCloseTimer, kCloseFrames);
      GameAddDailyReward(*game, blocco);
      // Leaving kGranting in the same frame keeps the reward from being added again on the next.
      stato = kDone;
      break;
    default:
      break;
  }
}

void DailyRewardBlock::Timer(int n) {
  if (n != kCloseTimer) return;
  // Closing the panel takes the blocks with it, this one included, through DailyReward::Destroyed.
  if (auto* panel = game->world.Find<DailyReward>()) panel->Destroy();
}

}  // namespace nubo
