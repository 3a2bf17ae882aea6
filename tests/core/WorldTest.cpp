// The entity runtime: identity by kind, handles that go stale, the order of a frame's phases,
// freezing, overlap and point questions, and what a scene change and the program's end do to
// entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"

namespace nubo {
namespace {

// Logger handlers append here, and the tests compare or count the entries. Most tests clear it
// again once their entities are made, so that create entries stay out of the expected list.
std::vector<std::string> g_log;

class Brick : public Kind<Brick> {
 public:
  static constexpr const char* kKindName = "Brick";
};
// The second argument to Kind is the parent kind. It makes a SilverBrick count as a Brick too,
// while the parent is not counted as the child: one of each gives Count<Brick>() == 2 and
// Count<SilverBrick>() == 1.
class SilverBrick : public Kind<SilverBrick, Brick> {
 public:
  static constexpr const char* kKindName = "SilverBrick";
};
class Ball : public Kind<Ball> {
 public:
  static constexpr const char* kKindName = "Ball";
};

// Writes every handler it runs into the log, tagged with its name.
class Logger : public Kind<Logger> {
 public:
  static constexpr const char* kKindName = "Logger";
  // Still empty while Create runs, because the world calls Create before the caller gets the
  // pointer back. The create entry is therefore logged as ".create".
  std::string name;
  void Create() override { g_log.push_back(name + ".create"); }
  void Step() override { g_log.push_back(name + ".step"); }
  void EndStep() override { g_log.push_back(name + ".endstep"); }
  void Draw() override { g_log.push_back(name + ".draw"); }
  void DrawGui() override { g_log.push_back(name + ".gui"); }
  void Timer(int n) override { g_log.push_back(name + ".timer" + std::to_string(n)); }
  void SceneStart() override { g_log.push_back(name + ".scenestart"); }
  void SceneEnd() override { g_log.push_back(name + ".sceneend"); }
  void AnimationEnd() override { g_log.push_back(name + ".animend"); }
  void PointerPressed(const PointerEvent&) override { g_log.push_back(name + ".pressed"); }
  void ProgramEnd() override { g_log.push_back(name + ".programend"); }
};

class Spawner : public Kind<Spawner> {
 public:
  static constexpr const char* kKindName = "Spawner";
  void Step() override {
    // The child logs ".create" without a name; its entries from later phases carry "child", which
    // is what the test counts.
    if (!made) game->world.Create<Logger>(0, 0)->name = "child";
    made = true;
  }
  // Limits the spawner to one child, so a second frame would not add another and upset the counts.
  bool made = false;
};

class Killer : public Kind<Killer> {
 public:
  static constexpr const char* kKindName = "Killer";
  Handle target;
  void Step() override {
    // The target is held as a handle and looked up on each step, so once the entity is gone the
    // lookup gives null and later steps do nothing.
    if (Entity* e = game->world.Get(target)) e->Destroy();
  }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Logger* MakeLogger(const std::string& name, int depth = 0) {
    // The name must be known before Create runs, so it is set on the log afterwards.
    Logger* l = game->world.Create<Logger>(0, 0);
    // Drops the nameless ".create" entry just logged. This relies on Create having run by now and
    // on nothing else having written to the log since.
    g_log.pop_back();
    l->name = name;
    l->depth = depth;
    g_log.push_back(name + ".create");
    return l;
  }
  // The origin is the middle of the square, so an entity at (100, 100) with size 32 covers 84 to
  // 116 on both axes. The size is part of the name, which keeps sprites of different sizes apart.
  SpriteId Square(double size) {
    SpriteInfo s;
    s.name = "square" + std::to_string(size);
    s.w = s.h = static_cast<int>(size);
    s.ox = s.oy = size / 2;
    s.bbox = {0, 0, size, size};
    return game->graphics().DefineSprite(s);
  }
  // googletest builds a new fixture for each test, so no entities carry over from one test to the
  // next.
  test::HeadlessGame game{false, std::make_unique<test::NoScenes>()};
};

TEST_F(WorldTest, KindQuestionsSeeChildKindsButNotOtherKinds) {
  game->world.Create<Brick>(0, 0);
  game->world.Create<SilverBrick>(0, 0);
  game->world.Create<Ball>(0, 0);
  EXPECT_EQ(game->world.Count<Brick>(), 2);
  EXPECT_EQ(game->world.Count<SilverBrick>(), 1);
  EXPECT_EQ(game->world.Count<Ball>(), 1);
  EXPECT_TRUE(game->world.Find<SilverBrick>()->Is<Brick>());
  EXPECT_FALSE(game->world.Find<Ball>()->Is<Brick>());
  EXPECT_STREQ(game->world.Find<SilverBrick>()->KindName(), "SilverBrick");
}

TEST_F(WorldTest, HandlesGoStaleWhenTheEntityIsRemovedAndItsSlotReused) {
  Ball* ball = game->world.Create<Ball>(10, 20);
  const Handle h = ball->Self();
  EXPECT_EQ(game->world.Get<Ball>(h), ball);
  EXPECT_EQ(game->world.Get<Brick>(h), nullptr) << "a handle asked for as the wrong kind";
  ball->Destroy();
  EXPECT_EQ(game->world.Get(h), nullptr) << "removal is immediate for every question";
  EXPECT_EQ(game->world.Count<Ball>(), 0);
  // Destroy alone already hides the ball from Get and Count. Flush runs before the next Create so
  // that the slot can be handed out again.
  game->world.Flush();
  Ball* other = game->world.Create<Ball>(0, 0);
  EXPECT_EQ(other->Self().index, h.index) << "the slot is reused";
  // Both handles have the same index here, so the index alone cannot decide whether a handle is
  // still good.
  EXPECT_EQ(game->world.Get(h), nullptr) << "yet the old handle names nothing";
  EXPECT_EQ(game->world.Get(kNoHandle), nullptr);
}

TEST_F(WorldTest, AFrameRunsTimersStepsEndStepsThenDrawsByDepthAndTheGuiLast) {
  Logger* a = MakeLogger("a", 5);
  Logger* b = MakeLogger("b", -5);
  MakeLogger("c", 0);
  a->SetTimer(0, 1);
  b->SetTimer(3, 1);
  g_log.clear();
  game->RunFrame();
  // Timers, steps and end steps follow creation order: a, b, c. Draw and gui go from the greatest
  // depth to the least, 5, 0, -5, hence a, c, b.
  const std::vector<std::string> expected = {
      "a.timer0",  "b.timer3", "a.step", "b.step", "c.step", "a.endstep", "b.endstep",
      "c.endstep", "a.draw",   "c.draw", "b.draw", "a.gui",  "c.gui",     "b.gui"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(WorldTest, TimersCountFramesAndFireOnce) {
  Logger* a = MakeLogger("a");
  a->SetTimer(2, 3);
  std::vector<int> fired;
  for (int frame = 1; frame <= 6; ++frame) {
    g_log.clear();
    // Only the timers are run, not whole frames. Set to 3, the timer fires on the third call and
    // then rests at -1, so calls four to six log nothing.
    game->world.RunTimers();
    if (!g_log.empty()) fired.push_back(frame);
  }
  EXPECT_EQ(fired, std::vector<int>{3});
  EXPECT_EQ(a->timer[2], -1);
}

TEST_F(WorldTest, EntitiesMadeDuringAPhaseWaitForTheNextPhase) {
  game->world.Create<Spawner>(0, 0);
  g_log.clear();
  game->RunFrame();
  // Created during the steps: its own step waits for the next frame, its end step does not.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child.step"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child.endstep"), 1);
}

TEST_F(WorldTest, RemovedEntitiesRunNoFurtherHandlersInTheSameFrame) {
  Logger* victim = MakeLogger("victim");
  // The killer comes first in creation order, so the victim never steps.
  Handle h = victim->Self();
  game->world.Flush();
  auto* killer = game->world.Create<Killer>(0, 0);
  killer->target = h;
  g_log.clear();
  game->RunFrame();
  // Steps run in creation order and the victim was made first, so its own step precedes the
  // killer's. The checks cover the phases that follow the removal.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "victim.endstep"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "victim.draw"), 0);
}

TEST_F(WorldTest, FrozenEntitiesNeitherActNorDrawNorAnswerButKeepTheirHandles) {
  Logger* kept = MakeLogger("kept");
  Logger* frozen = MakeLogger("frozen");
  frozen->SetTimer(0, 1);
  game->world.FreezeAllExcept({kept->Self()});
  g_log.clear();
  game->RunFrame();
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"kept.step", "kept.endstep", "kept.draw", "kept.gui"}));
  EXPECT_EQ(game->world.Count<Logger>(), 1);
  // Count passes over a frozen entity, but a lookup by handle still finds it.
  EXPECT_EQ(game->world.Get(frozen->Self()), frozen);
  EXPECT_EQ(frozen->timer[0], 1) << "a frozen timer stands still";
  game->world.UnfreezeAll();
  g_log.clear();
  game->RunFrame();
  // The timer still held 1 after the frozen frame, so it fires in the first frame after the thaw.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "frozen.timer0"), 1);
}

TEST_F(WorldTest, FreezingAllPassesByWhatIsNotFreezable) {
  Logger* listener = MakeLogger("listener");
  // The listener is not in the list of exceptions below, so this flag alone keeps it running and
  // counted.
  listener->freezable = false;
  MakeLogger("frozen");
  game->world.FreezeAllExcept({});
  g_log.clear();
  game->RunFrame();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "listener.step"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "frozen.step"), 0);
  EXPECT_EQ(game->world.Count<Logger>(), 1);
}

