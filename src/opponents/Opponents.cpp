/*
 * Connects the play controller to the UFO and robot code: MakePlayOpponents returns an object
 * without state whose overrides pass each call on.
 */
#include "opponents/Opponents.h"

#include "opponents/EnemyUFO.h"
#include "opponents/RobotWave.h"

namespace nubo {
namespace {

class OpponentsInPlay : public PlayOpponents {
 public:
  // Without nubo:: the name would find this member, which would call itself forever.
  void UfoStep(Game& game) override { nubo::UfoStep(game); }
  bool RobotWaveStep(Game& game, Controller& c) override { return nubo::RobotWaveStep(game, c); }
  void RobotAttackEndStep(Game& game) override { nubo::RobotAttackEndStep(game); }
  void BossClearStep(Game& game) override { nubo::BossClearStep(game); }
  void BossBuildStep(Game& game) override { nubo::BossBuildStep(game); }
};

}  // namespace

std::shared_ptr<PlayOpponents> MakePlayOpponents() {
  return std::make_shared<OpponentsInPlay>();
}

}  // namespace nubo
