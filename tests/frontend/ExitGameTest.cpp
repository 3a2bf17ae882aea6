// The global key handler: the back keys by scene (the exit question in the menu, back from the
// credits, the pause and the resume in play), nothing while a box or a fade is up, R, and the
// full-screen keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TraceLog.h"
#include "WholeGame.h"
#include "core/FadeOut.h"
#include "core/GameState.h"
#include "frontend/ExitGame.h"
#include "pause/ButtonPauseResume.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

// The exit question's buttons: on the box's lower edge, a quarter of its width either side.
constexpr double kOkX = 320 - 135, kCancelX = 320 + 135, kButtonY = 480 + 170;

// The test framework builds a new fixture for each test, so every test starts with its own game
// and an empty sound log. Tests hand key and touch events to Frames and then read the globals, the
// world and the handler that Enter returned.
class ExitGameTest : public ::testing::Test {
 protected:
  // Enters `scene` from start-up and waits for its fade-in to clear. Where the layout does not
  // hold the handler yet, the test places one.
  ExitGame* Enter(int scene) {
    // Set before Start, because the start-up scene goes on to this one by itself within the frames
    // run below.
    game->firstScene = scene;
    game->Start(SCENE_Init);
    game.Frames(40);
    // The back keys do nothing during a fade, so a fade still running here would make the tests
    // fail for the wrong reason. EXPECT is used because ASSERT can only stand in a function that
    // returns void.
    EXPECT_FALSE(FadeInProgress(*game));
    // Only one handler may exist: a second one would answer the same key press again.
    if (!game->world.Exists<ExitGame>()) game->world.Create<ExitGame>(0, 0);
    return game->world.Find<ExitGame>();
  }
  // Counts log entries that equal "play " plus the name exactly. The total runs from the last
  // ClearLog, so clear the log first when start-up sounds must not count.
  long Plays(const std::string& sound) const {
    const auto& log = game.game->audio().Log();
    return std::count(log.begin(), log.end(), "play " + sound);
  }
  test::WholeGame game;
};

TEST_F(ExitGameTest, BackInTheMenuAsksAndOKEndsTheProgram) {
  ExitGame* handler = Enter(SCENE_MainMenu);
  // The list is filled so that the check for an empty one at the end proves something; left empty
  // from the start, it would pass even if leaving cleared nothing.
  game->g.g_ScoreAdd = {100, 200};
  game.Frames(1, {test::KeyDown(Key::Escape)});
  ASSERT_TRUE(MessageBoxOpen(*game));
  EXPECT_EQ(game->g.g_MessageBoxTextIndex, kQuestionExit);
  // The handler marks the question as its own. It looks for an answer only while this is 1, which
  // is what separates its box from another's.
  EXPECT_EQ(handler->msgRequest, 1);
  game.Frames(1);
  game.Frames(1, {test::PointerDown(kOkX, kButtonY)});
  EXPECT_TRUE(game->system().EndRequested()) << "as soon as the answer is there";
  EXPECT_EQ(handler->msgRequest, 0);
  EXPECT_TRUE(game->g.g_ScoreAdd.empty());
}

// Uses Backspace where the test before used Escape, so both back keys are shown to open the
// question.
TEST_F(ExitGameTest, CancelLeavesTheMenuAsItWas) {
  ExitGame* handler = Enter(SCENE_MainMenu);
  game.Frames(1, {test::KeyDown(Key::Backspace)});
  game.Frames(1);
  game.Frames(1, {test::PointerDown(kCancelX, kButtonY)});
  EXPECT_EQ(handler->msgRequest, 0);
  // Reset in the same frame as the touch. A value left here could be taken for the answer to the
  // next question.
  EXPECT_EQ(game->g.g_MessageBoxResult, 0) << "the answer is consumed";
  // The box outlives the answer for a moment, so its disappearance is checked only after a few
  // more frames.
  game.Frames(5);
  EXPECT_FALSE(MessageBoxOpen(*game));
  EXPECT_FALSE(game->system().EndRequested());
  EXPECT_EQ(game->Scene(), SCENE_MainMenu);
}