TEST_F(WorldTest, OverlapQuestionsUseTheCollisionBoxAtATrialPosition) {
  const SpriteId sq = Square(32);
  Brick* brick = game->world.Create<Brick>(100, 100);  // box 84..116
  brick->sprite_index = sq;
  Ball* ball = game->world.Create<Ball>(150, 100);  // box 134..166
  ball->sprite_index = sq;
  // At x = 132 the ball's box is 116..148 and only touches the brick's right edge, which is no
  // hit; at 131.99 it reaches 115.99 and overlaps. Likewise y = 68 ends at 84, the brick's top
  // edge, while 68.5 ends at 84.5.
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {{150, 100, false}, {132, 100, false}, {131.99, 100, true}, {116, 100, true},
               {100, 68, false},  {100, 68.5, true}, {100, 131.9, true}};
  for (const Case& c : cases)
    EXPECT_EQ(game->world.PlaceMeeting<Brick>(*ball, c.x, c.y) == brick, c.hit)
        << "ball at " << c.x << "," << c.y;
  EXPECT_EQ(game->world.PlaceMeeting<Ball>(*ball, 150, 100), nullptr) << "never its own hit";
  EXPECT_EQ(game->world.AtPoint<Brick>(84, 84), brick);
  EXPECT_EQ(game->world.AtPoint<Brick>(116, 100), nullptr) << "boxes are half-open";
  brick->image_xscale = -2;  // mirrored and doubled: 68..132
  // The point 70 lies outside the unscaled box of 84..116, so a hit shows that the scale is
  // applied and that a negative one still gives a usable box.
  EXPECT_EQ(game->world.AtPoint<Brick>(70, 100), brick);
}

