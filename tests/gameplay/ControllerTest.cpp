// The play controller in the real game scene: serving, the speed ramp, the death sequence and
// the end of a game, and the head-up display.
#include <gtest/gtest.h>

#include <algorithm>

#include "WholeGame.h"
#include "core/GameState.h"
#include "gameplay/Ball.h"
#include "gameplay/Brick.h"
#include "gameplay/Controller.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerBody.h"

namespace nubo {
namespace {

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game->firstScene = SCENE_EndlessGame;
    game->Start(SCENE_Init);
    // Past the scene's fade-in, which would cancel a fade-out started under it.
    game.Frames(40);
  }
  Controller& controller() { return *game->world.Find<Controller>(); }
  // Keeps the game in play without a ball being lost: the ball is parked high in the field.
  void Park() {
    game->world.ForEach<Ball>([](Ball& b) {
      b.x = 320;
      b.y = 600;
      b.dx = b.dy = 0;
    });
  }
  test::WholeGame game;
};

TEST_F(ControllerTest, TheSceneStartsServingWithABallOnTheBatAndTheOpeningWall) {
  const Globals& g = game->g;
  EXPECT_EQ(g.g_GameState, STATE_SERVE);
  ASSERT_EQ(game->world.Count<Ball>(), 1);
  const Ball* ball = game->world.Find<Ball>();
  const Player* bat = game->world.Find<Player>();
  EXPECT_DOUBLE_EQ(ball->x, bat->x);
  EXPECT_DOUBLE_EQ(ball->y, bat->y - 10 - 6);
  // Pattern 0: eight full lines of the plain kinds.
  EXPECT_EQ(game->world.Count<Brick>(), 72);
  EXPECT_GE(g.g_PatternIndex, 0);
  EXPECT_LE(g.g_PatternIndex, 7);
}

TEST_F(ControllerTest, TheBallSpeedClimbsOneStepEvery18SecondsOfPlayUpToTheCeiling) {
  Globals& g = game->g;
  SetGameState(*game, STATE_PLAY);
  std::vector<long> raises;
  double last = g.g_BallSpeed;
  // No line scrolls in and the count is off the multiples of 30: only the ramp moves the speed.
  g.g_LevelScrollTime = 1 << 30;
  g.g_LineCounter = 1;
  for (long frame = 1; frame <= 6 * 18 * 60 + 10; ++frame) {
    Park();
    game->RunFrame();
    if (g.g_BallSpeed != last) raises.push_back(frame);
    last = g.g_BallSpeed;
  }
  ASSERT_EQ(raises.size(), 4u) << "5 to 9, then it stays";
  EXPECT_EQ(g.g_BallSpeed, 9);
  for (std::size_t i = 1; i < raises.size(); ++i) EXPECT_EQ(raises[i] - raises[i - 1], 18 * 60 + 1);
}

TEST_F(ControllerTest, AtAMultipleOf30LinesTheCeilingRisesAndTheStepsShorten) {
  Globals& g = game->g;
  SetGameState(*game, STATE_PLAY);
  Controller& c = controller();
  g.g_LevelScrollTime = 1 << 30;
  g.g_LineCounter = 30;
  g.g_BallSpeed = 9;
  c.accel = 0;
  Park();
  game->RunFrame();
  EXPECT_EQ(c.spdmax, 10);
  EXPECT_EQ(g.g_BallSpeed, 10);
  EXPECT_EQ(c.accel_max, 18 * 60 - 60);
  EXPECT_EQ(c.accel, c.accel_max);
}

TEST_F(ControllerTest, ALostBallRunsTheDeathSequenceAndServesAgain) {
  Globals& g = game->g;
  SetGameState(*game, STATE_PLAY);
  g.g_LineCounter = 120;  // beyond line 100 the new ball starts one step faster
  game->world.DestroyAll<Ball>();
  std::vector<int> states{g.g_GameState};
  for (int i = 0; i < 400 && g.g_GameState != STATE_SERVE; ++i) {
    game->RunFrame();
    if (g.g_GameState != states.back()) states.push_back(g.g_GameState);
  }
  EXPECT_EQ(states, (std::vector<int>{STATE_PLAY, STATE_BALL_LOST, STATE_DYING, STATE_LIFE_LOST,
                                      STATE_SERVE}));
  EXPECT_EQ(g.g_HeroLives, 2);
  game->RunFrame();
  EXPECT_EQ(game->world.Count<Ball>(), 1);
  EXPECT_EQ(g.g_BallSpeed, 6);
  const Player* bat = game->world.Find<Player>();
  EXPECT_DOUBLE_EQ(bat->x, bat->orig_x);
  EXPECT_DOUBLE_EQ(bat->y, bat->orig_y);
}

