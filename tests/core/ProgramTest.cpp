// The program as checks and benchmarks use it: its command line, its exit codes, and runs that
// replay exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "platform/Utf8.h"

namespace {

namespace fs = std::filesystem;
using nubo::test::Outcome;
using nubo::test::Slurp;

// Runs the program with a string of arguments and judges it by its exit code, its output and the
// files it leaves: traces, recordings, reports, pictures and the save. Most tests build their
// arguments on Headless, which names a save folder inside the test's own folder, then read the
// files back with Slurp and search them as plain text, with Figure taking single numbers out of a
// report. Runs that share a save folder follow on from each other, so their order matters; runs
// that are compared use separate ones.
Outcome Nubo(const std::string& args) {
  return nubo::test::RunNubo(args);
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps runs of the tests from other checkouts out of this folder.
    dir = fs::temp_directory_path() /
          ("nubo_program_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    // Process numbers come round again, and a run that was killed never reaches TearDown. A save
    // left in the folder would change what the next run starts from.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // This also runs after a failed ASSERT, so the files are gone by the time a failure is read.
  // That is why the checks stream the output or the report into their messages.
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // A run starts from the save folder it is given: runs compared with each other need folders of
  // their own, or the later ones would start from what the first one saved.
  std::string Headless(const std::string& save = "save") const {
    // The blank at the end lets callers append their next option directly. Drawing is off here, so
    // a test that needs drawn frames spells out its own options instead.
    return "--headless --no-draw --save-dir " + Path(save) + " ";
  }
  fs::path dir;
};

TEST_F(ProgramTest, HelpShowsTheUsageAndSucceeds) {
  const Outcome r = Nubo("--help");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.output.find("--screenshot FRAME:FILE"), std::string::npos);
}

TEST_F(ProgramTest, BadCommandLinesPrintTheUsageAndExitWithTwo) {
  const char* bad[] = {
      "--bogus",    "--frames",          "--frames ten",     "--frames -3",
      "--seed x",   "--scene Nowhere",   "--screenshot 12",  "--screenshot a:b.png",
      "--os amiga", "--date 2026-13-01", "--date 2025-02-29"};
  for (const char* args : bad) {
    // The good options come after the bad one, so the bare "--frames" meets "--headless" where its
    // number should be.
    const Outcome r = Nubo(std::string(args) + " --headless --frames 1");
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.output.find("usage: nubo"), std::string::npos) << args;
  }
}

