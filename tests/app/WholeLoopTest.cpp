// The whole game as a player meets it, through input events alone: the logo, the menu and its
// options page, a game lost, a name typed in another script, the table, the menu again; and a
// second start that finds the name, its place and the switches where the first one left them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WholeGame.h"
#include "core/Button.h"
#include "core/FadeOut.h"
#include "frontend/MenuFixture.h"
#include "frontend/ScreenFixture.h"
#include "gameplay/Ball.h"
#include "platform/HeadlessPlatform.h"

namespace nubo {
namespace {

class Player {
 public:
  explicit Player(test::WholeGame& game) : game_(game) {}

  // Plays frames until `done`, at most `limit` of them; false when it never came.
  bool Until(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game_.Frames(1);
    }
    return done();
  }
  bool InScene(int scene, int limit = 3000) {
    return Until([&] { return game_->Scene() == scene; }, limit);
  }
  // Presses a button once it has come to rest on the screen, as a person would.
  bool Press(const char* name) {
    double lastX = -1, lastY = -1;
    int still = 0;
    const bool ready = Until([&] {
      const Button* b = FindButton(*game_, name);
      if (!b || !b->visible || FadeInProgress(*game_)) return false;
      still = b->x == lastX && b->y == lastY ? still + 1 : 0;
      lastX = b->x;
      lastY = b->y;
      return still >= 5 && b->x >= 0 && b->x <= 640 && b->y >= 0 && b->y <= 960;
    });
    if (!ready) return false;
    game_->RunFrame({test::PointerDown(lastX, lastY)});
    game_->RunFrame({test::PointerUp(lastX, lastY)});
    return true;
  }
  void Tap(double x, double y) {
    game_->RunFrame({test::PointerDown(x, y)});
    game_->RunFrame({test::PointerUp(x, y)});
  }

