// The key and pad cursor of the menus, in the real scenes: its ring on the main page and on the
// reward panel, its press, its stream of puffs, when it goes, and a whole visit from start-up into
// a game with nothing but keys.
#include "frontend/Cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controls/KeyPadControls.h"
#include "core/FadeOut.h"
#include "frontend/MenuFixture.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardBlock.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

constexpr int kOpened = 140;  // the menu's fade-in and the main page's slides are over

class CursorTest : public test::MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    Enter(SCENE_MainMenu);
  }
  void Tap(Key k) { game.Frames(1, test::KeyTap(k)); }
  Cursor* TheCursor() { return game->world.Find<Cursor>(); }
  int Index() { return game->g.g_KeyIndex; }
  std::string LastCursorLine() {
    for (auto it = log.lines.rbegin(); it != log.lines.rend(); ++it)
      if (it->rfind("cursor ", 0) == 0) return *it;
    return "";
  }
  // Enters the menu again on a day that offers the reward.
  void EnterWithReward() {
    game.platform.system.SetNow(System::MakeDateTime(2024, 5, 10, 12));
    game->g.g_LastDate = System::MakeDateTime(2024, 5, 9, 12);
    game->GotoScene(SCENE_MainMenu);
    game.Frames(1);
  }
};

struct RingCase {
  int from;
  Key key;
  int to;
  const char* target;
};

TEST_F(CursorTest, LeftAndRightWalkTheMainPageRingAndWrap) {
  const RingCase cases[] = {
      {0, Key::Right, 1, "BtnRate"},       {1, Key::Right, 2, "BtnSfxOnOff"},
      {2, Key::Right, 3, "BtnMusicOnOff"}, {3, Key::Right, 4, "BtnZKW"},
      {4, Key::Right, 0, "BtnMenuPlay"},   {0, Key::Left, 4, "BtnZKW"},
      {2, Key::Left, 1, "BtnRate"},
  };
  game.Frames(kOpened);
  ASSERT_NE(TheCursor(), nullptr);
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.target);
    game->g.g_KeyIndex = c.from;
    Tap(c.key);
    EXPECT_EQ(Index(), c.to);
    EXPECT_EQ(LastCursorLine(), "cursor index=" + std::to_string(c.to) + " target=" + c.target);
    EXPECT_TRUE(game->audio().IsSoundPlaying(game->Sound("snd_MenuLeftRight")));
    game.Frames(1);
    EXPECT_EQ(Index(), c.to) << "one step per press";
  }
}

TEST_F(CursorTest, AMissingButtonIsPassedOverAndFullScreenStandsInForRate) {
  game.Frames(kOpened);
  Btn("BtnRate").Destroy();
  Tap(Key::Right);
  EXPECT_EQ(LastCursorLine(), "cursor index=1 target=FullScreen");
  Btn("FullScreen").Destroy();
  game->g.g_KeyIndex = 0;
  Tap(Key::Right);
  EXPECT_EQ(LastCursorLine(), "cursor index=2 target=BtnSfxOnOff");
  Tap(Key::Left);
  EXPECT_EQ(LastCursorLine(), "cursor index=0 target=BtnMenuPlay");
  Btn("BtnZKW").Destroy();
  Tap(Key::Left);
  EXPECT_EQ(LastCursorLine(), "cursor index=3 target=BtnMusicOnOff");
  EXPECT_EQ(log.CountPrefix("cursor "), 4) << "one line a step, the passing over included";
}

TEST_F(CursorTest, ItHoldsStillDuringTheFadeAndWhileABoxIsOpen) {
  game.Frames(5);
  Tap(Key::Right);
  EXPECT_EQ(Index(), 0) << "the fade-in is on";
  game.Frames(kOpened);
  Tap(Key::Escape);  // the exit question
  ASSERT_TRUE(MessageBoxOpen(*game));
  Tap(Key::Right);
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(log.CountPrefix("cursor "), 0);
  Tap(Key::Space);
  EXPECT_EQ(log.Count("button name=BtnMenuPlay"), 0) << "A answers the box, not the button";
  EXPECT_EQ(game->g.g_MessageBoxResult, 1);
}