TEST_F(ControllerTest, TheLastLifeEndsTheGameWithAFadeToGameOver) {
  Globals& g = game->g;
  g.g_HeroLives = 1;
  g.g_Score = 4200;
  SetGameState(*game, STATE_LIFE_LOST);
  game->RunFrame();
  EXPECT_EQ(g.g_GameState, STATE_GAME_OVER);
  for (int i = 0; i < 40 && game->Scene() == SCENE_EndlessGame; ++i) game->RunFrame();
  EXPECT_EQ(game->Scene(), SCENE_GameOver);
  EXPECT_EQ(g.g_GameState, STATE_IDLE) << "leaving the game scene";
  EXPECT_EQ(g.g_LatestScore, 4200);
  // The game-over screen leads on to the high scores, which 4200 earns no place in.
  EXPECT_EQ(g.g_HighScoreShowInsert, 2);
  for (int i = 0; i < 700 && game->Scene() == SCENE_GameOver; ++i) game->RunFrame();
  EXPECT_EQ(game->Scene(), SCENE_HighScore);
}

// The score's own pixels in the head-up bar, away from the pause symbol and the lives: its white
// letters, or the black of their outline (the bar is slate and navy, never black).
struct Ink {
  int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
  bool Seen() const { return bottom >= 0; }
};

enum class Part { Letters, Outline };

Ink ScoreInk(Graphics& gfx, Part part = Part::Letters) {
  Ink ink;
  for (int y = 0; y < 60; ++y)
    for (int x = 56; x < 520; ++x) {
      const Colour c = gfx.ColourAt(x, y);
      const bool letters = c.r >= 250 && c.g >= 250 && c.b >= 250;
      const bool outline = c.r <= 16 && c.g <= 16 && c.b <= 16;
      if (!(part == Part::Letters ? letters : outline)) continue;
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  return ink;
}

TEST(HeadUpDisplayTest, EveryScaleOfTheScorePulseKeepsTheNumberInsideTheBar) {
  test::WholeGame game(/*draw=*/true);
  game->firstScene = SCENE_EndlessGame;
  game->Start(SCENE_Init);
  game.Frames(40);
  Controller& c = *game->world.Find<Controller>();
  // Seven digits, the widest ones: a score a long game reaches.
  game->g.g_ScoreShow = 8888888;
  c.miniscale = 1;
  for (int frame = 0; frame <= 20; ++frame) {
    const double scale = 1.2 + c.miniscale;
    game.Frames(1);
    const Ink ink = ScoreInk(game->graphics());
    ASSERT_TRUE(ink.Seen()) << "scale " << scale;
    EXPECT_GE(ink.top, 3) << "scale " << scale;
    EXPECT_LE(ink.bottom, 45) << "scale " << scale;
    // Its outline too stays on the glass, clear of the top edge and of the rim (rows 45 to 47).
    const Ink outline = ScoreInk(game->graphics(), Part::Outline);
    ASSERT_TRUE(outline.Seen()) << "scale " << scale;
    EXPECT_GE(outline.top, 2) << "scale " << scale;
    EXPECT_LE(outline.bottom, 44) << "scale " << scale;
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 24, 1.5) << "centred on the bar, scale " << scale;
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 320, 2.5) << "scale " << scale;
    // Clear of the pause symbol on the left and the lives on the right.
    EXPECT_GT(ink.left, 60) << "scale " << scale;
    EXPECT_LT(ink.right, 516) << "scale " << scale;
  }
  EXPECT_EQ(c.miniscale, 0) << "back at rest after 20 frames";
}

// A line of bricks in the bar's band (y = 32, rows 16 to 47) can still be hit from below, so the
// bar's glass lies behind it: each brick there looks as one lower down in the open field does.
TEST(HeadUpDisplayTest, BricksInTheBarsBandShowInFrontOfItsGlass) {
  test::HeadlessGame game(/*draw=*/true);
  game->firstScene = SCENE_EndlessGame;
  game->Start(SCENE_Init);
  game.Frames(40);
  const struct {
    double x;  // a column clear of the score and of the lives
  } kColumns[] = {{128}, {192}, {448}};
  for (const auto& column : kColumns) {
    game->world.Create<Brick>(column.x, 32);
    game->world.Create<Brick>(column.x, 96);
  }
  game.Frames(1);
  Graphics& gfx = game->graphics();
  for (const auto& column : kColumns)
    for (int dy : {-10, -4, 4, 10}) {
      const int x = static_cast<int>(column.x), y = 32 + dy;
      const Colour inBar = gfx.ColourAt(x, y), inField = gfx.ColourAt(x, y + 64);
      EXPECT_EQ(inBar.r, inField.r) << "x " << x << ", y " << y;
      EXPECT_EQ(inBar.g, inField.g) << "x " << x << ", y " << y;
      EXPECT_EQ(inBar.b, inField.b) << "x " << x << ", y " << y;
    }
}

}  // namespace
}  // namespace nubo
