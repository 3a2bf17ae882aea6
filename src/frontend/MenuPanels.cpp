/*
 * Forwards the buttons' two panel questions to the free functions of the same names; without the
 * nubo:: qualifier each method would call itself without end.
 */
#include "frontend/MenuPanels.h"

#include "rewards/DailyReward.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

class MenuPanels : public ButtonPanels {
 public:
  bool MessageBoxOpen(const Game& game) const override { return nubo::MessageBoxOpen(game); }
  bool DailyRewardOpen(const Game& game) const override { return nubo::DailyRewardOpen(game); }
};

}  // namespace

std::shared_ptr<ButtonPanels> MakeButtonPanels() {
  return std::make_shared<MenuPanels>();
}

}  // namespace nubo