TEST_F(CursorTest, ASwitchPressedFromTheMainPageWorksAsOnTheOptionsPage) {
  game.Frames(kOpened);
  game->g.g_KeyIndex = 3;
  ASSERT_EQ(game->g.g_MusicOnOff, 1);
  Tap(Key::Space);
  EXPECT_EQ(log.Count("button name=BtnMusicOnOff"), 1);
  EXPECT_EQ(game->g.g_MusicOnOff, 0);
  EXPECT_NE(TheCursor(), nullptr) << "only play, the options and the leaderboard take it away";
}

TEST_F(CursorTest, PlayOptionsAndTheLeaderboardTakeTheCursorAwayForTheVisit) {
  const char* buttons[] = {"BtnMenuPlay", "BtnOptions", "BtnLeaderboard"};
  for (const char* name : buttons) {
    SCOPED_TRACE(name);
    game.platform.system.SetOs(OsKind::Android);  // phones have the leaderboard button
    game->GotoScene(SCENE_MainMenu);
    game.Frames(1 + kOpened);
    Cursor* cursor = TheCursor();
    ASSERT_NE(cursor, nullptr);
    const ParticleSystemId puffs = cursor->system;
    EXPECT_GT(game->particles.ParticleCount(puffs), 0);
    Touch(Btn(name));
    EXPECT_EQ(TheCursor(), nullptr);
    EXPECT_FALSE(game->particles.Exists(puffs)) << "its puffs go with it";
  }
  // Back from the options page brings no cursor.
  game.Frames(8 + 60 + 48);
  Touch(Btn("Back"));
  game.Frames(8 + 48 + 72);
  EXPECT_TRUE(Btn("BtnMenuPlay").x == Btn("BtnMenuPlay").x1);
  EXPECT_EQ(TheCursor(), nullptr);
}

TEST_F(CursorTest, ThePuffsRiseFromUnderTheButtonAndFollowItsSlide) {
  game.Frames(kFadeFrames + 2);
  Cursor* cursor = TheCursor();
  ASSERT_NE(cursor, nullptr);
  Button& play = Btn("BtnMenuPlay");
  const double half = game->graphics().Sprite(play.sprite_index).h / 2.0;
  ASSERT_TRUE(play.Sliding());
  const Point sliding = game->particles.Origin(cursor->system);
  EXPECT_DOUBLE_EQ(sliding.y, play.y + half);
  EXPECT_LT(sliding.x, play.x1);
  game.Frames(kOpened);
  const Point home = game->particles.Origin(cursor->system);
  EXPECT_DOUBLE_EQ(home.x, play.x1);
  EXPECT_DOUBLE_EQ(home.y, play.y1 + half);
  EXPECT_EQ(game->particles.Depth(cursor->system), Cursor::kMenuDepth);
  EXPECT_GT(game->particles.ParticleCount(cursor->system), 0);
}

TEST_F(CursorTest, OnTheRewardPanelTheRingIsTheThreeBlocks) {
  EnterWithReward();
  ASSERT_TRUE(DailyRewardOpen(*game));
  game.Frames(kFadeFrames + 2);
  const RingCase cases[] = {{0, Key::Right, 1, "DailyRewardBlock2"},
                            {2, Key::Right, 0, "DailyRewardBlock1"},
                            {0, Key::Left, 2, "DailyRewardBlock3"}};
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.target);
    game->g.g_KeyIndex = c.from;
    Tap(c.key);
    EXPECT_EQ(LastCursorLine(), "cursor index=" + std::to_string(c.to) + " target=" + c.target);
  }
  Cursor* cursor = TheCursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(game->particles.Depth(cursor->system), DailyReward::kDepth - 1);
  Tap(Key::Space);  // on the third block
  for (DailyRewardBlock* b : game->world.All<DailyRewardBlock>())
    EXPECT_EQ(b->stato != DailyRewardBlock::kFaceDown, b->Number() == 3) << b->Number();
  EXPECT_EQ(log.Count("button name=BtnMenuPlay"), 0);
  // The panel closes; the cursor is back on play with the main page's ring.
  game.Frames(200);
  ASSERT_FALSE(DailyRewardOpen(*game));
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(cursor->ring, Cursor::kMenuRing);
}

