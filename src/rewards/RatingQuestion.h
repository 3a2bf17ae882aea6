// RatingQuestion: hears the answer to the rating question the daily reward asks as it closes.
// The panel is gone by then, so the menu scene keeps this watcher: the panel makes one when it
// asks, unless the menu's layout already holds one. OK opens the store page and consumes the
// question and the answer; Cancel consumes the answer alone.
#pragma once

#include "core/Entity.h"

namespace nubo {

class RatingQuestion : public Kind<RatingQuestion> {
 public:
  static constexpr const char* kKindName = "RatingQuestion";
  void Step() override;
  void Draw() override {}
};

}  // namespace nubo