 private:
  test::WholeGame& game_;
};

// A table that any score of a first game beats, so that the game ends in a name.
std::string SaveWithLowScores() {
  std::string ini = "[check]\ninit=1\n[options]\nmusic=1\nsfx=1\ncontrol=1\n[hscore]\n";
  for (int row = 0; row < 10; ++row) {
    ini += "name1" + std::to_string(row) + "=\"Row" + std::to_string(row) + "\"\n";
    ini += "score1" + std::to_string(row) + "=\"" + std::to_string(100 * (10 - row)) + "\"\n";
  }
  return ini;
}

// A game on a save file with that low table, every event kept, and a player at it.
struct SavedGame {
  explicit SavedGame(const test::TempDir& storage) {
    game.platform.system.SetStorageDir(storage.Dir());
    game->listener = &log;
  }
  test::EventLog log;  // outlives the game, which raises events while its last scene ends
  test::WholeGame game;
  Player p{game};
};

TEST(WholeLoopTest, FromTheLogoThroughAGameToTheTableAndBackAndTheNextStartRemembers) {
  test::TempDir storage;
  storage.Write("NuboSave.ini", SaveWithLowScores());
  const std::string name = "\xce\xa9mega Zo\xc3\xab";  // Ωmega Zoë
  int place = 0;
  {
    SavedGame run(storage);
    test::WholeGame& game = run.game;
    test::EventLog& log = run.log;
    Player& p = run.p;
    game->Start(SCENE_Init);
    ASSERT_EQ(game->Scene(), SCENE_Logo);
    ASSERT_TRUE(p.InScene(SCENE_MainMenu));
    EXPECT_EQ(game->g.g_FadeColor, kWhite) << "the logo fades to white";

    // The options page: music off, the other control type, and back.
    ASSERT_TRUE(p.Press("BtnOptions"));
    ASSERT_TRUE(p.Press("BtnMusicOnOff"));
    EXPECT_EQ(game->g.g_MusicOnOff, 0);
    ASSERT_TRUE(p.Press("BtnMenuControl"));
    ASSERT_TRUE(p.Until([&] { return game->g.g_GameControllerType == 0; }, 30));
    ASSERT_TRUE(p.Press("Back"));
    ASSERT_TRUE(p.Press("BtnMenuPlay"));

    // The story, then a game that the player launches and then lets go.
    ASSERT_TRUE(p.InScene(SCENE_PreGame));
    ASSERT_TRUE(p.InScene(SCENE_EndlessGame));
    EXPECT_FALSE(game->audio().IsSoundPlaying(game->Sound("7"))) << "the music stays off";
    // Button control now: the bat is held against the left wall and the ball goes by it.
    game->RunFrame({test::KeyDown(Key::Left)});
    ASSERT_TRUE(p.Until(
        [&] {
          const int state = game->g.g_GameState;
          if (state == STATE_SERVE || state == STATE_CAUGHT) p.Tap(480, 300);
          return game->Scene() == SCENE_GameOver;
        },
        60000));
    const long long score = game->g.g_LatestScore;
    EXPECT_GT(score, 0);

    // The score earns a place: the name dialog, typed in another script, then the table.
    ASSERT_TRUE(p.InScene(SCENE_HighScore, 1000));
    ASSERT_TRUE(p.Until([&] { return game->services().dialog.IsOpen(); }, 200));
    game->RunFrame({test::TextTyped(name)});
    game->RunFrame({test::KeyDown(Key::Return)});
    game->RunFrame({test::KeyUp(Key::Return)});
    const auto entered = std::find_if(log.lines.begin(), log.lines.end(), [](const auto& l) {
      return l.rfind("name_entered ", 0) == 0;
    });
    ASSERT_NE(entered, log.lines.end());
    EXPECT_NE(entered->find("name=" + name + " "), std::string::npos) << *entered;
    place = std::stoi(entered->substr(entered->find("place=") + 6));
    ASSERT_GE(place, 1);
    EXPECT_EQ(game->g.g_HighScoreTable[place - 1].name, name);
    EXPECT_EQ(game->g.g_HighScoreTable[place - 1].score, std::to_string(score));
    // The table shows, and a tap leads back to the menu.
    game.Frames(120);
    p.Tap(320, 480);
    ASSERT_TRUE(p.InScene(SCENE_MainMenu, 200));
  }
  {
    test::WholeGame next;
    next.platform.system.SetStorageDir(storage.Dir());
    next->Start(SCENE_Init);
    const Globals& g = next->g;
    EXPECT_EQ(g.g_HighScoreTable[place - 1].name, name);
    EXPECT_EQ(g.g_DefaultHSName, name) << "the next entry proposes the last name";
    EXPECT_EQ(g.g_MusicOnOff, 0);
    EXPECT_EQ(g.g_GameControllerType, 0);
  }
}

// The same loop with the keyboard alone: the mouse only rests over the window, as it does when a
// player has clicked into it, and never presses.
TEST(WholeLoopTest, TheKeysAloneLeadIntoAGameAndBackToTheMenu) {
  test::TempDir storage;
  storage.Write("NuboSave.ini", SaveWithLowScores());
  SavedGame run(storage);
  test::WholeGame& game = run.game;
  test::EventLog& log = run.log;
  Player& p = run.p;
  game->Start(SCENE_Init);
  InputEvent rest;
  rest.type = InputEvent::Type::PointerMove;
  rest.x = 320;
  rest.y = 400;
  game->RunFrame({rest});
  auto tap = [&](Key k) { game.Frames(1, test::KeyTap(k)); };

  ASSERT_TRUE(p.InScene(SCENE_MainMenu));
  // The cursor stands on Play once Play has slid in.
  ASSERT_TRUE(p.Until([&] { return !FadeInProgress(*game); }));
  game.Frames(150);
  // Round the ring with the arrows, back onto Play.
  for (int i = 0; i < 5; ++i) tap(Key::Right);
  tap(Key::Left);
  tap(Key::Right);
  EXPECT_EQ(game->g.g_KeyIndex, 0);
  tap(Key::Space);
  ASSERT_EQ(log.Count("button name=BtnMenuPlay"), 1);
  ASSERT_TRUE(p.InScene(SCENE_PreGame));
  ASSERT_TRUE(p.InScene(SCENE_EndlessGame));
  // Escape pauses the game and Escape again takes it up where it was.
  ASSERT_TRUE(p.Until([&] { return !FadeInProgress(*game) && game->world.Exists<Ball>(); }));
  tap(Key::Space);
  ASSERT_TRUE(p.Until([&] { return game->g.g_GameState == STATE_PLAY; }, 10));
  tap(Key::Escape);
  ASSERT_TRUE(p.Until([&] { return game->g.g_GameState == STATE_PAUSED; }, 10));
  game.Frames(30);
  tap(Key::Escape);
  ASSERT_TRUE(p.Until([&] { return game->g.g_GameState != STATE_PAUSED; }, 10));
  // Space launches each served ball; the bat is left where it stands until the lives are gone.
  ASSERT_TRUE(p.Until(
      [&] {
        const int state = game->g.g_GameState;
        if ((state == STATE_SERVE || state == STATE_CAUGHT) && game->world.Exists<Ball>())
          tap(Key::Space);
        return game->Scene() == SCENE_GameOver;
      },
      100000));
  EXPECT_GT(log.CountPrefix("launch "), 0);
  ASSERT_TRUE(p.InScene(SCENE_HighScore, 1000));
  ASSERT_TRUE(p.Until([&] { return game->services().dialog.IsOpen(); }, 200));
  game->RunFrame({test::TextTyped("Keys")});
  tap(Key::Return);
  EXPECT_EQ(log.CountPrefix("name_entered name=Keys "), 1);
  // The table goes back to the menu by itself.
  ASSERT_TRUE(p.InScene(SCENE_MainMenu, 25 * 60));
  EXPECT_EQ(log.CountPrefix("button name=Btn"), 1) << "Play was the only menu button pressed";
}

}  // namespace
}  // namespace nubo