TEST_F(ExitGameTest, NothingWhileABoxOrAFadeIsUpAndAnotherQuestionsAnswerIsNotItsConcern) {
  ExitGame* handler = Enter(SCENE_MainMenu);
  game->g.g_MessageBoxTextIndex = kQuestionRate;  // the daily reward's question
  // Created directly and not through the handler, so msgRequest stays 0 and the handler has asked
  // nothing.
  game->world.Create<MessageBox>(0, 0);
  game.Frames(1, {test::KeyDown(Key::Escape)});
  EXPECT_EQ(handler->msgRequest, 0);
  // Still one box: the back key has not stacked the exit question on top of the open one.
  EXPECT_EQ(game->world.Count<MessageBox>(), 1);
  game.Frames(1, {test::PointerDown(kOkX, kButtonY)});
  // The answer is still there after the frame, unlike in the Cancel test, where the handler had
  // asked and took it at once. It has to stay for whoever put the question.
  EXPECT_EQ(game->g.g_MessageBoxResult, 1);
  game.Frames(5);
  EXPECT_FALSE(game->system().EndRequested());
  // Nothing in this test takes the answer, so it is removed by hand before the part about the
  // fade.
  game->g.g_MessageBoxResult = 0;

  // The menu is still the current scene when Escape arrives in the next frame, so only the fade
  // can be what holds the question back.
  RequestSceneChange(*game, SCENE_Credits);
  game.Frames(1, {test::KeyDown(Key::Escape)});
  EXPECT_FALSE(MessageBoxOpen(*game)) << "during a fade";
}

TEST_F(ExitGameTest, BackOnTheCreditsReturnsToTheMenu) {
  Enter(SCENE_Credits);
  // Drops what start-up and the scene's opening played, so that the count below covers the key
  // press alone.
  game->audio().ClearLog();
  game.Frames(1, {test::KeyDown(Key::Escape)});
  EXPECT_EQ(Plays("snd_MenuOk"), 1);
  ASSERT_TRUE(game->world.Exists<FadeOut>());
  EXPECT_EQ(game->g.g_FadeNextRoom, SCENE_MainMenu);
  game.Frames(40);
  EXPECT_EQ(game->Scene(), SCENE_MainMenu);
}

TEST_F(ExitGameTest, BackDoesNothingInTheOtherScenes) {
  for (int scene :
       {SCENE_Logo, SCENE_Flags, SCENE_HighScore, SCENE_Info, SCENE_GameOver, SCENE_PreGame}) {
    // A new game for each scene keeps one scene's state out of the next; the fixture's own game is
    // not started here.
    test::WholeGame fresh;
    fresh->firstScene = scene;
    fresh->Start(SCENE_Init);
    fresh.Frames(40);
    if (!fresh->world.Exists<ExitGame>()) fresh->world.Create<ExitGame>(0, 0);
    // Some scene may be fading by itself at this point, so the test compares the state before and
    // after the keys instead of demanding that no fade exists.
    const bool fading = FadeInProgress(*fresh);
    fresh.Frames(1, {test::KeyDown(Key::Escape)});
    fresh.Frames(1, {test::KeyDown(Key::Backspace)});
    EXPECT_FALSE(MessageBoxOpen(*fresh)) << SceneName(scene);
    EXPECT_EQ(FadeInProgress(*fresh), fading) << SceneName(scene);
    EXPECT_EQ(fresh->Scene(), scene);
  }
}

TEST_F(ExitGameTest, BackInPlayPausesAndOnThePauseScreenResumes) {
  Enter(SCENE_EndlessGame);
  Globals& g = game->g;
  EXPECT_EQ(game->world.Count<ExitGame>(), 1) << "the game scene holds the handler";
  // The state is forced, so the test need not play through whatever comes before play begins.
  SetGameState(*game, STATE_PLAY);
  game.Frames(1, {test::KeyDown(Key::Escape)});
  EXPECT_EQ(g.g_GameState, STATE_PAUSING) << "as a touch on the pause button";
  EXPECT_EQ(g.g_GamePrevState, STATE_PLAY);
  // Pausing takes several frames: the key only moves the state to STATE_PAUSING, and STATE_PAUSED
  // has to be reached within these four.
  game.Frames(4);
  ASSERT_EQ(g.g_GameState, STATE_PAUSED);
  ASSERT_TRUE(game->world.Exists<ButtonPauseResume>());
  // Resuming needs no state in between: one frame brings back STATE_PLAY, clears g_PauseGame and
  // removes the resume button.
  game.Frames(1, {test::KeyDown(Key::Backspace)});
  EXPECT_EQ(g.g_GameState, STATE_PLAY) << "as the resume button";
  EXPECT_EQ(g.g_PauseGame, 0);
  EXPECT_FALSE(game->world.Exists<ButtonPauseResume>());
}