TEST_F(ProgramTest, AMalformedScriptLineIsNamedAndExitsWithTwo) {
  std::ofstream(Path("bad.txt")) << "# a comment\n0 key_down Left\n5 jump 3\n";
  const Outcome r = Nubo(Headless() + "--frames 10 --input " + Path("bad.txt"));
  EXPECT_EQ(r.code, 2);
  // The message names the file, the line's number and the event it did not know.
  EXPECT_NE(r.output.find(nubo::ShownPath(Path("bad.txt")) + ":3: "), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("\"jump\""), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AMissingAssetStopsStartUpNamingTheFile) {
  fs::create_directories(dir / "assets");
  // The manifest itself is there and can be read; only the picture it lists was never made. The
  // message must therefore name the picture, not the manifest.
  std::ofstream(dir / "assets" / "pictures.manifest") << "sprite spr_Nothing sprites/nothing.png\n";
  const Outcome r = Nubo(Headless() + "--frames 5 --assets " + Path("assets"));
  // A failed start exits with 1, which keeps it apart from the 2 of a bad command line or script.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("sprites/nothing.png"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ARecordedRunReplaysToTheSameTraceByteForByte) {
  std::ofstream(Path("play.txt")) << "0 pointer_down 320 800\n"
                                     "3 pointer_move 300.25 790.5\n"
                                     "4 key_down Left\n"
                                     "9 key_up Left\n"
                                     "12 pointer_up 300.25 790.5\n";
  const Outcome first = Nubo(Headless() + "--frames 120 --seed 77 --input " + Path("play.txt") +
                             " --record " + Path("rec.txt") + " --trace " + Path("a.jsonl"));
  ASSERT_EQ(first.code, 0) << first.output;
  const std::string recording = Slurp(Path("rec.txt"));
  // Searching backwards from position 0 can match only at position 0, so this asks whether the
  // recording starts with the seed line.
  EXPECT_EQ(recording.rfind("# seed 77\n", 0), 0u) << recording;
  // No seed is given here on purpose: the replay has to take 77 from the recording's first line.
  const Outcome replay = Nubo(Headless("replay") + "--frames 120 --input " + Path("rec.txt") +
                              " --trace " + Path("b.jsonl"));
  ASSERT_EQ(replay.code, 0) << replay.output;
  const std::string a = Slurp(Path("a.jsonl"));
  // Two empty traces would also be equal, so the comparison below means something only after this.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, Slurp(Path("b.jsonl")));
  EXPECT_NE(a.find("{\"frame\":0,\"scene\":\"Init\",\"event\":\"scene_enter\"}"),
            std::string::npos);
  EXPECT_EQ(a.rfind("{\"frame\":0,\"scene\":\"Init\",\"event\":\"renderer\",\"name\":", 0), 0u)
      << "the trace opens with the renderer that draws";
}

// A figure of the report, by a plain search: the report is one flat JSON object.
double Figure(const std::string& report, const std::string& key) {
  // The opening quote is part of the search, so "frames" does not match inside "drawn_frames" or
  // "longest_stall_frames".
  const auto at = report.find("\"" + key + "\":");
  // The 3 covers the two quotes and the colon: in "frames":1800 the key has 6 letters and the
  // number starts 9 characters on. Reading stops at the first character that is not part of the
  // number. The key must lead straight to a number, since stod throws on an object such as the one
  // under update_us. A missing key gives -1, which no count can be.
  return at == std::string::npos ? -1 : std::stod(report.substr(at + key.size() + 3));
}

TEST_F(ProgramTest, ReportAndScreenshotAreWrittenHeadless) {
  const Outcome r =
      Nubo("--headless --save-dir " + Path("save") + " --frames 30 --seed 1 --report " +
           Path("r.json") + " --screenshot 10:" + Path("shot.png"));
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string report = Slurp(Path("r.json"));
  for (const char* key :
       {"\"frames\":30", "\"scene\":", "\"update_us\":{\"median\":", "\"p99\":", "\"draw_us\":",
        "\"peak_entities\":", "\"peak_particles\":", "\"rss_kb\":"})
    EXPECT_NE(report.find(key), std::string::npos) << key << " in " << report;
  const std::string png = Slurp(Path("shot.png"));
  // This has to stop the test, because substr(1, 3) throws on an empty string.
  ASSERT_GT(png.size(), 8u);
  // A PNG file begins with one byte that is not a letter, followed by the letters PNG, hence the
  // start at 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The drawing figures say what they count: here the frames just before the picture.
  EXPECT_NE(report.find("\"drawing\":\"headless\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"renderer\":\"software\",\"renderer_why\":\"headless\""),
            std::string::npos)
      << report;
  // The count is exact: with one picture asked for at frame 10, only 4 of the 30 frames are drawn.
  // It changes if drawing starts earlier or later before a picture.
  EXPECT_EQ(Figure(report, "drawn_frames"), 4) << report;

  const Outcome none = Nubo(Headless() + "--frames 30 --report " + Path("n.json"));
  ASSERT_EQ(none.code, 0) << none.output;
  const std::string undrawn = Slurp(Path("n.json"));
  EXPECT_NE(undrawn.find("\"drawing\":\"none\""), std::string::npos) << undrawn;
  EXPECT_EQ(Figure(undrawn, "drawn_frames"), 0) << undrawn;
  EXPECT_NE(undrawn.find("\"draw_us\":{\"median\":0,\"p99\":0,\"max\":0}"), std::string::npos)
      << "nothing drawn, nothing timed: " << undrawn;
}

TEST_F(ProgramTest, DrawingOrNotTheGameIsTheSame) {
  // Without drawing, drawing every frame, and drawing only around a picture: one game.
  auto common = [&](const char* save) {
    // The string ends in "--trace ", so each caller must give the trace's path first and any
    // further options after it.
    return "--headless --save-dir " + Path(save) +
           " --autoplay --seed 11 --frames 600 --scene EndlessGame --trace ";
  };
  ASSERT_EQ(Nubo(common("a") + Path("a.jsonl") + " --no-draw").code, 0);
  ASSERT_EQ(Nubo(common("b") + Path("b.jsonl")).code, 0);
  ASSERT_EQ(Nubo(common("c") + Path("c.jsonl") + " --screenshot 500:" + Path("s.png")).code, 0);
  const std::string a = Slurp(Path("a.jsonl"));
  // Shows that the 600 frames held real play; equal traces of a game in which nothing happened
  // would prove little.
  EXPECT_NE(a.find("brick_destroyed"), std::string::npos);
  EXPECT_EQ(a, Slurp(Path("b.jsonl")));
  EXPECT_EQ(a, Slurp(Path("c.jsonl")));
}

TEST_F(ProgramTest, SceneFlagStartsThereRightAfterStartUp) {
  // Two frames are all the run has, so Credits must be entered in frame 0 or 1.
  const Outcome r = Nubo(Headless() + "--frames 2 --scene Credits --trace " + Path("t.jsonl"));
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string t = Slurp(Path("t.jsonl"));
  EXPECT_NE(t.find("\"scene\":\"Credits\",\"event\":\"scene_enter\""), std::string::npos) << t;
  EXPECT_EQ(t.find("\"scene\":\"Logo\""), std::string::npos) << "start-up goes straight there";
}

TEST_F(ProgramTest, TheAutoplayerKeepsTheBallInPlayWithEitherControl) {
  struct Case {
    const char* control;
    // The least max_lines accepted for this control; the button player is held to half of what the
    // slide player must reach.
    double lines;
  } cases[] = {{"slide", 60}, {"buttons", 30}};
  for (const Case& c : cases) {
    const Outcome r = Nubo(Headless() + "--autoplay --seed 5 --frames 60000 --scene EndlessGame" +
                           " --control " + c.control + " --report " + Path("r.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    // Both cases write to r.json, so each report is read before the next run starts.
    const std::string report = Slurp(Path("r.json"));
    EXPECT_GE(Figure(report, "max_lines"), c.lines) << c.control << ": " << report;
    EXPECT_GT(Figure(report, "bricks_destroyed"), 100) << c.control;
  }
}

TEST_F(ProgramTest, ALongAutoplayedRunMeetsEveryOpponentAndEveryBonus) {
  // The slide player climbs far enough for the UFO; the button player loses lives, which the
  // extra life needs before it is ever offered.
  std::string reports;
  // The slide player has to come first, because its report is later cut from the front of the
  // joined text.
  for (const char* control : {"slide", "buttons"}) {
    const Outcome r = Nubo(Headless() + "--autoplay --seed 7 --frames 300000 --scene EndlessGame" +
                           " --control " + control + " --report " + Path("r.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string report = Slurp(Path("r.json"));
    // Never a minute of play without a brick broken or a line come in.
    EXPECT_LT(Figure(report, "longest_stall_frames"), 3600) << control << ": " << report;
    reports += report;
  }
  // The search covers both reports joined, so a bonus counts as met when either player's run names
  // it.
  for (const char* kind : {"BonusCapture", "BonusEnlarge", "BonusFire", "BonusFireBall",
                           "BonusMultiBall", "BonusReduceSpeed", "BonusSafe", "BonusLive"})
    EXPECT_NE(reports.find(std::string("\"") + kind + "\":"), std::string::npos) << kind;
  // Everything up to the first line break is the slide player's report, as long as a report is a
  // single line. The opponents below are asked of that player alone.
  const std::string slide = reports.substr(0, reports.find('\n'));
  EXPECT_GE(Figure(slide, "robots_killed"), 1) << slide;
  EXPECT_GE(Figure(slide, "boss_waves_won"), 1) << slide;
  EXPECT_GE(Figure(slide, "ufos"), 1) << slide;
}

TEST_F(ProgramTest, TheRKeyRestartsTheWholeProgramAndTheRunKeepsCounting) {
  std::ofstream(Path("r.txt")) << "900 key_down R\n901 key_up R\n";
  const Outcome r =
      Nubo(Headless() + "--autoplay --seed 3 --frames 1800 --scene EndlessGame --input " +
           Path("r.txt") + " --trace " + Path("t.jsonl") + " --report " + Path("r.json"));
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string trace = Slurp(Path("t.jsonl"));
  const std::string init = "\"scene\":\"Init\",\"event\":\"scene_enter\"";
  EXPECT_NE(trace.find("{\"frame\":0," + init), std::string::npos) << "the first start";
  // Start-up again the frame after the key, and the frames go on counting.
  const auto restart = trace.find("{\"frame\":901," + init);
  ASSERT_NE(restart, std::string::npos);
  auto bricks = [](const std::string& t) {
    long n = 0;
    for (auto at = t.find("brick_destroyed"); at != std::string::npos;
         at = t.find("brick_destroyed", at + 1))
      ++n;
    return n;
  };
  // The trace is cut where the second start-up enters Init, so each brick is counted for the game
  // it was broken in.
  const long before = bricks(trace.substr(0, restart)), after = bricks(trace.substr(restart));
  EXPECT_GT(before, 0);
  // The new game has only the 899 frames from 901 to 1799 to start up, reach play and break a
  // brick.
  EXPECT_GT(after, 0);
  const std::string report = Slurp(Path("r.json"));
  EXPECT_EQ(Figure(report, "frames"), 1800) << report;
  EXPECT_EQ(Figure(report, "games"), 2) << "the game before the restart and the one after";
  // The report must add up over the restart: a counter that began again with the new game would
  // show only the second count.
  EXPECT_EQ(Figure(report, "bricks_destroyed"), static_cast<double>(before + after))
      << "both games' bricks";
}

TEST_F(ProgramTest, EscapeThenOkInTheMenuEndsTheProgram) {
  // The menu stands from frame 260; Escape asks, Enter answers OK.
  std::ofstream(Path("exit.txt")) << "400 key_down Escape\n401 key_up Escape\n"
                                     "420 key_down Return\n421 key_up Return\n";
  const Outcome r = Nubo(Headless() + "--frames 5000 --input " + Path("exit.txt") + " --report " +
                         Path("r.json") + " --trace " + Path("t.jsonl"));
  ASSERT_EQ(r.code, 0) << r.output;
  // Frames count from 0, so a run whose last frame is 420, the one with the Return key, has 421 of
  // them. The limit of 5000 is never reached.
  EXPECT_EQ(Figure(Slurp(Path("r.json")), "frames"), 421) << "ended in the frame of the answer";
  const std::string t = Slurp(Path("t.jsonl"));
  EXPECT_NE(t.find("\"event\":\"message_box\",\"question\":1,\"answer\":1"), std::string::npos)
      << t;
}

TEST_F(ProgramTest, NoRewardOnTheFirstDayTierZeroTheNextAndTheGrantIsSaved) {
  const Outcome first =
      Nubo(Headless() + "--frames 400 --date 2026-03-01T10:00 --trace " + Path("t1.jsonl"));
  ASSERT_EQ(first.code, 0) << first.output;
  const std::string t1 = Slurp(Path("t1.jsonl"));
  // The closing brace right after the 0 matters: no tier follows, so nothing was offered.
  EXPECT_NE(t1.find("\"event\":\"daily_reward\",\"diff\":0}"), std::string::npos) << t1;

  // The next day the middle block is turned over.
  std::ofstream(Path("tap.txt")) << "340 pointer_down 320 480\n341 pointer_up 320 480\n";
  // This run uses the same save folder as the first, which is how it knows of the day before. Only
  // 23 hours lie between the two times, yet the trace must say a difference of 1: calendar days
  // count, not full spans of 24 hours.
  const Outcome next = Nubo(Headless() + "--frames 600 --date 2026-03-02T09:00 --input " +
                            Path("tap.txt") + " --trace " + Path("t2.jsonl"));
  ASSERT_EQ(next.code, 0) << next.output;
  const std::string t2 = Slurp(Path("t2.jsonl"));
  EXPECT_NE(t2.find("\"daily_reward\",\"diff\":1,\"tier\":0,"), std::string::npos) << t2;
  EXPECT_NE(t2.find("\"daily_reward\",\"block\":2}"), std::string::npos) << t2;
  const auto grant = t2.find("\"daily_reward\",\"code\":");
  ASSERT_NE(grant, std::string::npos) << t2;
  const int code = std::stoi(t2.substr(grant + std::string("\"daily_reward\",\"code\":").size()));
  // The test does not fix which grant comes up, but reads its code from the trace. Codes 0, 9 and
  // 10 add 100, 200 and 500; with other codes the balance is expected to stay as it was.
  const int diamonds = code == 0 ? 100 : code == 9 ? 200 : code == 10 ? 500 : 0;
  const std::string save = Slurp(Path("save") + "/NuboSave.ini");
  // With code 9 the line must read coins1=500, from 300 + 200. The line break in the search keeps
  // 300 from matching a longer number such as 3000.
  EXPECT_NE(save.find("coins1=" + std::to_string(300 + diamonds) + "\n"), std::string::npos)
      << save;
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheRunAtOnceInAnySceneWithTheReportWritten) {
  struct Case {
    const char* scene;
    long frame;
  } cases[] = {{"MainMenu", 300}, {"EndlessGame", 200}, {"HighScore", 90}, {"Logo", 3}};
  // Each case adds one run to "save" and one of the same length, scene and seed to "save2", so
  // both folders have matching runs behind them when the next case begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::string at = std::to_string(c.frame);
    // A frame's other input after the close is never acted on.
    std::ofstream(Path("quit.txt")) << at << " quit\n" << at << " key_down R\n";
    const Outcome r = Nubo(Headless() + "--frames 5000 --seed 4 --scene " + c.scene + " --input " +
                           Path("quit.txt") + " --record " + Path("rec.txt") + " --report " +
                           Path("r.json") + " --trace " + Path("t.jsonl"));
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string report = Slurp(Path("r.json"));
    // With the close at frame 300, frames 0 to 299 run, which makes 300. An OK in the menu
    // differs: its own frame still runs and is counted.
    EXPECT_EQ(Figure(report, "frames"), c.frame) << "the close's frame does not run";
    EXPECT_NE(report.find(std::string("\"scene\":\"") + c.scene + "\""), std::string::npos)
        << report;
    // The run is the one that stops on its own before that frame, to the last byte of its trace.
    const Outcome whole = Nubo(Headless("save2") + "--frames " + at + " --seed 4 --scene " +
                               c.scene + " --trace " + Path("t2.jsonl"));
    ASSERT_EQ(whole.code, 0) << whole.output;
    const std::string trace = Slurp(Path("t.jsonl"));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace, Slurp(Path("t2.jsonl")));
    const std::string rec = Slurp(Path("rec.txt"));
    EXPECT_NE(rec.find(at + " quit\n"), std::string::npos) << "a replay ends where the run did";
    // The key stands after the close in the same frame, so it must not reach the recording either.
    EXPECT_EQ(rec.find("key_down R"), std::string::npos) << rec;
  }
}

}  // namespace
