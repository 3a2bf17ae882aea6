// Reading the save file as start-up and every save read it, at sizes from a few kilobytes up to
// the most a save file may hold, in the shapes that cost a reader most: many short keys in one
// section, and many sections of one key. The time per byte should stay flat as the file grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/IniFile.h"

namespace nubo {
namespace {

namespace fs = std::filesystem;

enum Shape { kShortKeys, kSections };

std::string SaveText(Shape shape, std::size_t bytes) {
  std::string text = "[check]\ninit=1\n[hscore]\n";
  for (long n = 0; text.size() < bytes; ++n) {
    const std::string line = shape == kShortKeys
                                 ? std::string("k").append(std::to_string(n)).append("=1\n")
                                 : std::string("[s").append(std::to_string(n)).append("]\nk=1\n");
    if (text.size() + line.size() > bytes) break;
    text += line;
  }
  return text;
}

void ReadSave(benchmark::State& state, Shape shape) {
  const std::string text = SaveText(shape, static_cast<std::size_t>(state.range(0)));
  const fs::path path = fs::temp_directory_path() / "nubo_bench_NuboSave.ini";
  std::ofstream(path, std::ios::binary) << text;
  for (auto _ : state) {
    IniFile ini;
    benchmark::DoNotOptimize(ini.Open(path.string()));
    benchmark::DoNotOptimize(ini.KeyExists("check", "init"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  std::error_code ec;
  fs::remove(path, ec);
}

void BM_SaveFileReadShortKeys(benchmark::State& state) {
  ReadSave(state, kShortKeys);
}
void BM_SaveFileReadSections(benchmark::State& state) {
  ReadSave(state, kSections);
}
BENCHMARK(BM_SaveFileReadShortKeys)
    ->RangeMultiplier(4)
    ->Range(10 << 10, IniFile::kMaxFileBytes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFileReadSections)
    ->RangeMultiplier(4)
    ->Range(10 << 10, IniFile::kMaxFileBytes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubo
