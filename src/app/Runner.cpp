#include "app/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/Autoplayer.h"
#include "app/GameSetup.h"
#include "app/PlayStats.h"
#include "app/Report.h"
#include "persistence/SaveFile.h"
#include "platform/AssetDir.h"
#include "platform/InputScript.h"
#include "platform/Platform.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

// One run of the program: the platform and what outlives a game on it (the trace, the recorder,
// the script, the report's figures), and the game, which a restart builds anew.
class Program {
 public:
  explicit Program(const Options& opt) : opt_(opt) {}

  // 0 fine, 1 start-up failed or a file asked for could not be written, 2 bad command line.
  int Run();

 private:
  bool OpenPlatform();
  void SetUpSystem();
  // The game, built and started in one place for the first start and for every restart. False,
  // said on stderr, when a scene layout is faulty: every layout is checked before the first
  // scene opens.
  bool NewGame();
  void RunFrame(const std::vector<InputEvent>& events);
  // The game's end, closed (a close, a signal, the menu's exit, a restart) or stopped where it
  // stands by --frames, while the trace still hears it.
  void EndGame(bool closed);
  void Fail(const std::string& message) const {
    std::fprintf(stderr, "nubo: %s\n", message.c_str());
  }

  const Options& opt_;
  InputScript script_;
  Platform platform_;
  std::uint64_t seed_ = 0;
  InputRecorder recorder_;
  Trace trace_;
  PlayStats stats_;
  RunFigures figures_;
  Autoplayer autoplayer_;
  std::unique_ptr<Game> game_;
  bool unwritten_ = false;  // a file the run was asked for is missing or not whole
};

bool Program::OpenPlatform() {
  PlatformConfig pc;
  pc.window = !opt_.headless;
  pc.draw = !opt_.noDraw;
  pc.audio = !opt_.mute && !opt_.headless;
  pc.fullscreen = opt_.fullscreen;
  pc.windowWidth = opt_.windowWidth;
  pc.renderer = opt_.renderer;
  if (pc.renderer.empty()) {
    const char* env = std::getenv("NUBO_RENDERER");
    pc.renderer = env && *env ? env : "auto";
    if (pc.renderer != "auto" && pc.renderer != "accelerated" && pc.renderer != "software") {
      Fail("NUBO_RENDERER: expected auto, accelerated or software, got " + Escaped(pc.renderer) +
           "; using auto");
      pc.renderer = "auto";
    }
  }
  pc.windowHeight = opt_.windowHeight;
  const char* check = std::getenv("NUBO_CHECK_DRAWING");
  pc.checkDrawing = opt_.checkDrawing || (check && *check && std::string(check) != "0");
  pc.endOnSignals = true;
  std::string error;
  pc.assetDir = opt_.assets.empty() ? FindAssetDir(ProgramAssetPlaces(), error) : opt_.assets;
  if (pc.assetDir.empty()) {
    Fail(error);
    return false;
  }
  if (!platform_.Open(pc, error)) {
    Fail(error);
    return false;
  }
  // The asset folder reads every manifest it holds; one of the game's own gone missing would
  // leave its pictures, sounds or letters out of every frame.
  for (const char* name : {"pictures", "audio", "fonts"}) {
    const std::string path = platform_.Config().assetDir + "/" + name + ".manifest";
    if (!std::filesystem::is_regular_file(path)) {
      Fail(path + ": missing; the asset folder is not whole");
      return false;
    }
  }
  // A window without its icon still plays.
  if (!platform_.graphics.SetWindowIcon(pc.assetDir + "/icon.png"))
    Fail(pc.assetDir + "/icon.png: cannot show the window's icon");
  return true;
}

void Program::SetUpSystem() {
  System& sys = platform_.system;
  seed_ = opt_.seed ? *opt_.seed : script_.seed ? *script_.seed : sys.ClockSeed();
  sys.Rng().Seed(seed_);
  if (!opt_.os.empty()) {
    OsKind k;
    OsFromName(opt_.os, k);
    sys.SetOs(k);
  }
  if (!opt_.lang.empty()) sys.SetLanguage(opt_.lang);
  sys.SetConfig(opt_.config.empty() ? NUBO_BUILD_CONFIG : opt_.config);
  if (!opt_.date.empty()) {
    double dt;
    ParseDate(opt_.date, dt);
    sys.SetNow(dt);
  }
  ServiceSettings& services = platform_.services.settings;
  services.gameServiceAvailable = opt_.serviceAvailable;
  services.gameServiceLoggedIn = opt_.serviceLoggedIn;
  services.gameServicePostsFail = opt_.servicePostsFail;
  if (!opt_.saveDir.empty()) sys.SetStorageDir(opt_.saveDir);
  if (!sys.StorageDir().empty()) {
    std::error_code ec;
    std::filesystem::create_directories(sys.StorageDir(), ec);
  }
}