TEST_F(ExitGameTest, BackInPlayDoesNotPauseWhereTheButtonWouldNot) {
  Enter(SCENE_EndlessGame);
  SetGameState(*game, STATE_DYING);
  game.Frames(1, {test::KeyDown(Key::Escape)});
  EXPECT_EQ(game->g.g_GameState, STATE_DYING);
  // Checked besides the state, since a pause could be noted here while the state still looked
  // unchanged.
  EXPECT_EQ(game->g.g_PauseGoToPause, 0);
}

TEST(ExitGameKeys, F11SwitchesTheScreenModeAsTheFullScreenButtonDoesInEveryScene) {
  for (int scene : {SCENE_Logo, SCENE_MainMenu, SCENE_PreGame, SCENE_EndlessGame, SCENE_GameOver,
                    SCENE_HighScore}) {
    SCOPED_TRACE(SceneName(scene));
    test::WholeGame game;
    game->firstScene = scene;
    game->Start(SCENE_Init);
    // Two frames instead of the forty in Enter: the full-screen key does not have to wait for a
    // fade-in to clear.
    game.Frames(2);
    test::TraceLog trace(*game);
    Graphics& gfx = game->graphics();
    // A GUI layer of another shape shows the view rescaled, as the button's switch rescales it.
    gfx.SetGuiSize(720, 960);
    game.Frames(1, {test::KeyDown(Key::F11)});
    EXPECT_TRUE(gfx.Fullscreen());
    // The width stays 640 and the height follows the layer's shape: 640 * 960 / 720 = 853.3, which
    // becomes 853.
    EXPECT_EQ(gfx.ViewWidth(), 640);
    EXPECT_EQ(gfx.ViewHeight(), 853);
    EXPECT_EQ(gfx.GuiHeight(), 853) << "the GUI layer takes the view's size";
    // The key is released before it is pressed again, so that the second F11 counts as a new press
    // and not as a key still held.
    InputEvent up = test::KeyDown(Key::F11);
    up.type = InputEvent::Type::KeyUp;
    game.Frames(1, {up});
    game.Frames(1, {test::KeyDown(Key::F11)});
    EXPECT_FALSE(gfx.Fullscreen());
    const auto lines = trace.Events("fullscreen");
    // Exactly two switches, so the release caused none. The size must also be certain before the
    // lines are indexed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"on\":1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"on\":0"), std::string::npos) << lines[1];
  }
}

TEST_F(ExitGameTest, AltEnterSwitchesTheScreenModeAndAnswersNoQuestion) {
  Enter(SCENE_MainMenu);
  game.Frames(1, {test::KeyDown(Key::Escape)});
  game.Frames(2);
  ASSERT_TRUE(MessageBoxOpen(*game));
  // Both keys arrive in one frame with Alt first, so Alt is already down when Return is handled.
  game.Frames(1, {test::KeyDown(Key::Alt), test::KeyDown(Key::Return)});
  EXPECT_TRUE(game->graphics().Fullscreen());
  // An OK would end the program as soon as it was answered; the extra frames also catch an answer
  // that comes late.
  game.Frames(5);
  EXPECT_TRUE(MessageBoxOpen(*game)) << "Enter alone is the box's OK; with Alt it is the window's";
  EXPECT_FALSE(game->system().EndRequested());
}

TEST_F(ExitGameTest, RRestartsTheProgramUnlessANameIsBeingTyped) {
  Enter(SCENE_MainMenu);
  game->services().dialog.Open("Name", "");
  game.Frames(1, {test::KeyDown(Key::R)});
  EXPECT_FALSE(game->system().RestartRequested()) << "R is a letter of the name";
  game.Frames(1, {test::KeyDown(Key::Escape)});  // cancels the dialog
  ASSERT_FALSE(game->services().dialog.IsOpen());
  EXPECT_FALSE(MessageBoxOpen(*game)) << "the key that closed the dialog is not a back key";
  // R has been down since it was typed into the dialog. Without this release the next KeyDown
  // would not be a fresh press.
  InputEvent up;
  up.type = InputEvent::Type::KeyUp;
  up.key = Key::R;
  game.Frames(1, {up});
  game.Frames(1, {test::KeyDown(Key::R)});
  EXPECT_TRUE(game->system().RestartRequested());
}

}  // namespace
}  // namespace nubo
