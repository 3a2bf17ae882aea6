// Adverts: the service started once at launch by a control that lives across scenes, the
// interstitials at the logo's end and at game over, the iOS resume after a trip to the
// background, and nothing at all in the clean paid build.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TraceLog.h"
#include "WholeGame.h"
#include "core/GameState.h"
#include "rewards/AdvertControl.h"
#include "rewards/AdvertSettings.h"
#include "rewards/Adverts.h"

namespace nubo {
namespace {

InputEvent SystemEvent(InputEvent::Type type) {
  InputEvent e;
  e.type = type;
  return e;
}

class AdvertControlTest : public ::testing::Test {
 protected:
  // The system and the build have to be set before Start, since the control decides about the
  // service during the launch itself, before a frame has run. The tests that need the logo scene
  // pass -1 as the first scene.
  void Launch(OsKind os, const std::string& config = "Default", int first = SCENE_MainMenu) {
    game.platform.system.SetOs(os);
    game.platform.system.SetConfig(config);
    game->firstScene = first;
    game->Start(SCENE_Init);
  }
  const std::vector<std::string>& Calls() const { return game.game->services().adverts.Calls(); }
  // Counts whole lines of the log, so a call with arguments has to be given with them, as the
  // start call is with its publisher and 0.
  long Count(const std::string& call) const {
    return std::count(Calls().begin(), Calls().end(), call);
  }
  test::WholeGame game;
};

TEST_F(AdvertControlTest, TheServiceStartsOnceAtLaunchAndTheControlOutlivesEveryScene) {
  Launch(OsKind::Android, "Default", -1);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0], "start " + std::string(kAdvertPublisherId) + " 0");
  AdvertControl* control = game->world.Find<AdvertControl>();
  ASSERT_NE(control, nullptr) << "standing before the logo ends";
  // The handle is taken before the scene changes. Getting the same pointer back from it later
  // shows that the control lived on and was not replaced by a new one.
  const Handle h = control->Self();
  for (int scene : {SCENE_MainMenu, SCENE_EndlessGame, SCENE_GameOver, SCENE_MainMenu}) {
    game->GotoScene(scene);
    game.Frames(2);
    EXPECT_EQ(game->world.Get(h), control) << SceneName(scene);
  }
  EXPECT_EQ(game->world.Count<AdvertControl>(), 1);
  EXPECT_EQ(Count("start " + std::string(kAdvertPublisherId) + " 0"), 1);
}

