// Bonus: what a destroyed brick may drop. One kind of entity with a kind field for the eight
// bonuses; it falls straight down in front of the bricks over its glow, is collected by touching
// the bat, and is removed when it leaves the scene area.
//
// The drop table looks at the line count, the lives, the ball speed, the bat and the bonuses in
// force or still falling, so that two bonuses that undo each other do not come together. The
// effects live on in the shared bonus flags and timers; the play controller counts the timers
// down while the ball is in play, and the bat, the ball and the safe floor end them.
#pragma once

#include "core/Entity.h"

namespace nubo {

class Game;

enum BonusKind : int {
  BonusCapture = 0,
  BonusEnlarge,
  BonusFire,
  BonusFireBall,
  BonusMultiBall,
  BonusReduceSpeed,
  BonusSafe,
  BonusLive,
};
inline constexpr int kBonusKinds = 8;
inline constexpr int kNoBonus = -1;

// "BonusCapture" ... "BonusLive"; "none" for anything else.
const char* BonusKindName(int kind);

class Bonus : public Kind<Bonus> {
 public:
  static constexpr const char* kKindName = "Bonus";
  static constexpr double kFallSpeed = 2;       // units per frame
  static constexpr double kPictureSpeed = 0.5;  // frames per frame, the glow's too
  static constexpr int kDepth = -10;            // in front of the bricks

  explicit Bonus(int k = BonusCapture) : kind(k) {}

  int kind;  // = BonusCapture // one of BonusKind

  void Create() override;
  void Step() override;
  void Draw() override;

 private:
  void Collect();
  bool OutsideScene() const;
};

// The drop table: the kind a drawn `rnd` gives in the game as it stands, or kNoBonus. A case
// whose bonus could not come now (one it excludes is still falling) gives nothing, and the
// later cases are not tried.
int GameBonusChoice(Game& game, int rnd);
// The bonus chance of a destroyed brick, drawn at (x, y).
void GameCreateBonus(Game& game, double x, double y);
// The serve, the boss wave and the hero's death take every falling bonus and every bat bullet
// out of play.
void ClearFallingBonusesAndBullets(Game& game);

}  // namespace nubo
