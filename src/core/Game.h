// Game: one running game. It owns the world of entities, the shared globals, the tweens and the
// particle systems, and it runs a frame: input, timers, pointer events, steps, end steps,
// animation, tweens and particles, then drawing by depth with the GUI layer last, then the
// removals and the scene change asked for during the frame. Everything an entity needs it
// reaches through its Game; a test builds a fresh one.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Globals.h"
#include "core/KindRegistry.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "core/Tween.h"
#include "core/World.h"
#include "platform/Particles.h"
#include "platform/Platform.h"

namespace nubo {

// Hears every game event the trace would write, whether a trace is open or not: the program's
// play statistics count from them.
class GameEventListener {
 public:
  virtual ~GameEventListener() = default;
  virtual void GameEvent(const Game& game, std::string_view event,
                         std::initializer_list<TraceField> fields) = 0;
};

class Game {
 public:
  // What the scenes hold and do, and the kinds their layouts may name, come from the caller: the
  // composition root (app/GameSetup.h) knows them all. No scenes: entering a scene does nothing.
  Game(Platform& platform, std::unique_ptr<SceneSetup> scenes, KindRegistry kinds = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform() { return platform_; }
  Graphics& graphics() { return platform_.graphics; }
  Audio& audio() { return platform_.audio; }
  Input& input() { return platform_.input; }
  const Input& input() const { return platform_.input; }
  System& system() { return platform_.system; }
  Services& services() { return platform_.services; }
  const Services& services() const { return platform_.services; }
  Random& rng() { return platform_.system.Rng(); }

  // Starts in `scene` (normally Init, which moves on by itself). Frame 0 follows.
  void Start(int scene = SCENE_Init);
  // Switches at the end of this frame; `Start` and the Init scene switch at once.
  void GotoScene(int scene);
  int Scene() const { return scene_; }
  int FrameRate() const { return kSceneFrameRate; }
  long Frame() const { return frame_; }
  // A restarted program keeps counting frames where the last game stopped.
  void ContinueFrameCount(long frame) { frame_ = frame; }

  // One frame, in two halves so that each can be measured. Update runs the phases in this
  // order: the game service's answers, input intake, timers, pointer events on entities, steps,
  // end steps, then animation frames, tweens and particles. Draw draws by depth, the GUI layer
  // last; EndFrame frees the removed and changes the scene.
  void Update(const std::vector<InputEvent>& events);
  void Draw();
  void EndFrame();  // removals, the scene change, the clock
  void RunFrame(const std::vector<InputEvent>& events = {}) {
    Update(events);
    Draw();
    EndFrame();
  }

  // The program is ending: every entity still there hears it (Entity::ProgramEnd) while the
  // trace is still open. The program calls it when it is closed (not when --frames stops it),
  // after the last frame and before its last saves.
  void EndProgram() { world.EndProgram(); }

  // A game event for the trace.
  void TraceEvent(const char* event, std::initializer_list<TraceField> fields = {});
  // Looks a picture, sound or font up by name; an unknown name is -1 and is noted once.
  SpriteId Sprite(std::string_view name);
  SoundId Sound(std::string_view name);
  FontId Font(std::string_view name);
  const std::vector<std::string>& MissingAssets() const { return missing_; }

  // Creates an entity of a kind named in a layout.
  Entity* CreateByName(const std::string& kind, double x, double y);
  const KindRegistry& Kinds() const { return kinds_; }
  // Reads a layout file, "Kind x y [depth] [xscale=S] [yscale=S]" a line; false with a message
  // naming the line.
  // With `check` nothing is made: the kinds and the options are only checked.
  bool LoadLayout(const std::string& path, std::string& error, bool check = false);
  // Checks every scene's layout, then that the assets hold every picture, sound and font the
  // scenes ask for by name (SceneSetup::CheckAssets); false with the first fault.
  bool CheckLayouts(std::string& error);
  int PeakParticles() const { return peakParticles_; }
  // The scene that start-up leads to instead of the usual next one (--scene); -1: the usual.
  int firstScene = -1;
  // The bat's control type asked for on the command line (--control); -1: as saved.
  int controlOverride = -1;

  // Per-game state and interfaces of the layers above core, which core never names. A layer
  // keeps what lives as long as the game in State<T>() (made on first use); a lower layer that
  // must call up declares an interface, the composition root hands in its implementation with
  // Provide, and the lower layer asks for it with Service (null when none was provided).
  template <class T>
  T& State() {
    auto& slot = parts_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  template <class T>
  void Provide(std::shared_ptr<T> impl) {
    parts_[std::type_index(typeid(T))] = std::move(impl);
  }
  template <class T>
  T* Service() const {
    const auto it = parts_.find(std::type_index(typeid(T)));
    return it == parts_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  World world;
  Globals g;
  Tweens tweens;
  Random effectsRng;  // particles draw from their own generator: effects never shift the game's
  ParticleWorld particles;
  Trace* trace = nullptr;                 // none: events are not written
  GameEventListener* listener = nullptr;  // none: nobody hears the events

 private:
  void EnterScene(int scene);
  void DispatchAsync(const AsyncEvent& e);
  // The phases of Update that are not the entities' own. Input intake: the frame's events into
  // Input, then the text dialog's answer; while the dialog is up the game hears nothing.
  void TakeInput(const std::vector<InputEvent>& events);
  // What an event means beyond Input's own state: a pointer press or release for the entities
  // under it, a pad plugged or unplugged, the program suspended or resumed, as platform answers.
  void RouteEvent(const InputEvent& e);
  void TakeDialogAnswer();
  // Animation frames, tweens and particle systems, after every entity has acted.
  void AdvanceMotion();

  Platform& platform_;
  std::unique_ptr<SceneSetup> scenes_;
  KindRegistry kinds_;
  int scene_ = -1;
  int pendingScene_ = -1;
  long frame_ = 0;
  int peakParticles_ = 0;
  std::vector<std::string> missing_;
  std::vector<PointerEvent> pressed_, released_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace nubo
