// The play controller's share of the robots and the boss wave.
//
// During play it counts the wait for the next robots, sends one, two or three of them to the
// robot zones, or, once enough robots have been killed, announces the boss wave: the wall is
// cleared (STATE_BOSS_CLEAR), the boss and its two robot bosses fly in and build their ring
// (STATE_BOSS_BUILD), and a new ball waits on the bat (STATE_CAUGHT). The wave ends when the
// last of the three is gone, and the game music comes back.
#pragma once

namespace nubo {

class Game;
class Controller;

// Kills needed for the next boss wave: 2 for the first, one more for each later one, 6 at most.
int BossWaveKills(const Game& game);

// Play, each frame: the robot wait, then robots or the announcement of the boss wave, then the
// end of a boss wave. True on the frame of the announcement: the rest of the controller's
// frame is skipped.
bool RobotWaveStep(Game& game, Controller& c);
// Play, each frame, after the quick feed: the end of a robot attack, and of its last flying
// brick, which the wall's next line waits for.
void RobotAttackEndStep(Game& game);
// STATE_BOSS_CLEAR, each frame: once the last brick has flown off, the boss wave comes in.
void BossClearStep(Game& game);
// STATE_BOSS_BUILD, each frame: once the ring stands (more than 20 bricks), a ball waits on the
// bat.
void BossBuildStep(Game& game);

}  // namespace nubo
