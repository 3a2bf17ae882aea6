// The safe floor: where it stands and how far it guards, the ball's bounce off it, its end with
// the bonus in any state, its hum, and its postponement while a ball is in its place.
#include <gtest/gtest.h>

#include "PlayField.h"
#include "audio/Sfx.h"
#include "gameplay/PlayerSafe.h"

namespace nubo {
namespace {

using test::PlayField;

struct SafeField : PlayField {
  SafeField() {
    Walls();
    bat = Bat();
    g().g_BonusBallSafeTimer = 600;
    Frames(1);  // the hero takes its place below the bat
  }
  Player* bat;
};

// The hero stands 38 below the bat; its feet are half the standing picture (64) lower, less 8.
constexpr double kFloorY = PlayField::kBatY + 38 + 32 - 8;

TEST(PlayerSafeTest, TheFloorStandsAtTheHerosFeetAcrossTheWholeFieldAsABlock) {
  SafeField f;
  PlayerSafe* floor = GameCreatePlayerSafe(*f.game);
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->x, 32);
  EXPECT_EQ(floor->y, kFloorY);
  const Box b = floor->Bounds();
  EXPECT_EQ(b.left, 32);
  EXPECT_EQ(b.right, 608);
  EXPECT_EQ(b.top, kFloorY - 8);
  EXPECT_EQ(b.bottom, kFloorY + 8);
  EXPECT_TRUE(floor->Is<Block>());
  EXPECT_TRUE(f.Playing("snd_BonusElectricSafe"));
  // The bat, standing above it, is not pushed about by it.
  f.Frames(5);
  EXPECT_EQ(f.bat->x, PlayField::kBatX);
}

TEST(PlayerSafeTest, BallsBounceOffItAlongItsWholeLength) {
  for (double x : {50.0, 200.0, 450.0, 590.0}) {
    SCOPED_TRACE(testing::Message() << "x " << x);
    SafeField f;
    ASSERT_NE(GameCreatePlayerSafe(*f.game), nullptr);
    Ball* ball = f.BallAt(x, kFloorY - 40, 0, 5);
    f.Frames(12);
    EXPECT_LT(ball->dy, 0);
    EXPECT_LT(ball->Bounds().bottom, kFloorY - 8 + 1);
    EXPECT_EQ(f.g().g_GameState, STATE_PLAY);
  }
}

TEST(PlayerSafeTest, TheFloorGoesWithItsBonusInEveryStateAndTakesItsHumAlong) {
  for (int state : {STATE_PLAY, STATE_SERVE, STATE_CAUGHT, STATE_DYING, STATE_BOSS_CLEAR}) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    SafeField f;
    f.g().g_GameState = state;
    const Handle floor = GameCreatePlayerSafe(*f.game)->Self();
    f.Frames(3);
    EXPECT_NE(f.world().Get(floor), nullptr);
    f.g().g_BonusBallSafeTimer = 0;
    f.Frames(1);
    EXPECT_EQ(f.world().Get(floor), nullptr);
    EXPECT_FALSE(f.Playing("snd_BonusElectricSafe"));
  }
  SafeField f;
  GameCreatePlayerSafe(*f.game);
  f.world().EndScene();
  EXPECT_FALSE(f.Playing("snd_BonusElectricSafe"));
}

TEST(PlayerSafeTest, TheHumHoldsItsVoiceWhenAStormOfEffectsTakesEveryOther) {
  // The hum starts at the priority of every other sound, so a burst of effects that fills every
  // voice finds nothing lower to push out and leaves the floor audible.
  SafeField f;
  GameCreatePlayerSafe(*f.game);
  for (int i = 0; i < Audio::kVoices + 8; ++i) PlaySfx(*f.game, "snd_BrickBreak");
  EXPECT_TRUE(f.Playing("snd_BonusElectricSafe"));
  for (const VoiceInfo& v : f.game->audio().Voices())
    EXPECT_EQ(v.priority, kSoundPriority) << f.game->audio().Name(v.sound);
}

TEST(PlayerSafeTest, ABallInTheWayPutsTheFloorOffASecondAtATime) {
  SafeField f;
  Globals& g = f.g();
  Ball* ball = f.BallAt(400, kFloorY, 0, 0);
  EXPECT_EQ(GameCreatePlayerSafe(*f.game), nullptr);
  EXPECT_EQ(f.world().Count<PlayerSafe>(), 0);
  EXPECT_EQ(g.g_ObjSafeReborn, 60);
  EXPECT_FALSE(f.Playing("snd_BonusElectricSafe"));
  // The ball is still there a second later: another second.
  for (int i = 0; i < 59; ++i) SafeFloorStep(*f.game);
  EXPECT_EQ(g.g_ObjSafeReborn, 1);
  SafeFloorStep(*f.game);
  EXPECT_EQ(f.world().Count<PlayerSafe>(), 0);
  EXPECT_EQ(g.g_ObjSafeReborn, 60);
  // Once the ball has gone the floor comes at the next try.
  ball->y = 400;
  for (int i = 0; i < 59; ++i) SafeFloorStep(*f.game);
  EXPECT_EQ(f.world().Count<PlayerSafe>(), 0);
  SafeFloorStep(*f.game);
  EXPECT_EQ(f.world().Count<PlayerSafe>(), 1);
  EXPECT_EQ(g.g_ObjSafeReborn, 0);
  EXPECT_TRUE(f.Playing("snd_BonusElectricSafe"));
  // With nothing to wait for, the retry does nothing.
  SafeFloorStep(*f.game);
  EXPECT_EQ(g.g_ObjSafeReborn, 0);
  EXPECT_EQ(f.world().Count<PlayerSafe>(), 1);
}

TEST(PlayerSafeTest, TheRetryMakesNoSecondFloorAndNoneOnceTheBonusIsOver) {
  struct Case {
    bool standing;
    int timer;
  };
  for (const Case c : {Case{true, 300}, Case{false, 0}}) {
    SCOPED_TRACE(testing::Message() << "standing " << c.standing << " timer " << c.timer);
    SafeField f;
    if (c.standing) GameCreatePlayerSafe(*f.game);
    f.g().g_BonusBallSafeTimer = c.timer;
    f.g().g_ObjSafeReborn = 1;
    SafeFloorStep(*f.game);
    EXPECT_EQ(f.g().g_ObjSafeReborn, 0);
    EXPECT_EQ(f.world().Count<PlayerSafe>(), c.standing ? 1 : 0);
  }
}

}  // namespace
}  // namespace nubo
