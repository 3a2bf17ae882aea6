#include "core/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/World.h"

namespace nubo {
namespace {

// An entity that records the user events it is sent.
class Target : public Kind<Target> {
 public:
  static constexpr const char* kKindName = "TweenTarget";
  void User(int n) override { events.push_back(n); }
  std::vector<int> events;
};

class TweenTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) tweens.Advance(world);
  }
  // The number of the Advance (1 for the first) on which `done` first holds; 0 if never.
  template <class F>
  int FrameWhen(F done, int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
      tweens.Advance(world);
      if (done()) return frame;
    }
    return 0;
  }
  TweenSpec Move(double seconds, double delay = 0, TweenMode mode = TweenMode::Once) {
    return {.target = target->Self(),
            .property = TweenProperty::Position,
            .from = {0, 0},
            .to = {320, 24},
            .seconds = seconds,
            .delay = delay,
            .mode = mode};
  }

  World world;
  Tweens tweens;
  Target* target = world.Create<Target>(5, 5);
  Target* other = world.Create<Target>(7, 7);
};

TEST_F(TweenTest, EndsExactlyOnTheCountedFrame) {
  struct Case {
    double seconds, delay;
    int frame;
  };
  // The fifth case is the random flight delay of a brick: 0.7345 s rounds to 44 frames.
  for (const Case c : {Case{1, 0, 60}, Case{1, 1, 120}, Case{2, 1, 180}, Case{0.2, 0, 12},
                       Case{1, 0.7345, 104}, Case{0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s after " << c.delay << " s");
    Tweens fresh;
    target->x = target->y = 5;
    TweenSpec spec = Move(c.seconds, c.delay);
    spec.ease = Ease::BackOut;  // overshoots, so only the last frame can sit on the end
    const TweenId id = fresh.Start(spec);
    int finishes = 0, finishedOn = 0, arrivedOn = 0;
    fresh.OnFinish(id, [&] { ++finishes; });
    for (int frame = 1; frame <= c.frame + 30; ++frame) {
      fresh.Advance(world);
      if (finishes && !finishedOn) finishedOn = frame;
      if (!arrivedOn && target->x == 320 && target->y == 24) arrivedOn = frame;
    }
    EXPECT_EQ(finishedOn, c.frame);
    EXPECT_EQ(arrivedOn, c.frame);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(fresh.Exists(id));
    EXPECT_FALSE(fresh.Running(id));
    EXPECT_EQ(fresh.Progress(id), 1.0);
  }
}

TEST_F(TweenTest, WaitsOutTheDelayWithoutTouchingTheProperty) {
  const TweenId id = tweens.Start(Move(1, 0.5));
  Run(30);
  EXPECT_EQ(target->x, 5);  // the entity stays where it was, not at the start value
  EXPECT_EQ(tweens.Progress(id), 0.0);
  EXPECT_TRUE(tweens.Running(id));
  Run(1);
  EXPECT_DOUBLE_EQ(target->x, 320.0 / 60);
  EXPECT_DOUBLE_EQ(target->y, 24.0 / 60);
}

TEST_F(TweenTest, WritesEachPropertyThroughTheEase) {
  struct Case {
    TweenProperty property;
    TweenValue from, to;
    TweenValue expected;  // the fields below at 30 of 60 frames with the out-quadratic ease
  };
  auto fields = [](const Entity& e, TweenProperty p) -> TweenValue {
    switch (p) {
      case TweenProperty::Position:
        return {e.x, e.y};
      case TweenProperty::Angle:
        return e.image_angle;
      case TweenProperty::Scale:
        return {e.image_xscale, e.image_yscale};
      case TweenProperty::Alpha:
        return e.image_alpha;
      case TweenProperty::Value:
        break;
    }
    return {};
  };
  for (const Case& c : {Case{TweenProperty::Position, {0, 100}, {40, 20}, {30, 40}},
                        Case{TweenProperty::Angle, 0, 360, 270},
                        Case{TweenProperty::Scale, {-1, 1}, {-1.2, 1.2}, {-1.15, 1.15}},
                        Case{TweenProperty::Alpha, 1, 0, 0.25}}) {
    Target* e = world.Create<Target>(1, 2);
    const Target untouched;
    const TweenId id = tweens.Start({.target = e->Self(),
                                     .property = c.property,
                                     .from = c.from,
                                     .to = c.to,
                                     .ease = Ease::QuadOut});
    Run(30);
    const TweenValue got = fields(*e, c.property);
    EXPECT_DOUBLE_EQ(got.x, c.expected.x);
    EXPECT_DOUBLE_EQ(got.y, c.expected.y);
    EXPECT_EQ(tweens.Value(id), got);
    EXPECT_DOUBLE_EQ(tweens.Progress(id), 0.5);
    // No other field moves.
    for (TweenProperty p : {TweenProperty::Position, TweenProperty::Angle, TweenProperty::Scale,
                            TweenProperty::Alpha}) {
      if (p == c.property) continue;
      TweenValue rest = fields(untouched, p);
      if (p == TweenProperty::Position) rest = {1, 2};
      EXPECT_EQ(fields(*e, p), rest);
    }
  }
}

TEST_F(TweenTest, AFreeValueIsReadBackAndNeedsNoTarget) {
  const TweenId id = tweens.Start({.from = 10, .to = 20, .seconds = 0.5});
  Run(15);
  EXPECT_DOUBLE_EQ(tweens.Value(id).x, 15);
  EXPECT_EQ(target->x, 5);
  world.FreezeAllExcept({});  // nothing to freeze it by
  Run(15);
  EXPECT_EQ(tweens.Value(id).x, 20);
  EXPECT_FALSE(tweens.Running(id));
}

TEST_F(TweenTest, ModesTurnAndFinishOnTheirEnds) {
  struct Case {
    TweenMode mode;
    int frames;                        // run this long, a pass being 6 frames (0.1 s)
    std::vector<int> turns, finishes;  // the frames they fall on
  };
  for (const Case& c : {
           Case{TweenMode::Once, 30, {}, {6}},
           Case{TweenMode::BackAndForth, 30, {6, 12, 18, 24, 30}, {}},
           Case{TweenMode::Loop, 30, {6, 12, 18, 24, 30}, {}},
           Case{TweenMode::Bounce, 30, {6}, {12}},
       }) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Tweens fresh;
    const TweenId id = fresh.Start(Move(0.1, 0, c.mode));
    int frame = 0;
    std::vector<int> turns, finishes;
    fresh.OnTurn(id, [&] { turns.push_back(frame); });
    fresh.OnFinish(id, [&] { finishes.push_back(frame); });
    for (frame = 1; frame <= c.frames; ++frame) fresh.Advance(world);
    EXPECT_EQ(turns, c.turns);
    EXPECT_EQ(finishes, c.finishes);
    EXPECT_EQ(fresh.Running(id), c.finishes.empty());
  }
}

TEST_F(TweenTest, BackAndForthRetracesItsWayAndLandsOnBothEnds) {
  const TweenId id = tweens.Start({.target = target->Self(),
                                   .property = TweenProperty::Angle,
                                   .from = -2,
                                   .to = 2,
                                   .seconds = 0.1,
                                   .ease = Ease::QuadIn,
                                   .mode = TweenMode::BackAndForth});
  std::vector<double> angle{-2};  // by frame
  for (int frame = 1; frame <= 24; ++frame) {
    tweens.Advance(world);
    angle.push_back(target->image_angle);
  }
  EXPECT_EQ(angle[6], 2);
  EXPECT_EQ(angle[12], -2);
  EXPECT_EQ(angle[18], 2);
  EXPECT_EQ(angle[24], -2);
  // The way back plays the same curve in reverse, not the curve again from the other end.
  for (int k = 1; k < 6; ++k) {
    EXPECT_DOUBLE_EQ(angle[6 + k], angle[6 - k]) << k;
    EXPECT_DOUBLE_EQ(angle[12 + k], angle[k]) << k;
  }
  EXPECT_DOUBLE_EQ(angle[1], -2 + 4.0 / 36);
  EXPECT_DOUBLE_EQ(tweens.Progress(id), 0);
}

TEST_F(TweenTest, LoopJumpsBackToTheStartAfterShowingTheEnd) {
  const TweenId id = tweens.Start({.target = target->Self(),
                                   .property = TweenProperty::Alpha,
                                   .from = 0,
                                   .to = 1,
                                   .seconds = 0.2,
                                   .ease = Ease::QuadInOut,
                                   .mode = TweenMode::Loop});
  Run(12);
  EXPECT_EQ(target->image_alpha, 1);
  EXPECT_EQ(tweens.Progress(id), 1);
  Run(1);
  EXPECT_DOUBLE_EQ(target->image_alpha, 2.0 / 144);
  Run(11);
  EXPECT_EQ(target->image_alpha, 1);
}

// The bricks' wobble: a back-and-forth whose turn handler counts, and which the brick stops at
// the ninth turn to begin its flight.
TEST_F(TweenTest, ATurnHandlerCanStopItsTweenAndStartAnother) {
  int turns = 0, stoppedOn = 0;
  TweenId flight;
  const TweenId wobble = tweens.Start({.target = target->Self(),
                                       .property = TweenProperty::Angle,
                                       .from = -2,
                                       .to = 2,
                                       .seconds = 0.1,
                                       .mode = TweenMode::BackAndForth});
  tweens.OnTurn(wobble, [&] {
    if (++turns < 9) return;
    tweens.Stop(wobble);
    target->image_angle = 0;
    flight = tweens.Start(Move(2));
  });
  stoppedOn = FrameWhen([&] { return !tweens.Running(wobble); });
  EXPECT_EQ(stoppedOn, 54);
  EXPECT_EQ(turns, 9);
  EXPECT_EQ(target->image_angle, 0);
  // The new tween did not move in the Advance that started it: it takes its full time after.
  EXPECT_EQ(target->x, 5);
  const int landed = FrameWhen([&] { return !tweens.Running(flight); });
  EXPECT_EQ(landed, 120);
  EXPECT_EQ(target->x, 320);
  EXPECT_EQ(turns, 9);
  EXPECT_TRUE(tweens.Exists(wobble));  // stopped, not gone
}

TEST_F(TweenTest, FrozenTargetHoldsItsTweenDelayIncluded) {
  const TweenId moving = tweens.Start(Move(1));
  const TweenId waiting = tweens.Start({.target = other->Self(),
                                        .property = TweenProperty::Alpha,
                                        .from = 0,
                                        .to = 1,
                                        .seconds = 1,
                                        .delay = 1});
  int finishes = 0;
  tweens.OnFinish(moving, [&] { ++finishes; });
  tweens.OnFinish(waiting, [&] { ++finishes; });
  Run(30);
  const double x = target->x;
  world.FreezeAllExcept({});
  Run(500);
  EXPECT_EQ(target->x, x);
  EXPECT_EQ(other->image_alpha, 1);  // still waiting, never written
  EXPECT_EQ(finishes, 0);
  EXPECT_TRUE(tweens.Running(moving));  // standing still is not being paused
  world.UnfreezeAll();
  EXPECT_EQ(FrameWhen([&] { return finishes == 1; }), 30);
  EXPECT_EQ(FrameWhen([&] { return finishes == 2; }), 60);
}

TEST_F(TweenTest, RemovedTargetTakesItsTweensSilently) {
  const TweenId a = tweens.Start(Move(1));
  const TweenId b = tweens.Create(Move(1));
  const TweenId kept =
      tweens.Start({.target = other->Self(), .property = TweenProperty::Alpha, .from = 0, .to = 1});
  bool ran = false;
  tweens.OnFinish(a, [&] { ran = true; });
  tweens.OnFinishUser(a, 1);
  Run(59);
  const Handle gone = target->Self();
  target->Destroy();
  world.Flush();
  // A new entity in the freed slot is not the old target, and must not be moved.
  Target* heir = world.Create<Target>(9, 9);
  ASSERT_EQ(heir->Self().index, gone.index);
  Run(1);
  EXPECT_FALSE(tweens.Exists(a));
  EXPECT_FALSE(tweens.Exists(b));
  EXPECT_TRUE(tweens.Exists(kept));
  EXPECT_EQ(tweens.Count(), 1);
  EXPECT_FALSE(ran);
  EXPECT_EQ(heir->x, 9);
  EXPECT_TRUE(heir->events.empty());
  EXPECT_EQ(other->image_alpha, 1);
}

TEST_F(TweenTest, StaleAndEmptyIdsDoNothing) {
  const TweenId old = tweens.Start(Move(1));
  tweens.Destroy(old);
  const TweenId reused = tweens.Start(Move(0.5));
  ASSERT_EQ(reused.index, old.index);  // the same slot, so only the generation tells them apart
  for (TweenId id : {old, kNoTween, TweenId{77, 1}}) {
    tweens.Restart(id, Move(2));
    tweens.Pause(id);
    tweens.Stop(id);
    EXPECT_EQ(tweens.OnFinish(id, [] { FAIL(); }), 0);
    EXPECT_EQ(tweens.OnTurnUser(id, 2), 0);
    tweens.Destroy(id);
    EXPECT_FALSE(tweens.Exists(id));
    EXPECT_FALSE(tweens.Running(id));
    EXPECT_FALSE(tweens.Paused(id));
    EXPECT_EQ(tweens.Progress(id), 0);
    EXPECT_EQ(tweens.Value(id), TweenValue{});
  }
  EXPECT_EQ(tweens.Count(), 1);
  EXPECT_EQ(FrameWhen([&] { return !tweens.Running(reused); }), 30);
}

TEST_F(TweenTest, HandlersRunAfterTheValueInOrderAndRaiseUserEvents) {
  const TweenId id = tweens.Start(Move(0.1));
  std::vector<double> seen;
  TweenHandlerId dropped = 0;
  tweens.OnFinish(id, [&] {
    seen.push_back(target->x);
    tweens.RemoveHandler(id, dropped);  // one further down the list, in the same round
  });
  tweens.OnFinishUser(id, 4);
  tweens.OnFinishUser(id, 5, other->Self());
  tweens.OnTurnUser(id, 6);  // a single pass has no turn
  tweens.OnFinish(id, [&] { seen.push_back(target->events.size()); });
  dropped = tweens.OnFinishUser(id, 7);
  // Handlers cleared from another tween are all gone.
  const TweenId cleared = tweens.Start({.from = 0, .to = 1, .seconds = 0.1});
  tweens.OnFinishUser(cleared, 8, other->Self());
  tweens.OnTurn(cleared, [] { FAIL(); });
  tweens.ClearHandlers(cleared);
  Run(10);
  EXPECT_EQ(seen, (std::vector<double>{320, 1}));
  EXPECT_EQ(target->events, std::vector<int>{4});
  EXPECT_EQ(other->events, std::vector<int>{5});
}

TEST_F(TweenTest, HandlersMayDestroyTweensDuringAdvance) {
  // `first` and `second` end on the same frame; `first`'s handler destroys itself, destroys
  // `second` before its turn comes in the same Advance, and starts `third` in a freed slot.
  const TweenId first = tweens.Start(Move(0.1));
  const TweenId second = tweens.Start({.target = other->Self(),
                                       .property = TweenProperty::Alpha,
                                       .from = 0,
                                       .to = 0.5,
                                       .seconds = 0.1});
  TweenId third;
  int later = 0, secondRan = 0;
  tweens.OnFinish(first, [&] {
    tweens.Destroy(first);
    tweens.Destroy(second);
    third = tweens.Start(Move(0.1));
  });
  tweens.OnFinish(first, [&] { ++later; });  // its tween is gone: it does not run
  tweens.OnFinish(second, [&] { ++secondRan; });
  Run(6);
  EXPECT_FALSE(tweens.Exists(first));
  EXPECT_FALSE(tweens.Exists(second));
  EXPECT_EQ(later, 0);
  EXPECT_EQ(secondRan, 0);
  EXPECT_DOUBLE_EQ(other->image_alpha, 0.5 * 5 / 6);  // stopped one frame short
  ASSERT_TRUE(tweens.Exists(third));
  EXPECT_EQ(tweens.Progress(third), 0);
  EXPECT_EQ(tweens.Count(), 1);
  EXPECT_EQ(FrameWhen([&] { return !tweens.Running(third); }), 6);
}

// The menu buttons keep one tween each: a slide registers a call for its end, the call first
// removes itself and then slides the button again with the same tween.
TEST_F(TweenTest, RestartReusesTheIdAndKeepsItsHandlers) {
  const TweenId slide = tweens.Start({.target = target->Self(),
                                      .property = TweenProperty::Position,
                                      .from = {5, 5},
                                      .to = {-128, 5},
                                      .seconds = 0.8,
                                      .delay = 0.2,
                                      .ease = Ease::CircIn});
  int ends = 0, pageChanges = 0;
  tweens.OnFinish(slide, [&] { ++ends; });
  TweenHandlerId call = 0;
  call = tweens.OnFinish(slide, [&] {
    tweens.RemoveHandler(slide, call);
    ++pageChanges;
    tweens.Restart(slide, {.target = target->Self(),
                           .property = TweenProperty::Position,
                           .from = {target->x, target->y},
                           .to = {320, 5},
                           .seconds = 0.8,
                           .ease = Ease::CircOut});
  });
  EXPECT_NE(call, 0);
  EXPECT_EQ(FrameWhen([&] { return ends == 1; }), 60);
  EXPECT_EQ(target->x, -128);
  EXPECT_TRUE(tweens.Running(slide));
  EXPECT_EQ(FrameWhen([&] { return ends == 2; }), 48);
  EXPECT_EQ(target->x, 320);
  EXPECT_EQ(pageChanges, 1);
  EXPECT_FALSE(tweens.Running(slide));

  // Restart from outside, mid-flight and while paused, starts the pass over.
  tweens.Restart(slide, Move(1));
  Run(20);
  tweens.Pause(slide);
  tweens.Restart(slide, Move(1));
  EXPECT_TRUE(tweens.Running(slide));
  EXPECT_EQ(FrameWhen([&] { return ends == 3; }), 60);
  EXPECT_EQ(pageChanges, 1);
  EXPECT_EQ(tweens.Count(), 1);
}

TEST_F(TweenTest, CreatedTweenStandsUntilRestarted) {
  TweenSpec spec = Move(1);
  spec.from = {1, 2};
  const TweenId id = tweens.Create(spec);
  EXPECT_TRUE(tweens.Exists(id));
  EXPECT_FALSE(tweens.Running(id));
  Run(100);
  EXPECT_EQ(target->x, 5);
  EXPECT_EQ(tweens.Value(id), TweenValue(1, 2));
  tweens.Restart(id, Move(1));
  EXPECT_EQ(FrameWhen([&] { return target->x == 320; }), 60);
}

TEST_F(TweenTest, PauseHoldsAndStopEndsWithoutFinishing) {
  const TweenId id = tweens.Start(Move(1));
  int finishes = 0;
  tweens.OnFinish(id, [&] { ++finishes; });
  Run(10);
  tweens.Pause(id);
  EXPECT_TRUE(tweens.Paused(id));
  EXPECT_FALSE(tweens.Running(id));
  const double x = target->x;
  Run(100);
  EXPECT_EQ(target->x, x);
  tweens.Resume(id);
  EXPECT_EQ(FrameWhen([&] { return finishes == 1; }), 50);

  tweens.Restart(id, Move(1));
  Run(30);
  tweens.Stop(id);
  Run(100);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(tweens.Exists(id));
  EXPECT_DOUBLE_EQ(tweens.Progress(id), 0.5);
  EXPECT_DOUBLE_EQ(tweens.Value(id).x, 160);
  tweens.Resume(id);  // only a paused tween resumes
  Run(100);
  EXPECT_EQ(finishes, 1);
}

TEST_F(TweenTest, DestroyForTakesOnlyThatEntitysTweens) {
  const TweenId a = tweens.Start(Move(1));
  const TweenId b = tweens.Start({.target = target->Self(),
                                  .property = TweenProperty::Angle,
                                  .from = 0,
                                  .to = 360,
                                  .mode = TweenMode::Loop});
  const TweenId c = tweens.Start({.target = other->Self(), .property = TweenProperty::Angle});
  const TweenId loose = tweens.Start({.from = 0, .to = 1});
  tweens.DestroyFor(kNoHandle);  // the free tween has no entity to be taken with
  tweens.DestroyFor(target->Self());
  EXPECT_FALSE(tweens.Exists(a));
  EXPECT_FALSE(tweens.Exists(b));
  EXPECT_TRUE(tweens.Exists(c));
  EXPECT_TRUE(tweens.Exists(loose));
  EXPECT_EQ(tweens.Count(), 2);
}

}  // namespace
}  // namespace nubo
