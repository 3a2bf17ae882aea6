// Bonuses: what a destroyed brick may drop.
#pragma once

namespace nubo {

class Game;

// The bonus chance of a destroyed brick, drawn at (x, y).
void GameCreateBonus(Game& game, double x, double y);

}  // namespace nubo