bool Program::NewGame() {
  const long frame = game_ ? game_->Frame() : 0;
  game_.reset();
  game_ = BuildGame(platform_);
  std::string error;
  if (!game_->CheckLayouts(error)) {
    Fail(error);
    return false;
  }
  game_->trace = &trace_;
  game_->listener = &stats_;
  // A restarted game keeps counting frames where the last one stopped.
  game_->ContinueFrameCount(frame);
  game_->firstScene = opt_.scene.empty() ? -1 : SceneFromName(opt_.scene);
  game_->controlOverride = opt_.control;
  autoplayer_ = Autoplayer(seed_);
  game_->Start(SCENE_Init);
  figures_.peakEntities = std::max(figures_.peakEntities, game_->world.Peak());
  return true;
}

void Program::RunFrame(const std::vector<InputEvent>& events) {
  Game& game = *game_;
  Graphics& gfx = platform_.graphics;
  const long frame = figures_.frames;
  // Headless, with pictures to take and nothing else to see, only the frames just before a
  // picture are drawn: drawing never changes the game, and the software renderer is slow.
  if (!platform_.Windowed() && !opt_.noDraw && !opt_.screenshots.empty()) {
    bool near = false;
    for (const Screenshot& s : opt_.screenshots) near |= frame <= s.frame && frame + 3 >= s.frame;
    gfx.SetSkipDrawing(!near);
  }
  const double t0 = Platform::Seconds();
  game.Update(events);
  const double t1 = Platform::Seconds();
  const bool drawing = gfx.Drawing();
  game.Draw();
  const double t2 = Platform::Seconds();
  for (const Screenshot& s : opt_.screenshots)
    if (s.frame == frame && !gfx.SaveScreenshot(s.path)) {
      Fail(ShownPath(s.path) + ": cannot save the screenshot");
      unwritten_ = true;
    }
  const double t3 = Platform::Seconds();
  gfx.EndFrame();
  const double t4 = Platform::Seconds();
  game.EndFrame();
  figures_.updateUs.Add((t1 - t0) * 1e6);
  if (drawing) {
    // The canvas draws as the frame is shown: what the game asked for waits until then.
    figures_.drawUs.Add((t2 - t1 + t4 - t3) * 1e6);
    figures_.drawBatches.Add(gfx.DrawBatches());
    figures_.redrawnPixels.Add(static_cast<double>(gfx.PixelsRedrawn()));
    ++figures_.drawnFrames;
  }
  figures_.peakEntities = std::max(figures_.peakEntities, game.world.Peak());
  stats_.Sample(game);
  ++figures_.frames;
}

void Program::EndGame(bool closed) {
  // A closed game keeps what the player has earned: a score waiting at the name entry goes into
  // the table. A run that --frames stops is left as it stands, its trace what it always was.
  if (closed) game_->EndProgram();
  // Then whatever no save could write yet is tried once more.
  SaveBeforeEnd(*game_);
}