TEST_F(WorldTest, PointerPressesReachTheEntityUnderThePointerOnly) {
  const SpriteId sq = Square(40);
  Logger* under = MakeLogger("under");
  under->x = under->y = 100;
  under->sprite_index = sq;
  Logger* away = MakeLogger("away");
  away->x = away->y = 300;
  away->sprite_index = sq;
  g_log.clear();
  // The box of "under" is 80..120 on both axes and holds (110, 90); that of "away" is 280..320.
  game->RunFrame({test::PointerDown(110, 90)});
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "under.pressed"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "away.pressed"), 0);
}

TEST_F(WorldTest, AnimationEndsWhenAPassCompletes) {
  SpriteInfo s;
  s.frames = 4;
  s.w = s.h = 8;
  s.bbox = {0, 0, 8, 8};
  Logger* l = MakeLogger("anim");
  l->sprite_index = game->graphics().DefineSprite(s);
  l->image_speed = 0.5;
  int ends = 0;
  // Sixteen frames at 0.5 advance the animation by 8 pictures, two passes of 4, and leave the
  // index wrapped back to 0.
  for (int i = 0; i < 16; ++i) {
    g_log.clear();
    game->RunFrame();
    ends += std::count(g_log.begin(), g_log.end(), "anim.animend");
  }
  EXPECT_EQ(ends, 2) << "4 frames at half speed: a pass every 8 game frames";
  EXPECT_DOUBLE_EQ(l->image_index, 0);
}

class LateKind : public Kind<LateKind> {
 public:
  static constexpr const char* kKindName = "LateKind";
};

TEST_F(WorldTest, AWalkOverAKindSurvivesQuestionsAndEntitiesOfKindsNotSeenBefore) {
  for (int i = 0; i < 50; ++i) game->world.Create<Brick>(i, 0);
  int walked = 0;
  game->world.ForEach<Brick>([&](Brick&) {
    ++walked;
    // A kind this world has never held: asking about it, then making one, moves nothing the
    // walk stands on.
    EXPECT_EQ(game->world.Count<LateKind>(), walked == 1 ? 0 : 1);
    // Made at the first brick only, so the count above is 0 on that visit and 1 on the other 49: a
    // new entity is counted at once.
    if (walked == 1) game->world.Create<LateKind>(0, 0);
    // Adds one brick per visit, 50 in all. A walk that took in new bricks would never end.
    game->world.Create<Brick>(0, 0);
  });
  EXPECT_EQ(walked, 50) << "bricks made during the walk wait for the next one";
  EXPECT_EQ(game->world.Count<Brick>(), 100);
}

TEST_F(WorldTest, EndingASceneRunsSceneEndAndKeepsOnlyPersistentEntities) {
  MakeLogger("plain");
  Logger* keeper = MakeLogger("keeper");
  keeper->persistent = true;
  g_log.clear();
  game->world.EndScene();
  // The persistent entity gets its scene end too; persistence only decides who stays afterwards.
  EXPECT_EQ(g_log, (std::vector<std::string>{"plain.sceneend", "keeper.sceneend"}));
  EXPECT_EQ(game->world.Count<Logger>(), 1);
  EXPECT_EQ(game->world.Find<Logger>(), keeper);
}

TEST_F(WorldTest, TheProgramsEndReachesEveryEntityStillThereFrozenOrNot) {
  MakeLogger("plain");
  Logger* paused = MakeLogger("paused");
  // Destroyed with no explicit Flush before the program ends, and still it must log nothing.
  MakeLogger("gone")->Destroy();
  // Freezing keeps an entity out of the frame's phases, but not out of the program's end.
  game->world.Freeze(paused->Self(), true);
  g_log.clear();
  game->EndProgram();
  EXPECT_EQ(g_log, (std::vector<std::string>{"plain.programend", "paused.programend"}));
}

}  // namespace
}  // namespace nubo
