// The pause: requested from play, captured on its third frame, everything frozen but the
// controller and the pause screen; resumed where it was, or left for the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "core/FadeIn.h"
#include "core/FadeOut.h"
#include "core/GameState.h"
#include "gameplay/Ball.h"
#include "gameplay/Player.h"
#include "gameplay/ViewLayout.h"
#include "pause/ButtonExitGame.h"
#include "pause/ButtonPauseResume.h"

namespace nubo {
namespace {

// Each test starts 40 frames after the start, when the fade-in of the first 34 is over. Pausing
// during the fade has its own tests further down.
class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game->firstScene = SCENE_EndlessGame;
    game->Start(SCENE_Init);
    game.Frames(40);
  }
  // Presses and releases at one point in two separate frames. The release is the press event with
  // only its type changed.
  void Press(double x, double y) {
    InputEvent up = test::PointerDown(x, y);
    up.type = InputEvent::Type::PointerUp;
    game->RunFrame({test::PointerDown(x, y)});
    game->RunFrame({up});
  }
  test::WholeGame game{true};
};

TEST_F(PauseTest, APauseInTheCatchReturnsToItWithTheBallStillOnTheBat) {
  Globals& g = game->g;
  // Set by hand so that the resume has a state other than plain play to return to.
  SetGameState(*game, STATE_CAUGHT);
  Ball* ball = game->world.Find<Ball>();
  ASSERT_NE(ball, nullptr);
  // Read before the pause, since a frozen ball can't be found by the queries.
  const double bx = ball->x, by = ball->y;
  // The request shows in its own frame as STATE_PAUSING; the pause proper comes with the three
  // frames after it.
  game->RunFrame({test::KeyDown(Key::P)});
  EXPECT_EQ(g.g_GameState, STATE_PAUSING);
  EXPECT_EQ(g.g_PauseGoToPause, 1);
  game.Frames(3);
  EXPECT_EQ(g.g_GameState, STATE_PAUSED);
  EXPECT_EQ(g.g_PauseGame, 1);
  EXPECT_NE(g.g_PauseBG, kNoSprite) << "the picture was captured";
  EXPECT_EQ(game->world.Count<Ball>(), 0) << "frozen entities answer no questions";
  EXPECT_EQ(game->world.Count<Player>(), 0);
  game->RunFrame({test::KeyDown(Key::P)});
  EXPECT_EQ(g.g_GameState, STATE_PAUSED) << "a second request is ignored";
  Press(192, 384);
  EXPECT_EQ(g.g_GameState, STATE_CAUGHT);
  EXPECT_EQ(g.g_PauseGame, 0);
  EXPECT_EQ(g.g_PauseBG, kNoSprite) << "the picture is freed";
  // Asserted, not just expected, because the next lines dereference what Find returns.
  ASSERT_EQ(game->world.Count<Ball>(), 1);
  EXPECT_DOUBLE_EQ(game->world.Find<Ball>()->x, bx);
  EXPECT_DOUBLE_EQ(game->world.Find<Ball>()->y, by);
  EXPECT_FALSE(game->world.Exists<ButtonPauseResume>());
}

TEST_F(PauseTest, NoPauseOutsideTheStatesWhereThePlayerControlsTheBat) {
  for (int state :
       {STATE_DYING, STATE_BALL_LOST, STATE_LIFE_LOST, STATE_BOSS_CLEAR, STATE_BOSS_BUILD}) {
    // The state is forced anew each round on the same game, so no round depends on how the one
    // before left it.
    game->g.g_GameState = state;
    game->RunFrame({test::KeyDown(Key::P)});
    EXPECT_EQ(game->g.g_PauseGoToPause, 0) << state;
    // Lets the key go before the next state, so that the next KeyDown is a new press and not a key
    // still held.
    InputEvent up;
    up.type = InputEvent::Type::KeyUp;
    up.key = Key::P;
    game->RunFrame({up});
  }
}

TEST_F(PauseTest, TheExitButtonLeavesForTheMenuWithoutEnteringTheScore) {
  Globals& g = game->g;
  // A score other than zero gives the last check its meaning: had leaving entered it,
  // g_LatestScore would be 5000.
  g.g_Score = 5000;
  game->RunFrame({test::PointerDown(24, 24)});
  // One frame more than the three the capture takes.
  game.Frames(4);
  ASSERT_EQ(g.g_GameState, STATE_PAUSED);
  Press(448, 384);
  EXPECT_EQ(g.g_ExitGame, 1);
  EXPECT_FALSE(game->world.Exists<ButtonExitGame>());
  // Leaving takes a number of frames. The limit of 60 makes a game that never leaves fail the
  // check below instead of hanging the run.
  for (int i = 0; i < 60 && game->Scene() == SCENE_EndlessGame; ++i) game->RunFrame();
  EXPECT_EQ(game->Scene(), SCENE_MainMenu);
  EXPECT_EQ(g.g_LatestScore, 0);
}

