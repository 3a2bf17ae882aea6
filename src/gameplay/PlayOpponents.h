// What the play controller asks of the opponents on each frame of play. The opponents sit above
// play (they lay bricks, read the ball and the bat), so the controller only knows this
// interface; the opponents implement it and the game is handed their implementation when it is
// put together. A game without it plays on with no robots, no boss wave and no UFO.
#pragma once

namespace nubo {

class Controller;
class Game;

class PlayOpponents {
 public:
  virtual ~PlayOpponents() = default;
  // Play, each frame, after the safe floor and the fog: whether the UFO comes or goes.
  virtual void UfoStep(Game& game) = 0;
  // Play, each frame: robots or the announcement of the boss wave; true on the frame of the
  // announcement, which ends the controller's frame.
  virtual bool RobotWaveStep(Game& game, Controller& c) = 0;
  // Play, each frame, after the quick feed: the end of a robot attack.
  virtual void RobotAttackEndStep(Game& game) = 0;
  // STATE_BOSS_CLEAR and STATE_BOSS_BUILD, each frame.
  virtual void BossClearStep(Game& game) = 0;
  virtual void BossBuildStep(Game& game) = 0;
};

}  // namespace nubo
