// Hot paths of the runtime: a frame of many entities, overlap questions against a wall of
// boxes, and a large particle load advanced and drawn on the headless canvas.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchPlatform.h"
#include "core/Game.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

Platform& SharedPlatform(bool draw) {
  static Platform* platforms[2] = {};
  Platform*& p = platforms[draw];
  if (!p) {
    p = new Platform;
    OpenBenchPlatform(*p, draw);
  }
  return *p;
}

class EmptyScenes : public SceneSetup {
 public:
  void Enter(Game&, int) override {}
};

class Mover : public Kind<Mover> {
 public:
  static constexpr const char* kKindName = "Mover";
  double dx = 1.5, dy = -0.75;
  void Step() override {
    x += dx;
    y += dy;
    if (x < 0 || x > 640) dx = -dx;
    if (y < 0 || y > 960) dy = -dy;
    if (--countdown <= 0) countdown = 30;
  }
  void Timer(int) override { timer[0] = 20; }
  int countdown = 30;
};

class Wall : public Kind<Wall> {
 public:
  static constexpr const char* kKindName = "Wall";
};

void BM_FrameOf500Entities(benchmark::State& state) {
  Platform& p = SharedPlatform(false);
  Game game(p, std::make_unique<EmptyScenes>());
  game.Start(SCENE_Logo);
  const SpriteId sprite = p.graphics.SpriteCount() > 0 ? 0 : kNoSprite;
  for (int i = 0; i < 500; ++i) {
    Mover* m = game.world.Create<Mover>(i % 640, (i * 7) % 960);
    m->sprite_index = sprite;
    m->depth = i % 10;
    m->timer[0] = 1 + i % 20;
  }
  for (auto _ : state) game.RunFrame();
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameOf500Entities);

void BM_OverlapAgainst200Boxes(benchmark::State& state) {
  Platform& p = SharedPlatform(false);
  Game game(p, std::make_unique<EmptyScenes>());
  game.Start(SCENE_Logo);
  const SpriteId sprite = p.graphics.SpriteCount() > 0 ? 0 : kNoSprite;
  for (int i = 0; i < 200; ++i) {
    Wall* w = game.world.Create<Wall>(64 + 64 * (i % 9), 32 * (i / 9));
    w->sprite_index = sprite;
  }
  Mover* probe = game.world.Create<Mover>(320, 800);
  probe->sprite_index = sprite;
  int hits = 0;
  double t = 0;
  for (auto _ : state) {
    t += 0.37;
    hits += game.world.PlaceMeeting<Wall>(*probe, 320 + 300 * std::sin(t),
                                          400 + 400 * std::cos(t)) != nullptr;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_OverlapAgainst200Boxes);

// A large particle load, advanced only (the software renderer dominates the drawn case).
void BM_5000ParticlesAdvanced(benchmark::State& state) {
  Random rng(7);
  ParticleWorld particles(rng);
  ParticleType t;
  t.life = {1000000, 1000000};
  t.speed = {0.5, 2, 0, 0.1};
  t.direction = {0, 360, 1, 0};
  t.colour = {kWhite, Colour{255, 216, 0}, Colour{251, 71, 0}};
  t.alpha = {1, 0.7, 0};
  const auto type = particles.CreateType(t);
  const auto system = particles.CreateSystem(0);
  particles.Create(system, type, 320, 480, 5000);
  for (auto _ : state) particles.Update();
  state.SetItemsProcessed(state.iterations() * particles.TotalParticles());
}
BENCHMARK(BM_5000ParticlesAdvanced);

// 5,000 sparks of 13 to 32 pixels flying out from the middle of the field.
ParticleSystemId Sparks(const Platform& p, ParticleWorld& particles) {
  ParticleType t;
  t.shape = p.graphics.FindSprite("spr_pt_spark");
  t.life = {1000000, 1000000};
  t.speed = {0.5, 2, 0, 0.1};
  t.direction = {0, 360, 1, 0};
  t.colour = {kWhite, Colour{255, 216, 0}, Colour{251, 71, 0}};
  t.alpha = {1, 0.7, 0};
  t.size = {0.2, 0.5, 0, 0};
  const auto type = particles.CreateType(t);
  const auto system = particles.CreateSystem(0);
  particles.SetOrigin(system, 320, 480);
  particles.Create(system, type, 0, 0, 5000);
  return system;
}

// Each frame is drawn whole on the canvas and shown, as the sparks spread over most of the
// field: the figure is the sparks' cost, not that of whatever part of the field changed.
void BM_5000ParticlesAdvancedAndDrawn(benchmark::State& state) {
  Platform& p = SharedPlatform(true);
  Random rng(7);
  ParticleWorld particles(rng);
  const auto system = Sparks(p, particles);
  for (auto _ : state) {
    state.PauseTiming();
    p.graphics.RedrawWhole();
    state.ResumeTiming();
    particles.Update();
    p.graphics.BeginFrame();
    particles.Draw(p.graphics, system);
    p.graphics.EndFrame();
  }
  state.SetItemsProcessed(state.iterations() * particles.TotalParticles());
}
BENCHMARK(BM_5000ParticlesAdvancedAndDrawn)->Unit(benchmark::kMillisecond);

// The same sparks drawn without their advance: what drawing a particle costs. Unmoved, they
// would leave nothing to draw again; each frame is drawn whole.
void BM_5000ParticlesDrawn(benchmark::State& state) {
  Platform& p = SharedPlatform(true);
  Random rng(7);
  ParticleWorld particles(rng);
  const auto system = Sparks(p, particles);
  for (int i = 0; i < 60; ++i) particles.Update();
  for (auto _ : state) {
    state.PauseTiming();
    p.graphics.RedrawWhole();
    state.ResumeTiming();
    p.graphics.BeginFrame();
    particles.Draw(p.graphics, system);
    p.graphics.EndFrame();
  }
  state.SetItemsProcessed(state.iterations() * particles.TotalParticles());
}
BENCHMARK(BM_5000ParticlesDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubo

BENCHMARK_MAIN();
