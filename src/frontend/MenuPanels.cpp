#include "frontend/MenuPanels.h"

#include "text/MessageBox.h"

namespace nubo {
namespace {

class MenuPanels : public ButtonPanels {
 public:
  bool MessageBoxOpen(const Game& game) const override { return nubo::MessageBoxOpen(game); }
  // The game has no daily reward yet, so its panel is never open.
  bool DailyRewardOpen(const Game&) const override { return false; }
};

}  // namespace

std::shared_ptr<ButtonPanels> MakeButtonPanels() {
  return std::make_shared<MenuPanels>();
}

}  // namespace nubo
