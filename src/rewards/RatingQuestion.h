// RatingQuestion: asks the rating question the daily reward leaves behind as it closes, and
// hears its answer. The panel is gone by then, so the menu scene keeps this watcher: the panel
// makes one when it asks, unless the menu's layout already holds one. OK opens the store page
// and consumes the question and the answer; Cancel consumes the answer alone.
//
// A question already on screen (the exit question, asked while a reward was flashing) is left
// to be answered first: the rating question follows once that box has closed and its asker has
// taken the answer, so neither question takes the other's text or answer.
#pragma once

#include "core/Entity.h"

namespace nubo {

class RatingQuestion : public Kind<RatingQuestion> {
 public:
  static constexpr const char* kKindName = "RatingQuestion";

  // Asks now, or as soon as the question on screen is answered.
  void Ask();

  void Step() override;
  void Draw() override {}

 private:
  bool waiting_ = false;
};

}  // namespace nubo
