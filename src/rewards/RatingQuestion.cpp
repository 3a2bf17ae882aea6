/*
 * Holds the rating question back until it can be shown, then polls the shared message box globals
 * for its answer.
 */
#include "rewards/RatingQuestion.h"

#include "core/FadeOut.h"
#include "core/Game.h"
#include "rewards/StorePage.h"
#include "text/MessageBox.h"

namespace nubo {

void RatingQuestion::Ask() {
  Globals& g = this->g();
  // An answer still unread counts as busy too, because a new box's Create resets the result to 0
  // and would lose it.
  waiting_ = MessageBoxOpen(*game) || g.g_MessageBoxResult != 0 || FadeInProgress(*game);
  if (waiting_) return;
  g.g_MessageBoxTextIndex = kQuestionRate;
  game->world.Create<MessageBox>(0, 0);
}

void RatingQuestion::Step() {
  Globals& g = this->g();
  if (waiting_) {
    Ask();
    return;
  }
  if (g.g_MessageBoxTextIndex != kQuestionRate) return;
  if (g.g_MessageBoxResult == 1) {
    OpenStorePage(*game);
    g.g_MessageBoxTextIndex = 0;
    g.g_MessageBoxResult = 0;
  } else if (g.g_MessageBoxResult == 2) {
    g.g_MessageBoxResult = 0;
  }
}

}  // namespace nubo