TEST_F(AdvertControlTest, TheCleanPaidBuildNeverStartsTheServiceNorAsksForAnything) {
  Launch(OsKind::Android, "Paid_Clean", -1);
  EXPECT_FALSE(game->world.Exists<AdvertControl>()) << "it removes itself";
  game.Frames(300);  // the whole logo scene, into the menu
  ASSERT_EQ(game->Scene(), SCENE_MainMenu);
  // Called directly, with no control in the world: the two functions have to hold back by
  // themselves, and the empty log shows that they sent nothing on.
  RequestInterstitial(*game);  // as the game-over screen opens
  ResumeAdverts(*game);
  EXPECT_FALSE(game->services().adverts.Started());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(AdvertControlTest, OnWindowsOnlyTheGameOverAsksForAnInterstitial) {
  Launch(OsKind::Windows, "Default", -1);
  game.Frames(300);
  ASSERT_EQ(game->Scene(), SCENE_MainMenu);
  EXPECT_EQ(Count("show_interstitial"), 0) << "the logo's end asks for none";
  RequestInterstitial(*game);
  EXPECT_EQ(Count("show_interstitial"), 1);
}

TEST_F(AdvertControlTest, OnIOSEachTripToTheBackgroundResumesTheServiceOnceFourFramesLater) {
  Launch(OsKind::IOS);
  // Opened after the launch, so the start line is not in it and the two resumes are all it holds
  // at the end.
  test::TraceLog trace(*game);
  EXPECT_EQ(game->world.Find<AdvertControl>()->resume_delay, 1) << "armed";
  game.Frames(5);
  EXPECT_EQ(Count("resume"), 0) << "nothing before a trip";
  for (int trip = 1; trip <= 2; ++trip) {
    // The first trip lasts 30 frames and the second 60. The wait is counted from the return, so
    // both need the same four frames, and the second trip shows that the control arms itself
    // again.
    game.Frames(trip * 30, {SystemEvent(InputEvent::Type::Suspend)});  // a long or a short stay
    EXPECT_EQ(Count("resume"), trip - 1);
    game.Frames(3, {SystemEvent(InputEvent::Type::Resume)});
    EXPECT_EQ(Count("resume"), trip - 1) << "not yet, three frames after";
    game.Frames(1);
    EXPECT_EQ(Count("resume"), trip) << "the fourth frame";
    game.Frames(30);
    EXPECT_EQ(Count("resume"), trip) << "once a trip";
  }
  EXPECT_EQ(trace.Events("advert").size(), 2u);
}

TEST_F(AdvertControlTest, ThePauseDoesNotHoldTheResume) {
  Launch(OsKind::IOS, "Default", SCENE_EndlessGame);
  game.Frames(40);
  SetGameState(*game, STATE_PLAY);
  // The system sends the app away during play: the game pauses and everything freezes.
  game.Frames(10, {SystemEvent(InputEvent::Type::Suspend)});
  ASSERT_EQ(game->g.g_PauseGame, 1);
  // The wait has to count down although the game is paused. If the pause froze it, the resume
  // would not come until play went on.
  game.Frames(4, {SystemEvent(InputEvent::Type::Resume)});
  EXPECT_EQ(Count("resume"), 1) << "while the game is still paused";
}

TEST_F(AdvertControlTest, NoResumeElsewhereThanOnIOS) {
  for (OsKind os : {OsKind::Android, OsKind::MacOS, OsKind::Tizen}) {
    // Each system gets a whole new game, because the delay is set at launch. The ten frames after
    // the return are well past the four that iOS needs.
    test::WholeGame fresh;
    fresh.platform.system.SetOs(os);
    fresh->firstScene = SCENE_MainMenu;
    fresh->Start(SCENE_Init);
    EXPECT_EQ(fresh->world.Find<AdvertControl>()->resume_delay, 0) << OsName(os);
    fresh.Frames(10, {SystemEvent(InputEvent::Type::Suspend)});
    fresh.Frames(10, {SystemEvent(InputEvent::Type::Resume)});
    const auto& calls = fresh->services().adverts.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "resume"), 0) << OsName(os);
  }
}

TEST_F(AdvertControlTest, EveryRequestLeavesATraceLine) {
  // Opened before the launch here, so the start is the first of the three lines.
  test::TraceLog trace(*game);
  Launch(OsKind::IOS);
  RequestInterstitial(*game);
  game.Frames(1, {SystemEvent(InputEvent::Type::Suspend)});
  game.Frames(4, {SystemEvent(InputEvent::Type::Resume)});
  const auto lines = trace.Events("advert");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"what\":\"start\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"what\":\"interstitial\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"what\":\"resume\""), std::string::npos) << lines[2];
}

TEST_F(AdvertControlTest, TheResetRestoresTheStandardViewAndPortAndTheCalculationKeepsTheView) {
  Graphics& gfx = game->graphics();
  // Sizes that differ from the standard ones, so a height or a top that changes can only be the
  // work of the reset. No launch is needed: both functions work on the graphics alone here.
  gfx.SetViewSize(720, 1280);
  AdvertCalculation(*game);
  EXPECT_EQ(gfx.ViewHeight(), 1280);
  gfx.SetPortSize(720, 1280);
  gfx.SetPortTop(40);
  AdvertCalcultionReset(*game);
  EXPECT_EQ(gfx.ViewHeight(), 960);
  EXPECT_EQ(gfx.ViewWidth(), 720) << "widths are not touched";
  EXPECT_EQ(gfx.PortHeight(), 960);
  EXPECT_EQ(gfx.PortTop(), 0);
  EXPECT_EQ(gfx.PortWidth(), 720);
}

}  // namespace
}  // namespace nubo
