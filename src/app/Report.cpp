#include "app/Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace nubo {
namespace {

struct Figures {
  double median = 0, p99 = 0, max = 0;
};

Figures Summarise(std::vector<double> v) {
  Figures f;
  if (v.empty()) return f;
  std::sort(v.begin(), v.end());
  f.median = v[v.size() / 2];
  f.p99 = v[std::min(v.size() - 1, static_cast<std::size_t>(v.size() * 0.99))];
  f.max = v.back();
  return f;
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

std::string FiguresJson(const Figures& f) {
  return "{\"median\":" + JsonNumber(std::round(f.median * 10) / 10) +
         ",\"p99\":" + JsonNumber(std::round(f.p99 * 10) / 10) +
         ",\"max\":" + JsonNumber(std::round(f.max * 10) / 10) + "}";
}

}  // namespace

bool WriteReport(const std::string& path, const Game& game, const RunFigures& run,
                 const PlayStats& st) {
  std::string out = "{\"frames\":" + std::to_string(run.frames) + ",\"scene\":";
  AppendJsonString(out, SceneName(game.Scene()));
  out += ",\"update_us\":" + FiguresJson(Summarise(run.updateUs));
  out += ",\"draw_us\":" + FiguresJson(Summarise(run.drawUs));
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

}  // namespace nubo
