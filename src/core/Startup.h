// Start-up and the three resets of the shared game state.
#pragma once

namespace nubo {

class Game;

// The start-up sequence, run once by the Init scene.
void GameInit(Game& game);
// Standard globals, language and display ratios; the first block of start-up.
void GameInitStandard(Game& game);
// Start-up reset of the score and the pause flags.
void GameReset(Game& game);
// New-game reset: lives, score, speed, bonuses, the wall feed and the opponents.
void GameResetPowers(Game& game);
// Serve reset: bonuses off and the ball speed back to 5; everything else carries over.
void GameLostLifeReset(Game& game);

}  // namespace nubo