int Program::Run() {
  const double started = Platform::Seconds();
  std::string error;
  if (!opt_.input.empty() && !script_.Load(opt_.input, error)) {
    Fail(error);
    return 2;
  }
  if (!OpenPlatform()) return 1;
  SetUpSystem();
  if (!opt_.record.empty() && !recorder_.Open(opt_.record, seed_, error)) {
    Fail(error);
    return 1;
  }
  if (!opt_.trace.empty() && !trace_.Open(opt_.trace)) {
    Fail(ShownPath(opt_.trace) + ": cannot write the trace");
    return 1;
  }
  // Which renderer draws, and why, heads the trace and stands in the report.
  const Graphics& gfx = platform_.graphics;
  figures_.renderer = gfx.RendererName();
  figures_.rendererWhy = gfx.RendererReason();
  if (trace_.IsOpen())
    trace_.Event(0, "Init", "renderer",
                 {{"name", gfx.RendererName()}, {"why", gfx.RendererReason()}});
  if (!NewGame()) return 1;

  // The player takes the events over: a long script is not held twice.
  ScriptPlayer player(std::move(script_));
  figures_.drawing = opt_.noDraw ? "none" : platform_.Windowed() ? "window" : "headless";
  std::vector<InputEvent> events;
  const double step = 1.0 / kSceneFrameRate;
  double next = Platform::Seconds();
  bool running = true;
  bool closing = false;  // the program is closed, not stopped where it stands by --frames
  System& sys = platform_.system;

  while (running && (opt_.frames < 0 || figures_.frames < opt_.frames)) {
    if (platform_.Windowed()) {
      const double now = Platform::Seconds();
      if (now < next) {
        // Sleep rather than spin: an idle menu must not burn a core. Once, to the next whole
        // millisecond past the frame's time: waking early only to sleep again costs a wake-up
        // a frame.
        Platform::SleepMs(std::max(1, static_cast<int>(std::ceil((next - now) * 1000))));
        continue;
      }
      // After a stall, catch up a few steps at most, then carry on from now.
      if (now - next > 4 * step) next = now;
      next += step;
    }
    const long frame = figures_.frames;
    events.clear();
    if (platform_.Windowed()) platform_.PollEvents(events);
    // A signal to end (SIGTERM, SIGINT, SIGHUP; Ctrl+C or the console closing on Windows) is a
    // window close by other means, headless or not.
    if (platform_.EndSignalled()) {
      InputEvent close;
      close.type = InputEvent::Type::Quit;
      events.push_back(close);
    }
    for (const ScriptedEvent& e : player.EventsFor(frame)) events.push_back(e.event);
    // Closing the window ends the run at once, in whichever scene: the frame it arrives in does
    // not run, so no save the game would start in it is begun (each one already written is
    // whole), and the trace, the recording and the report end there.
    const auto quit = std::find_if(events.begin(), events.end(), [](const InputEvent& e) {
      return e.type == InputEvent::Type::Quit;
    });
    const bool closed = quit != events.end();
    if (closed)
      events.erase(quit + 1, events.end());
    else if (opt_.autoplay)
      autoplayer_.Plan(*game_, events);
    if (recorder_.IsOpen())
      for (const InputEvent& e : events) recorder_.Record(frame, e);
    if (closed) {
      closing = true;
      break;
    }
    RunFrame(events);
    if (figures_.frames == 1) figures_.firstFrameMs = (Platform::Seconds() - started) * 1000;
    // A picture or sound found unreadable after start-up (its header was sound) ends the run as
    // one found at start-up does.
    if (std::string bad = platform_.graphics.LoadError();
        !bad.empty() || !(bad = platform_.audio.LoadError()).empty()) {
      Fail(bad);
      return 1;
    }
    if (std::string fault = platform_.graphics.DrawingFault(); !fault.empty()) {
      Fail("frame " + std::to_string(frame) + ": the drawing check failed: " + fault);
      return 1;
    }

    if (sys.EndRequested()) {
      running = false;
      closing = true;
    }
    if (sys.RestartRequested()) {
      // A restart is a whole new game on the same platform, from the start-up scene. The old
      // game ends as a closed program does: nothing earned or pending is dropped with it.
      sys.ClearRestart();
      EndGame(true);
      platform_.audio.StopAll();
      if (!NewGame()) return 1;
    }
  }

  EndGame(closing);
  if (!opt_.report.empty() && !WriteReport(opt_.report, *game_, figures_, stats_)) {
    Fail(ShownPath(opt_.report) + ": cannot write the report");
    return 1;
  }
  // The game goes first: what it says as it ends still belongs in the trace.
  game_.reset();
  if (trace_.IsOpen() && !trace_.Close()) {
    Fail(ShownPath(opt_.trace) + ": cannot write the trace; it is not whole");
    unwritten_ = true;
  }
  if (recorder_.IsOpen() && !recorder_.Close()) {
    Fail(ShownPath(opt_.record) + ": cannot write the file; the recording is not whole");
    unwritten_ = true;
  }
  for (const Screenshot& s : opt_.screenshots)
    if (s.frame >= figures_.frames) {
      Fail(ShownPath(s.path) + ": the run ended before frame " + std::to_string(s.frame) +
           "; no screenshot");
      unwritten_ = true;
    }
  return unwritten_ ? 1 : 0;
}

}  // namespace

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
  return Program(opt).Run();
}

}  // namespace nubo
