#include "core/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/FileRead.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

AsyncEvent MakeAsync(AsyncEvent::Type type, int pad = -1) {
  AsyncEvent e;
  e.type = type;
  e.pad = pad;
  return e;
}

}  // namespace

namespace {
struct NoScenes : SceneSetup {
  void Enter(Game&, int) override {}
};
}  // namespace

Game::Game(Platform& platform, std::unique_ptr<SceneSetup> scenes, KindRegistry kinds)
    : world(this),
      effectsRng(platform.system.Rng().SeedValue() ^ 0x5eedULL),
      particles(effectsRng),
      platform_(platform),
      scenes_(scenes ? std::move(scenes) : std::make_unique<NoScenes>()),
      kinds_(std::move(kinds)) {
  platform_.system.SetUrlListener([this](const std::string& url) {
    TraceEvent("link", {{"url", url}});
  });
}

Game::~Game() {
  platform_.system.SetUrlListener({});
  // Entities may still reach for tweens and particles while they go.
  world.EndScene();
  // The platform outlives this game (a restart builds a new one): answers to this game's posts
  // must not reach the next.
  services().game.DropAnswers();
}

void Game::Start(int scene) {
  pendingScene_ = -1;
  EnterScene(scene);
}

void Game::GotoScene(int scene) {
  if (scene >= 0 && scene < kSceneCount) pendingScene_ = scene;
}

void Game::EnterScene(int scene) {
  if (scene_ >= 0) {
    world.EndScene();
    graphics().FlushTextCache();
  }
  scene_ = scene;
  TraceEvent("scene_enter");
  scenes_->Enter(*this, scene);
  world.StartScene();
  // A scene's entry may switch on at once (Init does); follow it before the first frame.
  if (pendingScene_ >= 0 && scene == SCENE_Init) {
    const int next = pendingScene_;
    pendingScene_ = -1;
    EnterScene(next);
  }
}

void Game::Update(const std::vector<InputEvent>& events) {
  // The game service answers what the game asked of it in earlier frames.
  services().game.Update();
  TakeInput(events);
  // Then the entities act, each phase in creation order, and the world moves on.
  world.RunTimers();
  world.RunPointerEvents(pressed_, released_);
  world.RunSteps();
  world.RunEndSteps();
  AdvanceMotion();
}

void Game::TakeInput(const std::vector<InputEvent>& events) {
  Input& in = input();
  in.BeginFrame();
  pressed_.clear();
  released_.clear();
  for (const InputEvent& e : events) {
    in.Apply(e);
    RouteEvent(e);
  }
  TakeDialogAnswer();
}

void Game::RouteEvent(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerDown:
      pressed_.push_back({e.device, e.x, e.y});
      break;
    case T::PointerUp:
      released_.push_back({e.device, e.x, e.y});
      break;
    case T::PadConnect:
      DispatchAsync(MakeAsync(AsyncEvent::Type::PadConnected, e.device));
      break;
    case T::PadDisconnect:
      DispatchAsync(MakeAsync(AsyncEvent::Type::PadDisconnected, e.device));
      break;
    case T::Suspend:
      system().SetSuspended(true);
      DispatchAsync(MakeAsync(AsyncEvent::Type::Suspended));
      break;
    case T::Resume:
      system().SetSuspended(false);
      DispatchAsync(MakeAsync(AsyncEvent::Type::Resumed));
      break;
    default:
      break;
  }
}

void Game::TakeDialogAnswer() {
  Input& in = input();
  TextDialog& dialog = services().dialog;
  const bool dialogWasOpen = dialog.IsOpen();
  if (dialogWasOpen) {
    Graphics& gfx = graphics();
    // The dialog is one of the game's boxes, with the question box's picture and buttons and a
    // field set into it; they are found once, the first time it opens.
    if (!dialog.HasLook())
      dialog.SetLook(gfx, {.box = Sprite("spr_MessageBox"),
                           .ok = Sprite("spr_MessageBoxOk"),
                           .cancel = Sprite("spr_MessageBoxCancel"),
                           .field = Sprite("spr_NameField"),
                           .title = Font("font0")});
    dialog.Update(in, gfx.GuiWidth() / gfx.ViewWidth(), gfx.GuiHeight() / gfx.ViewHeight(),
                  gfx.GuiWidth(), gfx.GuiHeight());
  }
  if (auto answer = dialog.TakeAnswer()) {
    AsyncEvent e = MakeAsync(AsyncEvent::Type::DialogAnswer);
    e.request = answer->request;
    e.confirmed = answer->confirmed;
    e.text = answer->text;
    DispatchAsync(e);
  }
  // While the dialog is open the game below it runs on but hears nothing: a name with an R in
  // it must not restart the program, nor the Return that confirms it press a button.
  if (dialogWasOpen || dialog.IsOpen()) {
    in.Clear();
    pressed_.clear();
    released_.clear();
  }
}

void Game::AdvanceMotion() {
  world.AdvanceAnimations();
  tweens.Advance(world);
  particles.Update();
  peakParticles_ = std::max(peakParticles_, particles.TotalParticles());
}

