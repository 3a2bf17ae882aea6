// The blink of an opponent that was just hit: its opacity fades in from 0 over 0.2 seconds,
// again and again, while it cannot be hurt.
#pragma once

#include "core/Tween.h"

namespace nubo {

inline TweenSpec BlinkTween(Handle target) {
  return {.target = target,
          .property = TweenProperty::Alpha,
          .from = 0,
          .to = 1,
          .seconds = 0.2,
          .ease = Ease::QuadInOut,
          .mode = TweenMode::Loop};
}

}  // namespace nubo
