// The program's own runs with its drawing check on (--check-drawing): headless, every frame drawn
// on the processor's canvas only where it differs from the last and, checking, drawn whole as
// well and compared pixel for pixel; the run ends with exit status 1 at the first pixel that
// differs. Autoplayed in both control types: from a plain start through every scene (the logo,
// the language screen of the Steam build, the menu, its pages, the game, game over, a name typed
// into the table, the menu again) and, in the game scene, a pause entered and left. The boss
// wave, the UFO and the fog, minutes into a game, are checked in-process:
// tests/opponents/OpponentsDrawingTest.cpp and tests/effects/FogDrawingTest.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "platform/HeadlessPlatform.h"

namespace nubo {
namespace {

using test::Outcome;
using test::Slurp;

constexpr long kFieldPixels = 640 * 960;

struct CheckedRun {
  Outcome outcome;
  std::string trace, report;
};

CheckedRun RunChecked(const test::TempDir& dir, const std::string& args) {
  CheckedRun r;
  r.outcome = test::RunNubo("--headless --check-drawing --autoplay --date 2026-06-15 --save-dir " +
                            dir.File("save") + " --trace " + dir.File("trace.jsonl") +
                            " --report " + dir.File("report.json") + " " + args);
  r.trace = Slurp(dir.File("trace.jsonl"));
  r.report = Slurp(dir.File("report.json"));
  return r;
}

// The scenes the trace shows entered, in order.
std::vector<std::string> ScenesEntered(const std::string& trace) {
  std::vector<std::string> scenes;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"event\":\"scene_enter\"") == std::string::npos) continue;
    const auto at = line.find("\"scene\":\"");
    if (at == std::string::npos) continue;
    const auto from = at + 9;
    scenes.push_back(line.substr(from, line.find('"', from) - from));
  }
  return scenes;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

// A figure of the report: {"median":N,...} under `name`; -1 when it is not there.
long Median(const std::string& report, const std::string& name) {
  const std::string key = "\"" + name + "\":{\"median\":";
  const auto at = report.find(key);
  return at == std::string::npos ? -1 : std::atol(report.c_str() + at + key.size());
}

// Every frame drawn and the run ended well: no pixel drawn where the frame changed differed
// from the frame drawn whole. Most frames were drawn in part, so the check compared them.
void ExpectNoFault(const CheckedRun& r, long frames) {
  ASSERT_EQ(r.outcome.output.find("the drawing check failed"), std::string::npos)
      << r.outcome.output;
  ASSERT_EQ(r.outcome.code, 0) << r.outcome.output;
  EXPECT_NE(r.report.find("\"drawn_frames\":" + std::to_string(frames) + ","), std::string::npos)
      << r.report;
  const long median = Median(r.report, "redrawn_pixels");
  EXPECT_GE(median, 0) << r.report;
  EXPECT_LT(median, kFieldPixels / 2) << "most frames drawn only in part";
}

// Seed 30 (with the Steam build's start, which adds the language screen) ends its first demo
// game some two minutes into play in either control type: the table comes at frame 9022 in
// button control and 8846 in slide control, and the menu again 277 frames later.
void PlainStartThroughEveryScene(const char* control) {
  test::TempDir dir;
  constexpr long kFrames = 9500;
  const CheckedRun r = RunChecked(dir, std::string("--config Steam --seed 30 --frames ") +
                                           std::to_string(kFrames) + " --control " + control);
  ASSERT_NO_FATAL_FAILURE(ExpectNoFault(r, kFrames));
  const std::vector<std::string> scenes = ScenesEntered(r.trace);
  const std::string seen = Joined(scenes);
  EXPECT_EQ(seen.rfind("Init Logo Flags MainMenu Info MainMenu Credits MainMenu PreGame "
                       "EndlessGame GameOver HighScore MainMenu",
                       0),
            0u)
      << seen;
  EXPECT_NE(r.trace.find("\"event\":\"name_entered\""), std::string::npos) << "a name typed";
}

TEST(DrawingCheckTest, APlainStartThroughEverySceneInButtonControl) {
  PlainStartThroughEveryScene("buttons");
}

TEST(DrawingCheckTest, APlainStartThroughEverySceneInSlideControl) {
  PlainStartThroughEveryScene("slide");
}

// The window loses the keyboard in play: the game pauses, takes its picture of the field for the
// pause screen, and the autoplayer resumes a second later; twice.
TEST(DrawingCheckTest, APauseEnteredAndLeftInEitherControl) {
  for (const char* control : {"buttons", "slide"}) {
    SCOPED_TRACE(control);
    test::TempDir dir;
    dir.Write("pause.txt", "400 focus_lost\n401 focus_gained\n900 focus_lost\n901 focus_gained\n");
    constexpr long kFrames = 1200;
    const CheckedRun r = RunChecked(dir, std::string("--scene EndlessGame --seed 30 --frames ") +
                                             std::to_string(kFrames) + " --control " + control +
                                             " --input " + dir.File("pause.txt"));
    ASSERT_NO_FATAL_FAILURE(ExpectNoFault(r, kFrames));
    // Pausing (23), paused (13) and back: twice.
    int paused = 0, resumed = 0;
    for (std::size_t at = 0; (at = r.trace.find("\"to\":13}", at)) != std::string::npos; ++at)
      ++paused;
    for (std::size_t at = 0; (at = r.trace.find("\"from\":13,", at)) != std::string::npos; ++at)
      ++resumed;
    EXPECT_EQ(paused, 2) << r.trace;
    EXPECT_EQ(resumed, 2) << r.trace;
  }
}

}  // namespace
}  // namespace nubo