void Game::Draw() {
  Graphics& gfx = graphics();
  gfx.BeginFrame(kBlack);
  // What draws is named to the canvas, which names it when its drawing check finds a fault.
  const World::Naming named = [&gfx](const char* who) { gfx.SetDrawOwner(who); };
  if (gfx.Drawing()) {
    std::vector<World::DrawItem> systems;
    for (const auto& s : particles.SystemsByDepth())
      systems.push_back({s.depth, [this, id = s.system] { particles.Draw(graphics(), id); }});
    world.RunDraw(systems, named);
  } else {
    // Drawing handlers run all the same, so a run without pictures behaves like one with them.
    world.RunDraw({});
  }
  gfx.SetBlend(Blend::Normal);
  gfx.BeginGui();
  world.RunDrawGui(gfx.Drawing() ? named : World::Naming{});
  gfx.EndGui();
  gfx.SetDrawOwner("message box");
  services().dialog.Draw(gfx, Font("font_Menu"));
  gfx.SetDrawOwner("");
}

void Game::EndFrame() {
  world.Flush();
  if (pendingScene_ >= 0) {
    const int next = pendingScene_;
    pendingScene_ = -1;
    EnterScene(next);
  }
  const double dt = 1.0 / FrameRate();
  audio().Update(dt);
  system().AdvanceClock(dt);
  ++frame_;
}

void Game::DispatchAsync(const AsyncEvent& e) {
  const auto& all = world.Entities();
  for (std::size_t i = 0, n = all.size(); i < n; ++i)
    if (World::Active(all[i])) all[i]->Async(e);
}

void Game::TraceEvent(const char* event, std::initializer_list<TraceField> fields) {
  if (trace) trace->Event(frame_, SceneName(scene_), event, fields);
  if (listener) listener->GameEvent(*this, event, fields);
}

SpriteId Game::Sprite(std::string_view name) {
  SpriteId id = graphics().FindSprite(name);
  if (id == kNoSprite && std::find(missing_.begin(), missing_.end(), name) == missing_.end())
    missing_.emplace_back(name);
  return id;
}

SoundId Game::Sound(std::string_view name) {
  SoundId id = audio().Find(name);
  if (id == kNoSound && std::find(missing_.begin(), missing_.end(), name) == missing_.end())
    missing_.emplace_back(name);
  return id;
}

FontId Game::Font(std::string_view name) {
  return graphics().FindFont(name);
}

Entity* Game::CreateByName(const std::string& kind, double x, double y) {
  return kinds_.Create(kind, world, x, y);
}

bool Game::LoadLayout(const std::string& path, std::string& error, bool check) {
  // The game's layouts take 1.2 KB at most and place 30 things: a layout of thousands would
  // make a scene that plays at a crawl.
  constexpr std::uintmax_t kMaxLayoutBytes = std::uintmax_t{1} << 20;
  constexpr int kMaxPlaced = 1000;
  std::string bytes, why;
  if (const FileStatus status = ReadFileBounded(path, kMaxLayoutBytes, bytes, why);
      status != FileStatus::Ok) {
    error = path + ": cannot read the scene layout";
    if (status != FileStatus::Missing) error += " (" + why + ")";
    return false;
  }
  std::istringstream in(bytes);
  std::string line;
  int number = 0, placed = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    if (++placed > kMaxPlaced) {
      error = path + ":" + std::to_string(number) + ": more than " + std::to_string(kMaxPlaced) +
              " things placed";
      return false;
    }
    double x = 0, y = 0;
    if (!(words >> x >> y)) {
      error = path + ":" + std::to_string(number) + ": expected KIND X Y";
      return false;
    }
    // A layout places things on and around the field; a place, depth or scale far beyond any
    // would be carried into the game's sums and whole-number casts as nonsense.
    constexpr double kFarPlace = 1e5, kFarDepth = 1e6, kFarScale = 1e3;
    if (std::abs(x) > kFarPlace || std::abs(y) > kFarPlace) {
      error = path + ":" + std::to_string(number) + ": a place far off the field";
      return false;
    }
    Entity* e = check ? nullptr : CreateByName(kind, x, y);
    if (check ? !kinds_.Knows(kind) : !e) {
      error = path + ":" + std::to_string(number) + ": unknown kind " + Escaped(kind);
      return false;
    }
    // Then a depth and options: "depth=N", "xscale=S", "yscale=S".
    for (std::string word; words >> word;) {
      const auto eq = word.find('=');
      const std::string key = eq == std::string::npos ? "depth" : word.substr(0, eq);
      const std::string text = eq == std::string::npos ? word : word.substr(eq + 1);
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      if (text.empty() || *end != '\0') {
        error = path + ":" + std::to_string(number) + ": bad value: " + Escaped(word);
        return false;
      }
      if (key != "depth" && key != "xscale" && key != "yscale") {
        error = path + ":" + std::to_string(number) + ": unknown option: " + Escaped(key);
        return false;
      }
      if (!std::isfinite(value) || std::abs(value) > (key == "depth" ? kFarDepth : kFarScale)) {
        error = path + ":" + std::to_string(number) + ": out of range: " + Escaped(word);
        return false;
      }
      if (!e) continue;
      if (key == "depth")
        e->depth = static_cast<int>(value);
      else if (key == "xscale")
        e->image_xscale = value;
      else
        e->image_yscale = value;
    }
  }
  return true;
}

bool Game::CheckLayouts(std::string& error) {
  for (int scene = 0; scene < kSceneCount; ++scene) {
    // Every scene has its layout; one gone missing would open as an empty, black scene.
    const std::string path = platform_.Config().assetDir + "/scenes/" + SceneName(scene) + ".scene";
    if (!LoadLayout(path, error, true)) return false;
  }
  return scenes_->CheckAssets(*this, error);
}

}  // namespace nubo
