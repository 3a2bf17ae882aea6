// The logo scene: one wave across the studio logo, a single white fade into the menu (the flags
// in the Steam build) at the end of the sweep or at a late enough tap, and the advert after it
// on the phones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TraceLog.h"
#include "WholeGame.h"
#include "core/FadeOut.h"
#include "frontend/LogoEffect.h"

namespace nubo {
namespace {

class LogoEffectTest : public ::testing::Test {
 protected:
  LogoEffect* Start(OsKind os = OsKind::Android, const std::string& config = "Default") {
    game.platform.system.SetOs(os);
    game.platform.system.SetConfig(config);
    game->Start(SCENE_Init);
    EXPECT_EQ(game->Scene(), SCENE_Logo);
    return game->world.Find<LogoEffect>();
  }
  // Runs frames until the wave's centre stands at `posx`, at the start of the next frame.
  void SweepTo(const LogoEffect& logo, double posx) {
    while (logo.posx < posx) game->RunFrame();
    ASSERT_EQ(logo.posx, posx);
  }
  long Interstitials() const {
    const auto& calls = game.game->services().adverts.Calls();
    return std::count(calls.begin(), calls.end(), "show_interstitial");
  }
  void RunUntilScene(int scene, int most = 400) {
    for (int i = 0; i < most && game->Scene() != scene; ++i) game->RunFrame();
    ASSERT_EQ(game->Scene(), scene);
  }
  test::WholeGame game;
};

TEST_F(LogoEffectTest, TheLogoIsCentredAndTheWaveStartsLeftOfIt) {
  const LogoEffect* logo = Start();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->posx, -128);
  EXPECT_EQ(logo->posy, 180);      // half of the 360-high logo
  EXPECT_EQ(logo->offset, 300);    // (960 - 360) / 2
  EXPECT_EQ(logo->out_posx, 640);  // the logo's width
  EXPECT_EQ(logo->effect_speed, 4);
  EXPECT_EQ(logo->grid.eg_w, 24);
  EXPECT_EQ(logo->grid.eg_h, 16);
  EXPECT_DOUBLE_EQ(logo->grid.eg_dsy.back(), 360);
}

TEST_F(LogoEffectTest, TheSweepEndsInOneWhiteFadeToTheMenuOrToTheFlagsInTheSteamBuild) {
  struct Case {
    const char* config;
    int to;
  } cases[] = {{"Default", SCENE_MainMenu}, {"Paid", SCENE_MainMenu}, {"Steam", SCENE_Flags}};
  for (const Case& c : cases) {
    test::WholeGame fresh;
    fresh.platform.system.SetConfig(c.config);
    test::TraceLog trace(*fresh);
    fresh->Start(SCENE_Init);
    // (640 + 256) / 4 frames of wave; the next frame finds it past the logo.
    fresh.Frames(224);
    EXPECT_FALSE(fresh->world.Exists<FadeOut>()) << c.config;
    fresh.Frames(1);
    EXPECT_TRUE(fresh->world.Exists<FadeOut>()) << c.config;
    EXPECT_EQ(fresh->g.g_FadeNextRoom, c.to);
    EXPECT_EQ(fresh->g.g_FadeColor, kWhite);
    EXPECT_EQ(fresh->g.g_FadeWhatNext, -1);
    fresh.Frames(40);
    EXPECT_EQ(fresh->Scene(), c.to) << c.config;
    EXPECT_EQ(trace.Events("scene_change").size(), 1u) << c.config;
  }
}

TEST_F(LogoEffectTest, AnEarlyTapIsIgnoredALateOneFadesAtOnceAndOnlyOnce) {
  LogoEffect* logo = Start();
  test::TraceLog trace(*game);
  SweepTo(*logo, 576);  // 64 short of the logo's right edge: still too early
  game.Frames(1, {test::PointerDown(320, 480)});
  EXPECT_FALSE(game->world.Exists<FadeOut>());
  game.Frames(1, {test::PointerDown(320, 480, 1)});  // a second finger, now at 580
  EXPECT_TRUE(game->world.Exists<FadeOut>());
  EXPECT_EQ(game->g.g_FadeNextRoom, SCENE_MainMenu);
  const double at = logo->posx;
  game.Frames(20, {test::PointerDown(320, 480)});
  EXPECT_EQ(logo->posx, at + 20 * 4) << "the wave goes on until the scene switches";
  RunUntilScene(SCENE_MainMenu);
  EXPECT_EQ(trace.Events("scene_change").size(), 1u) << "the sweep's end starts no second fade";
}

TEST_F(LogoEffectTest, ItsEndAsksForAnAdvertOnThePhonesButNotOnTheDesktopsNorOnTizen) {
  struct Case {
    OsKind os;
    const char* config;
    long adverts;
  } cases[] = {
      {OsKind::Android, "Default", 1},    {OsKind::IOS, "Default", 1},
      {OsKind::MacOS, "Default", 1},      {OsKind::Windows, "Default", 0},
      {OsKind::Linux, "Default", 0},      {OsKind::Tizen, "Default", 0},
      {OsKind::Android, "Paid_Clean", 0},
  };
  for (const Case& c : cases) {
    test::WholeGame fresh;
    fresh.platform.system.SetOs(c.os);
    fresh.platform.system.SetConfig(c.config);
    fresh->Start(SCENE_Init);
    fresh.Frames(250);
    ASSERT_EQ(fresh->Scene(), SCENE_Logo) << "covered in white, about to switch";
    const auto& calls = fresh->services().adverts.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show_interstitial"), 0) << "not yet";
    fresh.Frames(20);
    ASSERT_EQ(fresh->Scene(), SCENE_MainMenu);
    const auto& after = fresh->services().adverts.Calls();
    EXPECT_EQ(std::count(after.begin(), after.end(), "show_interstitial"), c.adverts)
        << OsName(c.os) << " " << c.config;
  }
}

TEST_F(LogoEffectTest, LeavingTheLogoOtherwiseThanByItsFadeShowsNoAdvert) {
  Start(OsKind::Android);
  game.Frames(10);
  game->GotoScene(SCENE_Credits);  // as a restart or the program's end takes the scene away
  game.Frames(1);
  EXPECT_EQ(Interstitials(), 0);
}

}  // namespace
}  // namespace nubo
