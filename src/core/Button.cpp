#include "core/Button.h"

#include <algorithm>
#include <cmath>

#include "core/FadeOut.h"
#include "core/Game.h"
#include "core/KindRegistry.h"

namespace nubo {
namespace {

constexpr double kOutLeftX = -128;
constexpr double kOutBelowY = 1024;
constexpr double kOutFarBelowY = 1050;
constexpr double kVisibleHeight = 960;

}  // namespace

void Button::Create() {
  const ButtonRow& r = *row_;
  SetSprite(game->Sprite(r.picture));
  image_speed = 0;
  depth = r.depth;
  image_xscale = image_yscale = r.look.normalScale;
  if (r.look.normalFrame >= 0) image_index = r.look.normalFrame;
  x1 = x;
  y1 = y;
  x1out = r.out == ButtonOut::Left ? kOutLeftX : x;
  y1out = r.out == ButtonOut::Below ? kOutBelowY : r.out == ButtonOut::FarBelow ? kOutFarBelowY : y;
  // Waiting below means out of sight: a tall picture waits as far down as it needs to.
  if (r.out == ButtonOut::Below && sprite_index != kNoSprite)
    y1out =
        std::max(y1out, kVisibleHeight + game->graphics().Sprite(sprite_index).oy * image_yscale);
  if (r.out != ButtonOut::None) {
    x = x1out;
    y = y1out;
    tween = game->tweens.Create({.target = Self(),
                                 .property = TweenProperty::Position,
                                 .from = {x, y},
                                 .to = {x, y},
                                 .seconds = kSlideSeconds});
  }
  if (r.hidden) {
    visible = false;
    image_alpha = 0;
  }
  if (r.showAfter > 0) {
    status = -1;
    SetTimer(kShowTimer, static_cast<int>(std::lround(r.showAfter * game->FrameRate())));
  }
  if (r.slideIn >= 0) SlideIn(r.slideIn);
  if (r.create) r.create(*this);
}

bool Button::WaitsForAPanel() const {
  const unsigned mask = row_->refuse;
  const ButtonPanels* panels = game->Service<ButtonPanels>();
  if (!panels) return false;
  return ((mask & kRefuseMessageBox) && panels->MessageBoxOpen(*game)) ||
         ((mask & kRefuseDailyReward) && panels->DailyRewardOpen(*game));
}

bool Button::Refuses() const {
  const unsigned mask = row_->refuse;
  if (WaitsForAPanel()) return true;
  if ((mask & kRefuseFade) && FadeInProgress(*game)) return true;
  if ((mask & kRefuseInvisible) && !visible) return true;
  if ((mask & kRefusePressed) && pressed) return true;
  if ((mask & kRefuseStatus) && status > row_->statusLimit) return true;
  if ((mask & kRefuseSliding) && Sliding()) return true;
  return false;
}

bool Button::Press() {
  if (!Alive() || Refuses()) return false;
  game->TraceEvent("button", {{"name", row_->name}});
  const ButtonLook& look = row_->look;
  pressed = 1;
  image_alpha = look.pressedAlpha;
  image_xscale = image_yscale = look.pressedScale;
  if (look.pressedFrame >= 0) image_index = look.pressedFrame;
  SetTimer(kFeedbackTimer, kFeedbackFrames);
  // Last: the action may take the button away.
  if (row_->press) row_->press(*this);
  return true;
}

void Button::Timer(int n) {
  const ButtonRow& r = *row_;
  if (n == kShowTimer) {
    visible = true;
    if (status == -1) status = 0;
    return;
  }
  if (n != kFeedbackTimer) return;
  image_xscale = image_yscale = r.look.normalScale;
  image_alpha = 1;
  if (r.look.normalFrame >= 0) image_index = r.look.normalFrame;
  // A button without an act has done all it does by now.
  if (!r.act) pressed = 0;
  if (r.feedbackOver) r.feedbackOver(*this);
  if (r.act && Alive()) status = 1;
}

void Button::Step() {
  if (row_->step) row_->step(*this);
  if (!Alive()) return;
  if (row_->hidden && status == 0 && image_alpha < 1) {
    image_alpha += kFadeInStep;
    // Twenty steps of 0.05 land on 1, whatever the rounding of each.
    if (image_alpha > 1 - 1e-9) image_alpha = 1;
  }
  if (status == 1) status = 2;
  if (status == 2 && row_->act) row_->act(*this);
}

void Button::Draw() {
  // A button that waits for an open box or panel is not drawn under it either: it would stand
  // through the veil right beside the box's own buttons.
  if (WaitsForAPanel()) return;
  DrawSelf();
  if (row_->draw) row_->draw(*this);
}

void Button::SceneEnd() {
  game->tweens.Destroy(tween);
  tween = kNoTween;
}

void Button::SlideIn(double delay, std::function<void()> atEnd) {
  Slide(x1, y1, delay, Ease::CircOut, std::move(atEnd));
}

void Button::SlideOut(double delay, std::function<void()> atEnd) {
  Slide(x1out, y1out, delay, Ease::CircIn, std::move(atEnd));
}

bool Button::Sliding() const {
  return game->tweens.Running(tween);
}

void Button::Slide(double tx, double ty, double delay, Ease ease, std::function<void()> atEnd) {
  Tweens& tweens = game->tweens;
  if (tween.IsNone()) return;  // a button that never slides has no tween
  tweens.Restart(tween, {.target = Self(),
                         .property = TweenProperty::Position,
                         .from = {x, y},
                         .to = {tx, ty},
                         .seconds = kSlideSeconds,
                         .delay = delay,
                         .ease = ease});
  tweens.RemoveHandler(tween, slideEnd_);
  slideEnd_ = 0;
  if (!atEnd) return;
  slideEnd_ = tweens.OnFinish(tween, [this, atEnd = std::move(atEnd)] {
    // Off the tween first: the next slide of this button must not repeat what follows.
    game->tweens.RemoveHandler(tween, slideEnd_);
    slideEnd_ = 0;
    atEnd();
  });
}

Button* FindButton(const Game& game, std::string_view name) {
  Button* found = nullptr;
  game.world.ForEach<Button>([&](Button& b) {
    if (!found && name == b.Row().name) found = &b;
  });
  return found;
}

void AddButtons(KindRegistry& registry, std::span<const ButtonRow> rows) {
  for (const ButtonRow& row : rows)
    registry.Add(row.name,
                 [&row](World& w, double x, double y) { return w.Create<Button>(x, y, row); });
}

}  // namespace nubo
