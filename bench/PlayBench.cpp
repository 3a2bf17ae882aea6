// Frames of the endless game on the canvas as play brings them, one after another: each is
// compared with the one shown before and drawn only where it differs. The autoplayer plays the
// game from its start for twenty seconds without drawing, so that the scene has settled, a ball
// is in flight and the wall stands; then each step updates a frame untimed and times its
// drawing and showing. "pixels" is the share of the field drawn again, on average, out of
// 640 x 960.
#include <benchmark/benchmark.h>

#include "PlayedGame.h"
#include "core/Globals.h"
#include "effects/BGFogEffect.h"
#include "gameplay/Bonus.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerSafe.h"

namespace nubo {
namespace {

constexpr long kSettle = 1200;
constexpr int kFrames = 600;

// The first frame drawn after the frames played without drawing is drawn whole, having
// nothing to be compared with: it is not one of those measured.
void ShowOnce(PlayedGame& played) {
  for (int i = 0; i < 2; ++i) played.Frame();
}

// Counts the pixels each timed frame drew, and the frames the game spent out of play (a ball
// lost, a life going), whose frames are of something else.
struct Pixels {
  double sum = 0;
  long away = 0;
  void Add(const PlayedGame& played) {
    sum += static_cast<double>(played.platform.graphics.PixelsRedrawn());
    if (played.game->g.g_GameState != STATE_PLAY) ++away;
  }
  void Report(benchmark::State& state) const {
    state.counters["pixels"] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
    state.counters["out_of_play"] = static_cast<double>(away);
  }
};

// With the clock stopped on entry: the frame drawn and shown under the clock, then ended and
// counted with it stopped; the clock runs again on return.
void TimedShow(benchmark::State& state, PlayedGame& played, Pixels& pixels) {
  state.ResumeTiming();
  played.Show();
  state.PauseTiming();
  played.End();
  pixels.Add(played);
  state.ResumeTiming();
}

// Each frame updated untimed, then drawn and shown under the clock.
void TimeShownFrames(benchmark::State& state, PlayedGame& played) {
  Pixels pixels;
  for (auto _ : state) {
    state.PauseTiming();
    played.Update();
    TimedShow(state, played, pixels);
  }
  pixels.Report(state);
}

// Ordinary play: the ball flying, the bat following it, now and then a brick breaking or a
// line coming in.
void BM_PlayFrameDrawn(benchmark::State& state) {
  PlayedGame played(kSettle, 7);
  ShowOnce(played);
  TimeShownFrames(state, played);
}
BENCHMARK(BM_PlayFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// A frame in which a new line comes in: the wall, the backdrop and the side walls move down.
// The wall moves every second frame of a line's scroll; the frames between are drawn and shown
// untimed, so that each timed one is compared with the frame just before it, and the next
// line is called in as soon as one has arrived.
void TimeScrollFrames(benchmark::State& state, PlayedGame& played) {
  ShowOnce(played);
  Globals& g = played.game->g;
  Pixels pixels;
  long waited = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (;;) {
      if (g.g_LevelScrollYesNo == 0) g.g_LevelScrollTime = 0;
      const int before = g.g_LevelScrollPixel;
      const bool scrolling = g.g_LevelScrollYesNo == 1;
      played.Update();
      if (scrolling && g.g_LevelScrollPixel != before) break;
      played.Show();
      played.End();
      ++waited;
    }
    TimedShow(state, played, pixels);
  }
  pixels.Report(state);
  state.counters["lines"] = g.g_LineCounter;
  state.counters["between"] =
      benchmark::Counter(static_cast<double>(waited), benchmark::Counter::kAvgIterations);
}

void BM_ScrollFrameDrawn(benchmark::State& state) {
  PlayedGame played(kSettle, 7);
  TimeScrollFrames(state, played);
}
BENCHMARK(BM_ScrollFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// Ordinary play and a line scrolling in as above, each frame also shown in a window of SDL's
// offscreen driver: of the field's own size, where the canvas is the window's surface, and of
// the size of a 1920 x 1080 and of a 3840 x 2160 screen, as full screen has it there, where the
// field is stretched to the window's height (720 x 1080, 1440 x 2160) only where it changed, or
// whole as a line scrolls in.
void BM_PlayFrameShownInWindow(benchmark::State& state) {
  PlayedGame played(kSettle, 7, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ShowOnce(played);
  TimeShownFrames(state, played);
}
BENCHMARK(BM_PlayFrameShownInWindow)
    ->Args({640, 960})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

void BM_ScrollFrameShownInWindow(benchmark::State& state) {
  PlayedGame played(kSettle, 7, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TimeScrollFrames(state, played);
}
BENCHMARK(BM_ScrollFrameShownInWindow)
    ->Args({640, 960})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

// The frames of ordinary play above with a bank of fog over the lower field, halfway into its
// fade in when the timing starts and set to drift across the middle, so that it lies over most
// of the field all the while: it moves half a pixel and thickens a thousandth each frame.
void BM_FogFrameDrawn(benchmark::State& state) {
  PlayedGame played(kSettle, 7);
  auto* fog = played.game->world.Create<BGFogEffect>(0, 0);
  fog->change_intensity = 1;
  fog->image_alpha = 0.5;
  fog->x = played.game->g.g_GameWidth / 2 - fog->in_out * 150.0;
  ShowOnce(played);
  TimeShownFrames(state, played);
  state.counters["fog_alpha"] = fog->image_alpha;
}
BENCHMARK(BM_FogFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// Ordinary play over the safe floor: the bolt along the bottom takes a new shape every frame,
// each of its points over a glow, so its whole band is drawn again each time.
void BM_SafeFloorFrameDrawn(benchmark::State& state) {
  PlayedGame played(kSettle, 7);
  played.game->g.g_BonusBallSafeTimer = 1 << 30;
  GameCreatePlayerSafe(*played.game);
  ShowOnce(played);
  TimeShownFrames(state, played);
}
BENCHMARK(BM_SafeFloorFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// Ordinary play with the bat firing: streams of bullets climb the field, eight pixels a frame,
// and burst on the bricks.
void BM_FireFrameDrawn(benchmark::State& state) {
  PlayedGame played(kSettle, 7);
  Game& game = *played.game;
  if (const Player* bat = game.world.Find<Player>())
    game.world.Create<Bonus>(bat->x, bat->y, BonusFire);
  for (int f = 0; f < 120 && game.g.g_BonusFireTimer == 0; ++f) played.Frame();
  game.g.g_BonusFireTimer = 1 << 30;
  ShowOnce(played);
  TimeShownFrames(state, played);
}
BENCHMARK(BM_FireFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace
}  // namespace nubo
