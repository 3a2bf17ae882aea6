#include "gameplay/Bonus.h"

namespace nubo {

// Nothing drops yet: the drop table comes with the bonuses themselves.
void GameCreateBonus(Game&, double, double) {}

}  // namespace nubo
