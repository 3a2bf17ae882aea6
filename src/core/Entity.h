// Entity: the base of every entity kind. A kind is a class deriving through Kind<Self, Base>
// (Base is Entity or another kind, so that "all bricks" can be asked for), keeping its own fields
// under their game names and overriding only the handlers it needs.
//
// Each frame the world runs, for every active entity in creation order: timers, then Step, then
// EndStep; then animation advances; then Draw by depth (higher depth first, lower in front), and
// DrawGui in the GUI layer last. An entity reaches the rest of the game only through `game`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Handle.h"
#include "platform/Types.h"

namespace nubo {

class Game;
class World;
struct Globals;
using KindId = int;

struct PointerEvent {
  int device = 0;  // 0 mouse or first finger
  double x = 0, y = 0;
};

// Answers of the platform that arrive on the frame loop: the text dialog, game pads, the app
// being sent to the background and back.
struct AsyncEvent {
  enum class Type { DialogAnswer, PadConnected, PadDisconnected, Suspended, Resumed };
  Type type = Type::DialogAnswer;
  int pad = -1;
  int request = 0;
  bool confirmed = false;
  std::string text;
};

class Entity {
 public:
  static constexpr int kTimers = 12;
  static constexpr const char* kKindName = "Entity";

  virtual ~Entity() = default;

  // Handlers. Create runs when the entity is made, before it is first updated.
  virtual void Create() {}
  virtual void Step() {}
  virtual void EndStep() {}
  virtual void Draw() { DrawSelf(); }
  virtual void DrawGui() {}
  virtual void Timer(int /*n*/) {}
  virtual void User(int /*n*/) {}
  virtual void PointerPressed(const PointerEvent&) {}
  virtual void PointerReleased(const PointerEvent&) {}
  virtual void SceneStart() {}
  virtual void SceneEnd() {}
  virtual void AnimationEnd() {}
  virtual void Destroyed() {}
  virtual void Async(const AsyncEvent&) {}
  // The program is ending (its window closed, a signal, the menu's exit): what the player has
  // earned and the game has not kept yet is kept now. Frozen entities hear it too.
  virtual void ProgramEnd() {}

  // Kind identity.
  virtual KindId GetKind() const = 0;
  virtual const char* KindName() const = 0;
  bool IsKind(KindId k) const;
  template <class T>
  bool Is() const {
    return IsKind(T::KindIdOf());
  }
  static KindId KindIdOf() { return 0; }
  static void AppendKinds(std::vector<KindId>& out) { out.push_back(0); }

  // The standard look: the current picture at the current frame, scale, angle, tint, opacity.
  void DrawSelf();
  // The collision box in field units at the entity's position, or at (px, py).
  Box Bounds() const;
  Box BoundsAt(double px, double py) const;
  bool HasMask() const;
  double SpriteWidth() const;   // current picture's frame width times the x scale
  double SpriteHeight() const;  // the same, vertical
  int FrameCount() const;

  // Shows a picture from its first frame at the pace its manifest gives it.
  void SetSprite(SpriteId id);
  void SetTimer(int n, int frames) { timer[static_cast<std::size_t>(n)] = frames; }
  void Destroy();  // removes it at once from every query; its memory goes after the frame
  bool Alive() const { return alive_; }
  bool Frozen() const { return frozen_; }
  Handle Self() const { return handle_; }
  Globals& g() const;

  // Built-in fields (GameMaker-like, since every kind has them).
  Game* game = nullptr;
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;
  int depth = 0;
  bool visible = true;
  bool persistent = false;  // survives a scene change
  // False: freezing all (the pause) passes it by. For what stands outside play and must keep
  // listening while the game is paused: the key handler, the advert control.
  bool freezable = true;
  SpriteId sprite_index = kNoSprite;
  SpriteId mask_index = kNoSprite;  // collision picture; none: the sprite's own
  double image_index = 0;
  double image_speed = 1;  // picture frames advanced per game frame
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;
  Colour image_blend = kWhite;
  double image_alpha = 1;
  std::array<int, kTimers> timer{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

 private:
  friend class World;
  Handle handle_;
  std::vector<KindId> kinds_;
  bool alive_ = true;
  bool frozen_ = false;
  bool created_ = false;
};

// Gives a kind its identity: `class Ball : public Kind<Ball> { ... static constexpr const char*
// kKindName = "Ball"; }`, or `class BrickRed : public Kind<BrickRed, Brick>` for a child kind.
KindId RegisterKindId();

template <class Self, class Base = Entity>
class Kind : public Base {
 public:
  using Base::Base;  // a child kind takes its base's constructors
  static KindId KindIdOf() {
    static const KindId id = RegisterKindId();
    return id;
  }
  static void AppendKinds(std::vector<KindId>& out) {
    out.push_back(KindIdOf());
    Base::AppendKinds(out);
  }
  KindId GetKind() const override { return KindIdOf(); }
  const char* KindName() const override { return Self::kKindName; }
};

}  // namespace nubo
