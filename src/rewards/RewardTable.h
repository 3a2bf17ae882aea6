// The daily reward's table: the odds of each tier, the picture of each reward code and what a
// code grants. Codes 0, 9 and 10 are diamonds; every other code is an item, which shows and
// flashes like any reward but changes nothing afterwards.
#pragma once

namespace nubo {

class Game;

inline constexpr int kRewardTiers = 5;  // tiers 0 to 4, shown as day 1 to day 5
inline constexpr int kRewardCodes = 14;

// The code of the first row of the tier's odds whose bound exceeds r (0..99). A tier outside 0..4
// reads as the nearest tier, an r outside 0..99 as the nearest end.
int DailyRewardCode(int tier, int r);
// One draw for one block: r from 0 to 99 from the game's generator, then the tier's odds.
int GameSelectDailyReward(Game& game, int tier);
// The picture that shows a code; "" for a code that does not exist.
const char* GameReceiveSpriteReward(int code);
// Diamonds a code grants: 100, 200 or 500 for codes 0, 9 and 10, none for the items.
int DailyRewardDiamonds(int code);
// Grants the reward and stores the options and the diamonds, whatever the code.
void GameAddDailyReward(Game& game, int code);

}  // namespace nubo
