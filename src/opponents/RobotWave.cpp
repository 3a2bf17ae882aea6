/*
 * Drives the robot waves through per-frame steps that hand over to each other by way of
 * g_GameState and shared flags in Globals. RobotWaveStep counts the wait and sends robots until
 * enough have been killed, then switches to STATE_BOSS_CLEAR. BossClearStep waits for an empty
 * wall, creates the boss and two robot bosses and moves on to STATE_BOSS_BUILD, where
 * BossBuildStep waits for the ring and puts a ball on the bat. g_EnemyBossModeOnOff stays 1 from
 * the announcement until RobotWaveStep finds all three gone.
 */
#include "opponents/RobotWave.h"

#include <algorithm>

#include "audio/MusicManager.h"
#include "audio/Sfx.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Startup.h"
#include "gameplay/Ball.h"
#include "gameplay/Bonus.h"
#include "gameplay/Brick.h"
#include "gameplay/Controller.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBody.h"
#include "opponents/BrickRobot.h"
#include "opponents/EnemyBoss.h"
#include "opponents/EnemyRobot.h"
#include "opponents/EnemyRobotBoss.h"

namespace nubo {

namespace {

constexpr int kFirstRobotsLine = 20;  // no robots before this many lines
constexpr int kGroupsLine = 60;       // robots come alone before this many lines
constexpr int kBossBuilt = 20;        // the ring stands once the wall holds more bricks

void SendRobot(Game& game, const Point& to) {
  EnemyRobot* r = game.world.Create<EnemyRobot>(Opponent::kStartX, Opponent::kStartY);
  r->x2 = to.x;
  r->y2 = to.y;
  game.TraceEvent("robot_spawn", {{"x", to.x}, {"y", to.y}});
}

void SendRobots(Game& game, Controller& c) {
  Globals& g = game.g;
  const int r = game.rng().Int(2);
  // Set before the zone check, so with no zones the next try still waits out a full delay, counted
  // in frames.
  c.enemy_out_delay = game.rng().IntRange(7, 15) * game.FrameRate();
  const auto& zones = g.g_EnemyRobotZoneArray;
  if (zones[0].empty() || zones[1].size() < 2) return;  // no zones: nowhere to send them
  if (r == 0 || g.g_LineCounter < kGroupsLine) {
    SendRobot(game, zones[0][0]);
  } else if (r == 1) {
    SendRobot(game, zones[1][0]);
    SendRobot(game, zones[1][1]);
  } else {
    SendRobot(game, zones[0][0]);
    SendRobot(game, zones[1][0]);
    SendRobot(game, zones[1][1]);
  }
}

void AnnounceBossWave(Game& game, Controller& c) {
  Globals& g = game.g;
  SetGameState(game, STATE_BOSS_CLEAR);
  // Raised before the robot bosses are created, because their energy and silver bricks depend on
  // it: an increase of 1 gives 15 + 3 * 1 = 18 energy, the cap of 4 gives 27.
  g.g_EnemyKilledIncrease = std::min(g.g_EnemyKilledIncrease + 1, 4);
  g.g_EnemyBossModeOnOff = 1;
  PlaySfx(game, "snd_EnemyBossApproach", 10);
  PlayMusic(game, kTrackBoss);
  ClearFallingBonusesAndBullets(game);
  if (auto* bat = game.world.Find<Player>()) bat->SetNormalPicture();
  if (auto* hero = game.world.Find<PlayerBody>()) hero->Stand(0.4);
  game.TraceEvent("boss_wave_start", {{"wave", ++c.boss_waves}});
}

}  // namespace

int BossWaveKills(const Game& game) {
  return 2 + game.g.g_EnemyKilledIncrease;
}

bool RobotWaveStep(Game& game, Controller& c) {
  Globals& g = game.g;
  World& w = game.world;
  // The wait for the next robots counts only while none is about; enough kills cut it short.
  if (c.enemy_out_delay > 0 && !w.Exists<EnemyRobot>()) {
    --c.enemy_out_delay;
    if (g.g_EnemyKilled >= BossWaveKills(game)) c.enemy_out_delay = 0;
  }
  if (!w.Exists<EnemyRobot>() && !w.Exists<EnemyBoss>() && g.g_LineCounter >= kFirstRobotsLine &&
      c.enemy_out_delay == 0 && g.g_EnemyBossModeOnOff == 0 && g.g_LevelScrollYesNo == 0) {
    if (g.g_EnemyKilled >= BossWaveKills(game)) {
      AnnounceBossWave(game, c);
      // Leaves before the end-of-wave check below: boss mode is already on but no boss exists yet,
      // so that check would end the wave in the frame it began.
      return true;
    }
    SendRobots(game, c);
  }
  if (g.g_EnemyBossModeOnOff == 1 && !w.Exists<EnemyRobotBoss>() && !w.Exists<EnemyBoss>()) {
    g.g_EnemyBossModeOnOff = 0;
    g.g_EnemyKilled = 0;
    PlayMusic(game, kTrackGame);
    game.TraceEvent("boss_wave_end");
  }
  return false;
}

void RobotAttackEndStep(Game& game) {
  Globals& g = game.g;
  World& w = game.world;
  if (g.g_EnemyRobotAttack == 1) {
    // A robot boss holds the attack flag just as a robot does.
    bool attacking = false;
    w.ForEach<EnemyRobot>([&](EnemyRobot& r) { attacking = attacking || r.attack == 1; });
    w.ForEach<EnemyRobotBoss>([&](EnemyRobotBoss& r) { attacking = attacking || r.attack == 1; });
    if (!attacking) {
      // The attack flag gives way to the delay flag, which holds until the last BrickRobot is
      // gone; if none is flying, the delay flag falls again in this same call.
      g.g_EnemyRobotAttack = 0;
      g.g_EnemyRobotAttackEndDelay = 1;
    }
  }
  if (g.g_EnemyRobotAttackEndDelay == 1 && !w.Exists<BrickRobot>())
    g.g_EnemyRobotAttackEndDelay = 0;
}

void BossClearStep(Game& game) {
  Globals& g = game.g;
  World& w = game.world;
  if (g.g_GameState != STATE_BOSS_CLEAR || w.Exists<Brick>()) return;
  // Leaving STATE_BOSS_CLEAR here makes the test above fail on the next frame, so the bosses are
  // created once per wave.
  SetGameState(game, STATE_BOSS_BUILD);
  w.Create<EnemyBoss>(Opponent::kStartX, Opponent::kStartY);
  const auto& zone = g.g_EnemyRobotZoneArray[1];
  for (int lr = 0; lr < 2; ++lr) {
    EnemyRobotBoss* rb = w.Create<EnemyRobotBoss>(Opponent::kStartX, Opponent::kStartY);
    rb->robot_lr = lr;
    if (lr < static_cast<int>(zone.size())) {
      rb->x2 = zone[static_cast<std::size_t>(lr)].x;
      rb->y2 = zone[static_cast<std::size_t>(lr)].y;
    }
  }
  w.DestroyAll<Ball>();
  // The wave keeps the pace the ball had reached.
  const double speed = g.g_BallSpeed;
  GameLostLifeReset(game);
  g.g_BallSpeed = speed;
}

void BossBuildStep(Game& game) {
  Globals& g = game.g;
  World& w = game.world;
  // The 21st brick is enough; the ring need not be complete.
  if (g.g_GameState != STATE_BOSS_BUILD || w.Count<Brick>() <= kBossBuilt) return;
  Player* bat = w.Find<Player>();
  // With no bat the state stays as it is, so the step tries again on the next frame.
  if (!bat) return;
  const double half = game.graphics().Sprite(game.Sprite("spr_Ball")).h / 2.0;
  w.Create<Ball>(bat->x, bat->y - half - 6);
  bat->SetNormalPicture();
  SetGameState(game, STATE_CAUGHT);
}

}  // namespace nubo
