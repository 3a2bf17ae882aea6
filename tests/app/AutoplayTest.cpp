// The built-in player at length, in both control types: it keeps a game moving (never a minute
// of play without a brick broken or a line come in), and its fire bat brings down what flies.
// Each game is the program's own: the real game scene, the autoplayer's input events and the
// report's figures counted from the game's events. As a demo it ends its games, whatever input
// came before it: those runs are the built program's, given a line or two of --input.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "WholeGame.h"
#include "app/Autoplayer.h"
#include "gameplay/Ball.h"
#include "gameplay/Bonus.h"
#include "gameplay/Brick.h"
#include "gameplay/Player.h"
#include "opponents/EnemyUFO.h"
#include "opponents/UfoPaths.h"
#include "persistence/HighScoreRanking.h"
#include "platform/HeadlessPlatform.h"
#include "rewards/DailyReward.h"
#include "text/MessageBox.h"

namespace nubo {
namespace {

constexpr long kMinute = 60 * 60;  // frames

enum Control { kButtons = 0, kSlide = 1 };
const char* Name(int control) {
  return control == kButtons ? "buttons" : "slide";
}

// A game from the game scene on, played by the autoplayer, its figures sampled after every frame
// as the program samples them for its report.
class AutoplayedGame {
 public:
  AutoplayedGame(int control, std::uint64_t seed) : game(false, nullptr, seed) {
    game->firstScene = SCENE_EndlessGame;
    game->controlOverride = control;
    game->Start(SCENE_Init);
  }
  void Frames(long n) {
    for (long i = 0; i < n; ++i) {
      events.clear();
      player.Plan(*game, events);
      game->RunFrame(events);
      game.stats.Sample(*game);
    }
  }
  // Plays until the ball is in play.
  bool InPlay() {
    for (int i = 0; i < 600; ++i) {
      if (game->g.g_GameState == STATE_PLAY) return true;
      Frames(1);
    }
    return false;
  }

