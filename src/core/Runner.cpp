/*
 * Runs the program from command line to exit code. Options, input script, platform, recorder and
 * trace are set up in turn, each able to end the run early, and only then is the Game built. The
 * loop gathers a frame's events from the window, the script and the autoplayer, then updates,
 * draws and times the game. A restart replaces the Game and the autoplayer while the frame count
 * and timings run on, and a JSON report can be written at the end.
 */
#include "core/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Game.h"
#include "frontend/Autoplayer.h"
#include "platform/InputScript.h"
#include "platform/Platform.h"

namespace nubo {
namespace {

struct Figures {
  double median = 0, p99 = 0, max = 0;
};

// Sorts its own copy, so the caller's samples keep their order. With 150 samples the median is
// v[75], the upper of the middle two, and p99 is v[148]. No samples, as after a run of zero
// frames, gives all zeros.
Figures Summarise(std::vector<double> v) {
  Figures f;
  if (v.empty()) return f;
  std::sort(v.begin(), v.end());
  f.median = v[v.size() / 2];
  f.p99 = v[std::min(v.size() - 1, static_cast<std::size_t>(v.size() * 0.99))];
  f.max = v.back();
  return f;
}

// Reads the resident set size from Linux's /proc. stol skips the padding after the label and stops
// before the unit; without that file or that line the result is 0.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
std::string FiguresJson(const Figures& f) {
  return "{\"median\":" + JsonNumber(std::round(f.median * 10) / 10) +
         ",\"p99\":" + JsonNumber(std::round(f.p99 * 10) / 10) +
         ",\"max\":" + JsonNumber(std::round(f.max * 10) / 10) + "}";
}

// The frame count, timings and peakEntities cover the whole run, but the score and play counters
// are read from the Game alive at the end, so after a restart they describe only that one.
bool WriteReport(const std::string& path, const Game& game, long frames,
                 const std::vector<double>& update, const std::vector<double>& draw,
                 int peakEntities) {
  std::string out = "{\"frames\":" + std::to_string(frames) + ",\"scene\":";
  AppendJsonString(out, SceneName(game.Scene()));
  out += ",\"update_us\":" + FiguresJson(Summarise(update));
  out += ",\"draw_us\":" + FiguresJson(Summarise(draw));
  out += ",\"peak_entities\":" + std::to_string(peakEntities);
  out += ",\"peak_particles\":" + std::to_string(game.PeakParticles());
  out += ",\"rss_kb\":" + std::to_string(ResidentKb());
  const Game::PlayStats& st = game.stats;
  const Globals& g = game.g;
  out += ",\"score\":" + std::to_string(g.g_Score);
  // The current score competes too, so a game still under way can hold the best.
  out += ",\"best_score\":" + std::to_string(std::max(st.best_score, g.g_Score));
  out += ",\"lines\":" + std::to_string(g.g_LineCounter);
  out += ",\"max_lines\":" + std::to_string(std::max(st.max_lines, g.g_LineCounter));
  out += ",\"games\":" + std::to_string(st.games);
  out += ",\"games_over\":" + std::to_string(st.games_over);
  out += ",\"lives_lost\":" + std::to_string(st.lives_lost);
  out += ",\"bricks_destroyed\":" + std::to_string(st.bricks_destroyed);
  out += ",\"top_ball_speed\":" + JsonNumber(st.top_ball_speed);
  // Writes one map as a JSON object. std::map iterates in key order, so equal counts give equal
  // text, and an empty map gives {}.
  auto counts = [&](const char* key, const std::map<std::string, long>& m) {
    out += ",\"";
    out += key;
    out += "\":{";
    bool first = true;
    for (const auto& [kind, n] : m) {
      if (!first) out += ',';
      first = false;
      AppendJsonString(out, kind);
      out += ':' + std::to_string(n);
    }
    out += '}';
  };
  counts("bonuses_dropped", st.bonuses_dropped);
  counts("bonuses_collected", st.bonuses_collected);
  out += ",\"robots_killed\":" + std::to_string(st.robots_killed);
  out += ",\"boss_waves\":" + std::to_string(st.boss_waves);
  out += ",\"boss_waves_won\":" + std::to_string(st.boss_waves_won);
  out += ",\"ufos\":" + std::to_string(st.ufos);
  out += ",\"ufos_killed\":" + std::to_string(st.ufos_killed);
  out += ",\"peak_bricks\":" + std::to_string(st.peak_bricks);
  out += "}\n";
  std::ofstream file(path, std::ios::binary);
  file << out;
  return static_cast<bool>(file);
}

}  // namespace

// Returns 0 on success or help, 2 for a bad command line or input script, and 1 when the platform,
// the layouts or the recording, trace or report file fail. A failed screenshot is only reported
// and leaves the code alone.
int RunProgram(int argc, const char* const* argv) {
  Options opt;
  std::string error;
  if (!ParseCommandLine(argc, argv, opt, error)) {
    std::fprintf(stderr, "nubo: %s\n%s", error.c_str(), Usage());
    return 2;
  }
  if (opt.help) {
    std::fputs(Usage(), stdout);
    return 0;
  }

  InputScript script;
  if (!opt.input.empty() && !script.Load(opt.input, error)) {
    std::fprintf(stderr, "nubo: %s\n", error.c_str());
    return 2;
  }

  Platform platform;
  PlatformConfig pc;
  pc.window = !opt.headless;
  pc.draw = !opt.noDraw;
  pc.audio = !opt.mute && !opt.headless;
  pc.fullscreen = opt.fullscreen;
  if (!opt.assets.empty()) pc.assetDir = opt.assets;
  if (!platform.Open(pc, error)) {
    std::fprintf(stderr, "nubo: %s\n", error.c_str());
    return 1;
  }

  // These settings must come before the Game, whose start-up reads the OS, language and config
  // from the system.
  System& sys = platform.system;
  // The option wins over the script's seed, and the clock serves only when neither gives one. The
  // recorder is opened with the same seed, so a recording carries the random state it began from.
  const std::uint64_t seed = opt.seed ? *opt.seed : script.seed ? *script.seed : sys.ClockSeed();
  sys.Rng().Seed(seed);
  if (!opt.os.empty()) {
    OsKind k;
    OsFromName(opt.os, k);
    sys.SetOs(k);
  }
  if (!opt.lang.empty()) sys.SetLanguage(opt.lang);
  sys.SetConfig(opt.config.empty() ? NUBO_BUILD_CONFIG : opt.config);
  if (!opt.date.empty()) {
    double dt;
    ParseDate(opt.date, dt);
    sys.SetNow(dt);
  }
  if (!opt.saveDir.empty()) sys.SetStorageDir(opt.saveDir);
  if (!sys.StorageDir().empty()) {
    std::error_code ec;
    std::filesystem::create_directories(sys.StorageDir(), ec);
  }

  InputRecorder recorder;
  if (!opt.record.empty() && !recorder.Open(opt.record, seed, error)) {
    std::fprintf(stderr, "nubo: %s\n", error.c_str());
    return 1;
  }

  // Declared before the Game, which holds a pointer to it, so that it is destroyed after the Game.
  Trace trace;
  if (!opt.trace.empty() && !trace.Open(opt.trace)) {
    std::fprintf(stderr, "nubo: %s: cannot write the trace\n", opt.trace.c_str());
    return 1;
  }
  auto game = std::make_unique<Game>(platform);
  if (!game->CheckLayouts(error)) {
    std::fprintf(stderr, "nubo: %s\n", error.c_str());
    return 1;
  }
  game->trace = &trace;
  game->firstScene = opt.scene.empty() ? -1 : SceneFromName(opt.scene);
  game->controlOverride = opt.control;
  game->Start(SCENE_Init);

  ScriptPlayer player(script);
  Autoplayer autoplayer;
  std::vector<double> updateUs, drawUs;
  updateUs.reserve(opt.frames > 0 ? opt.frames : 4096);
  drawUs.reserve(updateUs.capacity());
  int peakEntities = game->world.Peak();
  std::vector<InputEvent> events;
  const double step = 1.0 / kSceneFrameRate;
  double next = Platform::Seconds();
  long frame = 0;
  bool running = true;

  // A negative frame limit means no limit; zero runs no frame at all.
  while (running && (opt.frames < 0 || frame < opt.frames)) {
    if (platform.Windowed()) {
      const double now = Platform::Seconds();
      if (now < next) {
        // Sleep rather than spin: an idle menu must not burn a core.
        Platform::SleepMs(std::max(1, static_cast<int>((next - now) * 1000)));
        continue;
      }
      // After a stall, catch up a few steps at most, then carry on from now.
      if (now - next > 4 * step) next = now;
      // Adding a step instead of restarting from now keeps the average rate steady. A lag of 50 ms
      // is under the limit of four steps (66.7 ms), so frames run back to back until next passes
      // now; a lag of 100 ms is dropped.
      next += step;
    }
    events.clear();
    // When polling returns false, the loop ends only after this frame has run in full.
    if (platform.Windowed() && !platform.PollEvents(events)) running = false;
    for (const ScriptedEvent& e : player.EventsFor(frame)) events.push_back(e.event);
    if (opt.autoplay) autoplayer.Plan(*game, events);
    // Recording comes last, so it also holds what the script and the autoplayer put in.
    if (recorder.IsOpen())
      for (const InputEvent& e : events) recorder.Record(frame, e);

    // Headless, with pictures to take and nothing else to see, only the frames just before a
    // picture are drawn: drawing never changes the game, and the software renderer is slow.
    if (!platform.Windowed() && !opt.noDraw && !opt.screenshots.empty()) {
      bool near = false;
      // A picture at frame 100 turns drawing on for frames 97 to 100.
      for (const Screenshot& s : opt.screenshots) near |= frame <= s.frame && frame + 3 >= s.frame;
      platform.graphics.SetSkipDrawing(!near);
    }
    const double t0 = Platform::Seconds();
    game->Update(events);
    const double t1 = Platform::Seconds();
    game->Draw();
    const double t2 = Platform::Seconds();
    for (const Screenshot& s : opt.screenshots)
      if (s.frame == frame && !platform.graphics.SaveScreenshot(s.path))
        std::fprintf(stderr, "nubo: %s: cannot save the screenshot\n", s.path.c_str());
    platform.graphics.EndFrame();
    game->EndFrame();
    updateUs.push_back((t1 - t0) * 1e6);
    drawUs.push_back((t2 - t1) * 1e6);
    peakEntities = std::max(peakEntities, game->world.Peak());
    // Counted before the restart check, so a new Game continues with the number of the next frame.
    ++frame;

    if (sys.EndRequested()) running = false;
    if (sys.RestartRequested()) {
      // A restart is a whole new game on the same platform, from the start-up scene.
      sys.ClearRestart();
      platform.audio.StopAll();
      // The old Game goes before the new one is built; assigning straight over it would have both
      // alive on one platform for a while.
      game.reset();
      game = std::make_unique<Game>(platform);
      game->trace = &trace;
      game->ContinueFrameCount(frame);
      game->firstScene = opt.scene.empty() ? -1 : SceneFromName(opt.scene);
      game->controlOverride = opt.control;
      // The script player is not renewed, since its events go by the frame count, which runs on.
      autoplayer = Autoplayer();
      game->Start(SCENE_Init);
    }
  }

  if (!opt.report.empty() &&
      !WriteReport(opt.report, *game, frame, updateUs, drawUs, peakEntities)) {
    std::fprintf(stderr, "nubo: %s: cannot write the report\n", opt.report.c_str());
    return 1;
  }
  return 0;
}

}  // namespace nubo
