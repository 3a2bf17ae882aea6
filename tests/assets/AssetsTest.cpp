// Every picture, sound, music track and font the game names exists under that name, loads, and
// has the frames its animations need.
#include <gtest/gtest.h>

#include <string>

#include "WholeGame.h"
#include "app/AssetNames.h"
#include "app/Autoplayer.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

// Opens the platform without a window and looks up the names in the game's asset lists, then
// checks the frame counts and sizes that play depends on. The fixture opens a new platform for
// each of its tests. The last test does without the fixture: it lets an autoplayer run a whole
// game and then reads which assets that game asked for in vain, which can also catch a name the
// lists leave out.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformConfig c;
    c.window = false;
    c.draw = true;  // decode every picture, so a broken file fails here and not in play
    std::string error;
    // A fatal failure here makes gtest skip the test body, so no lookup runs on a platform that
    // did not open.
    ASSERT_TRUE(platform.Open(c, error)) << error;
  }
  Platform platform;
};

TEST_F(AssetsTest, EveryNamedPictureAndSoundExists) {
  for (const char* name : PictureNames())
    EXPECT_NE(platform.graphics.FindSprite(name), kNoSprite) << name;
  for (const char* name : SoundNames()) EXPECT_NE(platform.audio.Find(name), kNoSound) << name;
  for (const char* track : TrackNames()) {
    const SoundId id = platform.audio.Find(track);
    // Fatal, unlike the checks on pictures and sounds, because the id is used on the next line.
    ASSERT_NE(id, kNoSound) << "music " << track;
    EXPECT_TRUE(platform.audio.IsMusic(id));
  }
  for (const char* font : FontNames()) EXPECT_NE(platform.graphics.FindFont(font), kNoFont) << font;
}

TEST_F(AssetsTest, AnimationsHaveTheFramesTheGameUses) {
  struct Need {
    const char* name;
    int frames;
  } needs[] = {{"spr_BrickSpinner", 8}, {"spr_PlayerBatFireMove", 5}, {"spr_EnemyBossAttack", 4},
               {"spr_BGFogEffect", 4},  {"spr_PlayerBat", 2},         {"spr_BrickSilver", 2},
               {"spr_BrickGold", 2},    {"spr_BtnPause", 1}};
  for (const Need& n : needs) {
    const SpriteId id = platform.graphics.FindSprite(n.name);
    ASSERT_NE(id, kNoSprite) << n.name;
    // Spare frames pass; only too few fail.
    EXPECT_GE(platform.graphics.Sprite(id).frames, n.frames) << n.name;
  }
}

TEST_F(AssetsTest, TheGeometryTheRulesRelyOn) {
  const Graphics& gfx = platform.graphics;
  const SpriteInfo& brick = gfx.Sprite(gfx.FindSprite("spr_BrickRed"));
  EXPECT_EQ(brick.w, 64);
  EXPECT_EQ(brick.h, 32);
  EXPECT_DOUBLE_EQ(brick.ox, 32) << "bricks are centred on their cell";
  EXPECT_DOUBLE_EQ(brick.oy, 16);
  for (int i = 0; i < 10; ++i) {
    const SpriteInfo& bg = gfx.Sprite(gfx.FindSprite("spr_BG" + std::to_string(i)));
    EXPECT_EQ(bg.w, 640);
    EXPECT_EQ(bg.h, 960) << "backdrops are as tall as the field, so the two layers join";
  }
  // At the top speed of 14 a ball must not step over a brick or the bat in one frame.
  const SpriteInfo& ball = gfx.Sprite(gfx.FindSprite("spr_Ball"));
  const SpriteInfo& bat = gfx.Sprite(gfx.FindSprite("spr_PlayerBat"));
  // Moving straight up or down, the ball overlaps a brick over a distance equal to both heights
  // together. With heights of 10 and 16 that is 26, so steps of 14 must land inside it at least
  // once.
  EXPECT_GT(ball.bbox.Height() + brick.bbox.Height(), 14);
  EXPECT_GT(ball.bbox.Height() + bat.bbox.Height(), 14);
  EXPECT_GE(bat.bbox.Height(), 16);
}

TEST(AssetsInPlay, AnAutoplayedGameAsksForNoPictureOrSoundThatIsMissing) {
  test::WholeGame game(false, nullptr, 7);
  game->firstScene = SCENE_EndlessGame;
  game->Start(SCENE_Init);
  Autoplayer player;
  std::vector<InputEvent> events;
  for (int frame = 0; frame < 30000; ++frame) {
    // The vector is reused, so the last frame's input must be gone before Plan runs.
    events.clear();
    player.Plan(*game, events);
    game->RunFrame(events);
  }
  EXPECT_GT(game->g.g_LineCounter, 20) << "the game went far enough to show its opponents";
  // The message is evaluated only on failure, when the list has a first element.
  EXPECT_TRUE(game->MissingAssets().empty()) << game->MissingAssets().front();
}

}  // namespace
}  // namespace nubo
