// The language screen in its real scene: the flags, the two-touch choice, the keys, Next.
#include "frontend/Flags.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/MenuFixture.h"

namespace nubo {
namespace {

// Enter, Touch, Btn and the trace log come from MenuScene; this class adds what the language
// screen needs. Each test begins right after the scene is entered, with the fade-in still to run.
class FlagsTest : public test::MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    // Fixed before the scene is entered, so that the tests begin with language 0, English,
    // selected.
    game.platform.system.SetLanguage("en");
    Enter(SCENE_Flags);
  }
  Flags& Flag(int idx) {
    for (Flags* f : game->world.All<Flags>())
      if (f->idx == idx) return *f;
    // A reference cannot be null, so a missing flag ends the test with an exception.
    throw std::runtime_error("no flag " + std::to_string(idx));
  }
  // One frame with a key tapped.
  void Tap(Key k) { game.Frames(1, test::KeyTap(k)); }
  // A running total over the whole test. Tests that visit the scene repeatedly note it first and
  // compare the difference.
  int Changes() const { return log.Count("scene_change to=MainMenu colour=black"); }
  // Returns a reference, so tests can set the selection as well as read it.
  int& Language() { return game->g.g_LanguageSelected; }
};

TEST_F(FlagsTest, TheFlagsTakeTheirLanguagesAndPicturesInLayoutOrder) {
  const auto flags = game->world.All<Flags>();
  ASSERT_EQ(flags.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(flags[i]->idx, i);
    EXPECT_EQ(flags[i]->sprite_index, game->Sprite(FlagPicture(i))) << i;
  }
  EXPECT_STREQ(FlagPicture(3), "spr_FlagGer");
  // Ten is one past the last flag: the lookup gives null and does not wrap round to flag 0.
  EXPECT_EQ(FlagPicture(10), nullptr);
}

struct TouchCase {
  int first;    // the flag touched first, English being selected
  bool leaves;  // the first touch already confirms
};

// With English (0) selected, touching flag 3 first only selects it and a second touch leaves.
// Touching flag 0 leaves at once, because it is already the selected one.
TEST_F(FlagsTest, AFlagIsChosenInTwoTouchesOrInOneOnTheSelectedFlag) {
  const TouchCase cases[] = {{3, false}, {0, true}};
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.first);
    game->GotoScene(SCENE_Flags);
    // One frame to switch the scene, then the whole fade-in, during which touches would be
    // ignored.
    game.Frames(1 + kFadeFrames);
    Language() = 0;
    const int changes = Changes();
    const int saves = log.CountPrefix("save op=SaveOptions");
    Touch(Flag(c.first).x, Flag(c.first).y);
    EXPECT_EQ(Language(), c.first);
    EXPECT_EQ(Changes(), changes + (c.leaves ? 1 : 0));
    if (!c.leaves) {
      Touch(Flag(c.first).x, Flag(c.first).y);
      EXPECT_EQ(Changes(), changes + 1) << "the second touch confirms";
    }
    // One save for each choice, whether it took one touch or two.
    EXPECT_EQ(log.CountPrefix("save op=SaveOptions"), saves + 1);
    Touch(Flag(c.first).x, Flag(c.first).y);
    EXPECT_EQ(Changes(), changes + 1) << "the fade holds the flags";
  }
}

TEST_F(FlagsTest, TouchesDuringTheFadeInAreIgnored) {
  // Well short of kFadeFrames, so both the touch and the key below fall into the fade-in.
  game.Frames(5);
  Touch(Flag(3).x, Flag(3).y);
  EXPECT_EQ(Language(), 0);
  Tap(Key::Right);
  EXPECT_EQ(Language(), 0);
}

struct KeyCase {
  int from;
  Key key;
  int to;
};

TEST_F(FlagsTest, LeftAndRightWalkThroughTheLanguagesAndWrap) {
  const KeyCase cases[] = {
      {0, Key::Left, 9}, {9, Key::Right, 0}, {4, Key::Left, 3}, {4, Key::Right, 5}};
  game.Frames(kFadeFrames);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.from);
    Language() = c.from;
    Tap(c.key);
    EXPECT_EQ(Language(), c.to);
    // A frame without events: the selection must not move on from the earlier tap.
    game.Frames(1);
    EXPECT_EQ(Language(), c.to) << "one step per key press";
  }
  EXPECT_EQ(Changes(), 0);
}

TEST_F(FlagsTest, TheAFlagConfirmsWithoutSaving) {
  game.Frames(kFadeFrames);
  Language() = 1;
  const int saves = log.CountPrefix("save ");
  Tap(Key::Space);
  EXPECT_EQ(Changes(), 1);
  // Flag 0 shows the press although language 1 is selected; the key does not change the selection,
  // as the last check confirms.
  EXPECT_DOUBLE_EQ(Flag(0).image_xscale, 0.8);
  game.Frames(7);
  EXPECT_DOUBLE_EQ(Flag(0).image_xscale, 0.8);
  game.Frames(1);
  EXPECT_DOUBLE_EQ(Flag(0).image_xscale, 1) << "8 frames after the key";
  EXPECT_EQ(log.CountPrefix("save "), saves);
  EXPECT_EQ(Language(), 1);
}

TEST_F(FlagsTest, NextByTouchOrByStartSavesTheOptionsAndTheDiamondsAndLeavesOnce) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "start" : "touch");
    game->GotoScene(SCENE_Flags);
    game.Frames(1 + kFadeFrames);
    Language() = 3;
    const int changes = Changes();
    const int options = log.CountPrefix("save op=SaveOptions");
    const int coins = log.CountPrefix("save op=SaveCoins");
    // Looked up again in each round, because entering the scene anew replaces its objects.
    Button& next = Btn("Next");
    if (byKey)
      Tap(Key::Return);
    else
      Touch(next);
    EXPECT_EQ(Changes(), changes + 1);
    EXPECT_EQ(log.CountPrefix("save op=SaveOptions"), options + 1);
    EXPECT_EQ(log.CountPrefix("save op=SaveCoins"), coins + 1);
    EXPECT_DOUBLE_EQ(next.image_alpha, 0.5);
    EXPECT_DOUBLE_EQ(next.image_xscale, 0.85);
    EXPECT_EQ(next.image_index, 1);
    // Pressed directly, without a touch or key, to show that the button itself refuses while the
    // fade runs.
    EXPECT_FALSE(next.Press()) << "the fade the first press started";
    game.Frames(8);
    EXPECT_DOUBLE_EQ(next.image_alpha, 1);
    EXPECT_EQ(next.image_index, 0);
    EXPECT_EQ(Language(), 3) << "the choice stands";
  }
}

}  // namespace
}  // namespace nubo