TEST_F(PauseTest, ThePauseRestoresTheStandardLayoutBeforeItsPictureAndLaysItOutAgainAfter) {
  std::vector<std::string> calls;
  Globals& g = game->g;
  // Both callbacks log their name and whether the picture exists at that moment, as 0 or 1. One
  // list thus shows the order of the calls and their place around the capture.
  game->Provide(std::make_shared<ViewLayout>(ViewLayout{
      [&](Game&) { calls.push_back("adverts " + std::to_string(g.g_PauseBG != kNoSprite)); },
      [&](Game&) { calls.push_back("standard " + std::to_string(g.g_PauseBG != kNoSprite)); }}));
  game->RunFrame({test::KeyDown(Key::P)});
  game.Frames(3);
  ASSERT_EQ(g.g_GameState, STATE_PAUSED);
  // The standard layout first, with no picture yet; the adverts' layout once it is taken.
  EXPECT_EQ(calls, (std::vector<std::string>{"standard 0", "adverts 1"}));
}

// A game paused while it still fades in: the first 34 frames of the game scene.
struct EarlyPause {
  const char* how;
  // Fed to the game in a single frame.
  std::vector<InputEvent> request;
};

// Two requests come from the player and two from the system, which can arrive at any moment, the
// fade-in included.
std::vector<EarlyPause> EarlyPauses() {
  InputEvent focus;
  focus.type = InputEvent::Type::FocusLost;
  InputEvent suspend;
  suspend.type = InputEvent::Type::Suspend;
  return {{"the pause button", {test::PointerDown(24, 24)}},
          {"the pause key", {test::KeyDown(Key::P)}},
          {"the focus lost", {focus}},
          {"the system's suspension", {suspend}}};
}

TEST(EarlyPauseTest, LeavingAGamePausedDuringItsFadeInReachesTheMenu) {
  for (const EarlyPause& c : EarlyPauses()) {
    SCOPED_TRACE(c.how);
    test::WholeGame game;
    game->firstScene = SCENE_EndlessGame;
    game->Start(SCENE_Init);
    game.Frames(5);
    // Without a fade still running, the rest of the case would prove nothing.
    ASSERT_TRUE(FadeInProgress(*game));
    game.Frames(1, c.request);
    game.Frames(4);
    ASSERT_EQ(game->g.g_GameState, STATE_PAUSED);
    // The fade goes on uncovering the pause screen, and the exit waits for it.
    ButtonExitGame* exit = game->world.Find<ButtonExitGame>();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(FadeInProgress(*game));
    EXPECT_FALSE(exit->Press()) << "no scene change while the fade-in runs";
    // 5 + 1 + 4 = 10 frames have run already, so this reaches frame 40, past the fade's 34.
    game.Frames(40 - 10);
    EXPECT_FALSE(FadeInProgress(*game));
    // The same button that refused during the fade must now take the press.
    InputEvent up = test::PointerDown(448, 384);
    up.type = InputEvent::Type::PointerUp;
    game.Frames(1, {test::PointerDown(448, 384)});
    game.Frames(1, {up});
    EXPECT_EQ(game->g.g_ExitGame, 1);
    for (int i = 0; i < 120 && game->Scene() == SCENE_EndlessGame; ++i) game->RunFrame();
    EXPECT_EQ(game->Scene(), SCENE_MainMenu);
  }
}

// The picture behind the pause screen, drawn alone: one pixel in every 32 x 32 square.
std::vector<Colour> PausePicture(bool fadingIn) {
  test::WholeGame game(true);
  game->firstScene = SCENE_EndlessGame;
  game->Start(SCENE_Init);
  // Only the fade is removed. The frames and the input stay the same in both runs, so the two
  // pictures can be compared pixel by pixel.
  if (!fadingIn) game->world.DestroyAll<FadeIn>();
  game.Frames(5);
  game.Frames(1, {test::KeyDown(Key::P)});
  game.Frames(4);
  std::vector<Colour> out;
  if (game->g.g_GameState != STATE_PAUSED || game->g.g_PauseBG == kNoSprite) return out;
  Graphics& gfx = game->graphics();
  // Clears to black and draws only the picture, so the pause screen's own buttons don't enter the
  // samples.
  gfx.BeginFrame(kBlack);
  gfx.DrawSprite(game->g.g_PauseBG, 0, 0, 0);
  for (int y = 16; y < 960; y += 32)
    for (int x = 16; x < 640; x += 32) out.push_back(gfx.ColourAt(x, y));
  gfx.EndFrame();
  return out;
}

TEST(EarlyPauseTest, ThePictureTakenDuringTheFadeInIsTheGameUndarkened) {
  const std::vector<Colour> faded = PausePicture(true), clear = PausePicture(false);
  // Two empty lists would compare as equal, so a pause that failed in both runs would pass without
  // this.
  ASSERT_FALSE(clear.empty());
  ASSERT_EQ(faded.size(), clear.size());
  // Counts the differences to report them in one message instead of up to 600.
  int differing = 0;
  for (std::size_t i = 0; i < clear.size(); ++i) differing += faded[i] != clear[i];
  EXPECT_EQ(differing, 0) << "of " << clear.size() << " pixels";
}

}  // namespace
}  // namespace nubo