  test::WholeGame game;
  Autoplayer player;
  std::vector<InputEvent> events;
};

// Takes every brick away as the bottom limit does, with nothing to score or drop.
void ClearWall(Game& game) {
  game.world.ForEach<Brick>([](Brick& b) {
    b.destroy_from_y_limit = 1;
    b.Destroy();
  });
}

TEST(AutoplayTest, ALongGameNeverGoesAMinuteWithoutABrickOrALine) {
  // Seed 8 in button control met its first boss wave with the ball bouncing straight up and down
  // beside the left wall, the bat pressed against it, and never broke a brick again.
  struct Case {
    int control;
    std::uint64_t seed;
    long frames;
  } cases[] = {{kButtons, 8, 60000}, {kSlide, 8, 60000}, {kButtons, 10, 60000}};
  for (const Case& c : cases) {
    AutoplayedGame run(c.control, c.seed);
    run.Frames(c.frames);
    const PlayStats& st = run.game.stats;
    SCOPED_TRACE(std::string(Name(c.control)) + ", seed " + std::to_string(c.seed));
    EXPECT_LT(st.longest_stall_frames, kMinute);
    EXPECT_GE(st.boss_waves_won, 1);
    EXPECT_GT(st.bricks_destroyed, 1000);
  }
}

// In play, with the wall gone, a UFO on one of its flights and the fire bat shooting: a fire
// bonus lasts 10 s and a UFO counts a hit at most every 2 s, so five hits are all one fire can
// give, and only where the bullets meet the UFO, which by then has flown on.
TEST(AutoplayTest, TheFireBatLeadsTheUfoOnEveryFlight) {
  for (int control : {kButtons, kSlide})
    for (int path = 0; path < kUfoPathCount; ++path)
      for (double speed : EnemyUFO::kSpeeds) {
        AutoplayedGame run(control, 5);
        ASSERT_TRUE(run.InPlay());
        Game& game = *run.game;
        ClearWall(game);
        auto* ufo = game.world.Create<EnemyUFO>(0, 0);
        ufo->Fly(path, speed);
        const Player* bat = game.world.Find<Player>();
        game.world.Create<Bonus>(bat->x, bat->y, BonusFire);
        run.Frames(11 * 60);
        SCOPED_TRACE(std::string(Name(control)) + ", path " + std::to_string(path) + ", speed " +
                     std::to_string(speed));
        ASSERT_GE(run.game.stats.bonuses_collected["BonusFire"], 1);
        EXPECT_LE(ufo->energy, EnemyUFO::kEnergy - 4);
      }
}

// Six hits outlast one fire: with a UFO about, the fire bat goes for the next fire bonus, however
// far from the UFO it falls, and brings the UFO down.
TEST(AutoplayTest, ASecondFireBonusBringsTheUfoDown) {
  for (int control : {kButtons, kSlide}) {
    SCOPED_TRACE(Name(control));
    AutoplayedGame run(control, 5);
    ASSERT_TRUE(run.InPlay());
    Game& game = *run.game;
    ClearWall(game);
    auto* ufo = game.world.Create<EnemyUFO>(0, 0);
    ufo->Fly(0, EnemyUFO::kSpeeds[0]);
    const Player* bat = game.world.Find<Player>();
    game.world.Create<Bonus>(bat->x, bat->y, BonusFire);
    run.Frames(7 * 60);
    // The next one falls from the far side of the field, and is caught, not let fall by.
    const Handle next = game.world.Create<Bonus>(bat->x < 320 ? 560 : 80, 200, BonusFire)->Self();
    double last = 0;
    for (int i = 0; i < 10 * 60; ++i) {
      const Bonus* b = game.world.Get<Bonus>(next);
      if (!b) break;
      last = b->y;
      run.Frames(1);
    }
    EXPECT_LT(last, bat->y) << "caught on the bat";
    run.Frames(10 * 60);
    EXPECT_EQ(run.game.stats.ufos_killed, 1);
  }
}

// Whatever the menu puts up first, the demo answers it and goes on to a game: a day's reward
// panel, which hides every button of the menu, or a question in its box.
TEST(AutoplayTest, TheDemoGetsPastWhatTheMenuPutsUpAndIntoAGame) {
  enum PopUp { kReward, kQuestion };
  for (PopUp popUp : {kReward, kQuestion}) {
    SCOPED_TRACE(popUp == kReward ? "the daily reward" : "a question");
    test::WholeGame game;
    Autoplayer player;
    std::vector<InputEvent> events;
    auto frame = [&] {
      events.clear();
      player.Plan(*game, events);
      game->RunFrame(events);
    };
    game->Start(SCENE_Init);
    for (int i = 0; i < 1200 && game->Scene() != SCENE_MainMenu; ++i) frame();
    ASSERT_EQ(game->Scene(), SCENE_MainMenu);
    frame();
    const long long coins = game->g.g_TotalCoins;
    if (popUp == kReward) {
      game->g.g_LastDate = game->system().Now() - 1;  // last played yesterday
      game->world.Create<DailyReward>(0, 0);
      ASSERT_TRUE(DailyRewardOpen(*game));
    } else {
      game->g.g_MessageBoxTextIndex = kQuestionRate;
      game->world.Create<MessageBox>(0, 0);
    }
    for (int i = 0; i < 6000 && game->Scene() != SCENE_EndlessGame; ++i) frame();
    EXPECT_EQ(game->Scene(), SCENE_EndlessGame);
    EXPECT_FALSE(MessageBoxOpen(*game));
    if (popUp == kReward) {
      EXPECT_GT(game->g.g_TotalCoins, coins) << "a block was picked";
    }
  }
}

// From the beginning the demo shows the whole loop in either control type: the game ends on its
// own after the span of play its seed gives it (seed 9: three minutes of play, then every ball
// let go), a name goes into the table, the table is shown and the menu comes round again.
// Before the demo ended its games, slide control kept its first game going for hours.
TEST(AutoplayTest, TheDemoFromAPlainStartEndsItsGameTypesANameAndShowsTheTable) {
  for (int control : {kButtons, kSlide}) {
    SCOPED_TRACE(Name(control));
    test::WholeGame game(false, nullptr, 9);
    game->controlOverride = control;
    game->Start(SCENE_Init);
    Autoplayer player(9);
    std::vector<InputEvent> events;
    std::vector<int> scenes;
    long long finalScore = -1;
    for (long i = 0; i < 20000; ++i) {
      events.clear();
      player.Plan(*game, events);
      game->RunFrame(events);
      if (scenes.empty() || scenes.back() != game->Scene()) scenes.push_back(game->Scene());
      if (game->Scene() == SCENE_GameOver) finalScore = game->g.g_LatestScore;
      if (scenes.size() >= 2 && scenes.back() == SCENE_MainMenu &&
          scenes[scenes.size() - 2] == SCENE_HighScore)
        break;
    }
    const auto at = [&](int scene) {
      return std::find(scenes.begin(), scenes.end(), scene) - scenes.begin();
    };
    ASSERT_LT(at(SCENE_GameOver), static_cast<long>(scenes.size())) << "the game never ended";
    EXPECT_EQ(scenes[at(SCENE_GameOver) - 1], SCENE_EndlessGame);
    EXPECT_EQ(scenes[at(SCENE_GameOver) + 1], SCENE_HighScore);
    EXPECT_EQ(scenes.back(), SCENE_MainMenu) << "round again to the menu";
    EXPECT_GT(finalScore, 0);
    // The first name of the demo's list, at the place its score earned.
    const HighScoreRanking& table = HighScoreRanking::Of(*game);
    bool entered = false;
    for (int place = 1; place <= HighScoreRanking::kPlaces; ++place)
      entered |= table.Name(place) == "Ada" && table.Score(place) == finalScore;
    EXPECT_TRUE(entered) << "a name for " << finalScore;
  }
}

// The frame the trace shows a scene first entered in, or -1.
long FirstEntered(const std::string& trace, const std::string& scene) {
  const std::string rest = ",\"scene\":\"" + scene + "\",\"event\":\"scene_enter\"}";
  const auto at = trace.find(rest);
  if (at == std::string::npos) return -1;
  const auto from = trace.rfind(':', at) + 1;
  return std::stol(trace.substr(from, at - from));
}

// Whatever the input before it left behind, the demo plays its game for the span its seed gives
// it (seed 135: a minute and a half of play) and then ends it, as the program plays a script
// and the autoplayer together. A game paused by a key in slide control: the resume let go of
// every press but the autoplayer still thought it held the hero, so the bat stood still under
// a ball bouncing straight up from its middle, for ever. A window that lost the keyboard for
// good, or a program suspended: each resume was paused again at once. An Alt or a d-pad button
// left down in button control: the arrow keys became shortcuts, or the bat was held to one side,
// and the game was lost in a minute.
struct LeftBehind {
  const char* name;
  const char* control;
  const char* script;
  bool pauses;
};

const LeftBehind kLeftBehind[] = {
    {"APauseKeyInPlay", "slide", "3300 key_down P\n", true},
    {"TheKeyboardLostForGood", "slide", "3300 focus_lost\n", true},
    {"TheProgramSuspended", "slide", "3300 suspend\n", true},
    {"AnAltHeldDown", "buttons", "1800 key_down Alt\n", false},
    {"ADpadButtonHeldDown", "buttons", "100 pad_connect 0\n1800 pad_down 0 dpleft\n", false},
};

void PrintTo(const LeftBehind& c, std::ostream* os) {
  *os << c.name;
}

class DemoAfterInputTest : public ::testing::TestWithParam<LeftBehind> {};

TEST_P(DemoAfterInputTest, PlaysItsSpanAndEndsItsGame) {
  const LeftBehind& c = GetParam();
  constexpr std::uint64_t kSeed = 135;
  const long span = Autoplayer::DemoSpan(kSeed, 0);
  test::TempDir dir;
  dir.Write("input.txt", c.script);
  const test::Outcome r =
      test::RunNubo("--headless --no-draw --autoplay --date 2026-06-15T12:00 --seed " +
                    std::to_string(kSeed) + " --control " + c.control + " --frames " +
                    std::to_string(span + 3 * kMinute) + " --input " + dir.File("input.txt") +
                    " --save-dir " + dir.File("save") + " --trace " + dir.File("trace.jsonl"));
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string trace = test::Slurp(dir.File("trace.jsonl"));
  const std::string paused = "\"to\":" + std::to_string(STATE_PAUSED) + "}";
  EXPECT_EQ(trace.find(paused) != std::string::npos, c.pauses) << "the game paused";
  const long play = FirstEntered(trace, "EndlessGame"), over = FirstEntered(trace, "GameOver");
  ASSERT_GE(play, 0);
  ASSERT_GT(over, play) << "the game never ended";
  EXPECT_GE(over - play, span) << "the game ended before its span was played";
  EXPECT_LE(over - play, span + kMinute);
}

INSTANTIATE_TEST_SUITE_P(LeftBehind, DemoAfterInputTest, ::testing::ValuesIn(kLeftBehind),
                         [](const auto& info) { return std::string(info.param.name); });

// The demo's spans as the seeds give them: each its own, and over many games mostly a few
// minutes, often past the first boss wave (some four minutes of play in), now and then past
// the UFO's lines (some thirteen minutes in), and never so long that an hour of demo shows no
// end of a game.
TEST(AutoplayTest, TheDemosSpansComeFromTheSeedAndReachTheBossWaveAndTheUfoNowAndThen) {
  const long minute = kMinute;
  EXPECT_EQ(Autoplayer::DemoSpan(9, 0), Autoplayer::DemoSpan(9, 0));
  EXPECT_NE(Autoplayer::DemoSpan(9, 0), Autoplayer::DemoSpan(10, 0));
  EXPECT_NE(Autoplayer::DemoSpan(9, 0), Autoplayer::DemoSpan(9, 1));
  int games = 0, boss = 0, ufo = 0;
  for (std::uint64_t seed = 1; seed <= 50; ++seed)
    for (long g = 0; g < 4; ++g) {
      const long span = Autoplayer::DemoSpan(seed, g);
      ++games;
      boss += span >= 5 * minute;
      ufo += span >= 15 * minute;
      EXPECT_GE(span, minute);
      EXPECT_LE(span, 20 * minute);
    }
  EXPECT_GE(boss, games / 2);
  EXPECT_GE(ufo, games / 6);
  EXPECT_LE(ufo, games / 2);
}

}  // namespace
}  // namespace nubo