TEST(CursorOnFlags, OnTheLanguageScreenItWalksWithTheLanguage) {
  test::EventLog log;  // outlives the game, which raises events while its last scene ends
  test::WholeGame game;
  game->listener = &log;
  game.platform.system.SetLanguage("it");
  game->firstScene = SCENE_Flags;
  game->Start(SCENE_Init);
  ASSERT_EQ(game->g.g_LanguageSelected, 1);
  EXPECT_EQ(game->g.g_KeyIndex, 1) << "the cursor starts on the language";
  game.Frames(40);
  game.Frames(1, test::KeyTap(Key::Left));
  game.Frames(1, test::KeyTap(Key::Left));
  EXPECT_EQ(game->g.g_LanguageSelected, 9);
  EXPECT_EQ(game->g.g_KeyIndex, 9);
  EXPECT_EQ(log.Count("cursor index=9 target=Flags"), 1);
  // One step, one click: the flags' own change of language sounds, the cursor's step does not.
  const auto& sounds = game->audio().Log();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "play snd_MenuLeftRight"), 2);
}

TEST(CursorAlone, WithoutTheMenuFlagsACursorGoesAtOnce) {
  test::WholeGame game(false, std::make_unique<test::NoScenes>());
  Cursor* lonely = game->world.Create<Cursor>(0, 0);
  EXPECT_FALSE(lonely->Alive());
  game->world.Create<KeyPadControls>(0, 0);
  game->g.g_KeyIndex = 4;
  Cursor* kept = game->world.Create<Cursor>(0, 0);
  EXPECT_TRUE(kept->Alive());
  EXPECT_EQ(game->g.g_KeyIndex, 0);
}

// From start-up to a served ball with the keys only: the logo, the cursor round the ring and on
// play, Space, the story, the game steered by the arrows.
TEST(KeysOnly, TheMenusLeadIntoAGameWithTheKeysAlone) {
  test::EventLog log;  // outlives the game, which raises events while its last scene ends
  test::WholeGame game;
  game->listener = &log;
  game.platform.system.SetOs(OsKind::Linux);
  game->Start(SCENE_Init);
  auto runUntil = [&](auto done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) game.Frames(1);
    return done();
  };
  ASSERT_TRUE(runUntil([&] { return game->Scene() == SCENE_MainMenu; }, 1200));
  ASSERT_TRUE(runUntil([&] { return !FadeInProgress(*game); }, 200));
  // Round the ring and back onto play.
  for (int i = 0; i < Cursor::kMenuRing; ++i) game.Frames(1, test::KeyTap(Key::Right));
  EXPECT_EQ(game->g.g_KeyIndex, 0);
  game.Frames(kOpened);
  game.Frames(1, test::KeyTap(Key::Space));
  ASSERT_EQ(log.Count("button name=BtnMenuPlay"), 1);
  ASSERT_TRUE(runUntil([&] { return game->Scene() == SCENE_PreGame; }, 120));
  // The story asks for no key: it leads into the game by itself after four seconds.
  ASSERT_TRUE(runUntil([&] { return game->Scene() == SCENE_EndlessGame; }, 4 * 60 + 80));
  ASSERT_TRUE(runUntil([&] { return game->g.g_GameState == STATE_SERVE; }, 300));
  game.Frames(1, test::KeyTap(Key::Left));
  EXPECT_EQ(game->g.KEY_LEFT, 0) << "a tap is let go in its frame";
  game.Frames(1, {test::KeyDown(Key::Left)});
  EXPECT_EQ(game->g.KEY_LEFT, 1) << "the arrows steer the bat";
}

}  // namespace
}  // namespace nubo
