#include "app/Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace nubo {
namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

std::string FiguresJson(const FrameTimes& t) {
  auto tenth = [](double v) { return JsonNumber(std::round(v * 10) / 10); };
  return "{\"median\":" + tenth(t.Quantile(0.5)) + ",\"p99\":" + tenth(t.Quantile(0.99)) +
         ",\"max\":" + tenth(t.Max()) + "}";
}

// Counts, kept within a percent as the times are, shown as whole numbers.
std::string WholeFiguresJson(const FrameTimes& t) {
  auto whole = [](double v) { return std::to_string(std::lround(v < 1 ? 0 : v)); };
  return "{\"median\":" + whole(t.Quantile(0.5)) + ",\"p99\":" + whole(t.Quantile(0.99)) +
         ",\"max\":" + whole(t.Max()) + "}";
}

}  // namespace

bool WriteReport(const std::string& path, const Game& game, const RunFigures& run,
                 const PlayStats& st) {
  std::string out = "{\"frames\":" + std::to_string(run.frames) + ",\"scene\":";
  AppendJsonString(out, SceneName(game.Scene()));
  out += ",\"update_us\":" + FiguresJson(run.updateUs);
  // Drawing is timed only in the frames that drew: a headless run with pictures to take draws
  // the few frames before each, and a run with --no-draw draws none.
  out += ",\"draw_us\":" + FiguresJson(run.drawUs);
  out += ",\"drawn_frames\":" + std::to_string(run.drawnFrames);
  // The canvas draws again only the pixels that may have changed; an SDL renderer draws all.
  out += ",\"redrawn_pixels\":" + WholeFiguresJson(run.redrawnPixels);
  // What an SDL renderer sends per frame; all 0 on the processor's canvas, which has no draws.
  out += ",\"draw_batches\":" + FiguresJson(run.drawBatches);
  char first[32];
  std::snprintf(first, sizeof first, "%.1f", run.firstFrameMs);
  out += ",\"first_frame_ms\":";
  out += first;
  out += ",\"drawing\":";
  AppendJsonString(out, run.drawing);
  out += ",\"renderer\":";
  AppendJsonString(out, run.renderer);
  out += ",\"renderer_why\":";
  AppendJsonString(out, run.rendererWhy);
  out += ",\"peak_entities\":" + std::to_string(run.peakEntities);
  out += ",\"peak_particles\":" + std::to_string(game.PeakParticles());
  out += ",\"rss_kb\":" + std::to_string(ResidentKb());
  const Globals& g = game.g;
  out += ",\"score\":" + std::to_string(g.g_Score);
  out += ",\"best_score\":" + std::to_string(std::max(st.best_score, g.g_Score));
  out += ",\"lines\":" + std::to_string(g.g_LineCounter);
  out += ",\"max_lines\":" + std::to_string(std::max(st.max_lines, g.g_LineCounter));
  out += ",\"games\":" + std::to_string(st.games);
  out += ",\"games_over\":" + std::to_string(st.games_over);
  out += ",\"lives_lost\":" + std::to_string(st.lives_lost);
  out += ",\"bricks_destroyed\":" + std::to_string(st.bricks_destroyed);
  out += ",\"top_ball_speed\":" + JsonNumber(st.top_ball_speed);
  auto counts = [&](const char* key, const std::map<std::string, long>& m) {
    out += ",\"";
    out += key;
    out += "\":{";
    bool lead = true;
    for (const auto& [kind, n] : m) {
      if (!lead) out += ',';
      lead = false;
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
  out += ",\"robots_shot\":" + std::to_string(st.robots_shot);
  out += ",\"longest_stall_frames\":" + std::to_string(st.longest_stall_frames);
  out += ",\"peak_bricks\":" + std::to_string(st.peak_bricks);
  out += "}\n";
  std::ofstream file(path, std::ios::binary);
  file << out;
  // Most of the report sits in the buffer until the file closes: only then is a full disk seen.
  file.close();
  return !file.fail();
}

}  // namespace nubo
