// The start values of the shared game state and its three resets. The start-up sequence that
// runs them with every subsystem's own start-up is GameInit (app/GameInit.h).
#pragma once

namespace nubo {

class Game;

// Standard globals and display ratios; the first block of start-up, which the language
// (GameInitLanguage) follows.
void GameInitStandard(Game& game);
// Start-up reset of the score and the pause flags.
void GameReset(Game& game);
// New-game reset: lives, score, speed, bonuses, the wall feed and the opponents.
void GameResetPowers(Game& game);
// Serve reset: bonuses off and the ball speed back to 5; everything else carries over.
void GameLostLifeReset(Game& game);

}  // namespace nubo
