// Tweens: animation of values. A tween moves one property of an entity (its position, angle,
// scale or opacity), or a free value that its owner reads back, from a start to an end value
// over a duration after a delay, shaped by an ease, once, back and forth, looping or bouncing
// once. At each end it may run handlers: a routine or a user event raised on an entity.
//
// The running game owns one Tweens and calls Advance once per frame, after every entity's step
// and end step. Time is counted in frames, like everything in the game, so a tween's seconds
// become frames once, when it starts. A tween follows its target: it stands still while the
// target is frozen (so a paused game holds every animation) and disappears, without running any
// handler, once the target is removed.
//
// Tweens are referred to by TweenId, which goes stale when the tween is destroyed; every call
// with a stale or empty id does nothing and every query answers as for a tween that does not
// exist. A tween that has finished or been stopped stays until it is destroyed, so that an
// entity can keep one id and restart the same tween again and again.
//
//   tween = game->tweens.Start({.target = Self(), .property = TweenProperty::Position,
//                                .from = {x, y}, .to = {x2, y2}, .seconds = 2, .delay = 1,
//                                .ease = Ease::BackOut});
//   game->tweens.OnFinish(tween, [this] { GameNuboCallbackRobot(); });
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Ease.h"
#include "core/Scene.h"
#include "platform/Handle.h"
#include "platform/SlotPool.h"

namespace nubo {

class World;

using TweenId = SlotHandle<struct TweenTag>;

inline constexpr TweenId kNoTween{};

enum class TweenProperty {
  Position,  // x and y together
  Angle,     // image_angle, in degrees
  Scale,     // image_xscale and image_yscale together
  Alpha,     // image_alpha
  Value,     // no entity field: the owner reads Tweens::Value
};

enum class TweenMode {
  Once,          // start to end, then finish
  BackAndForth,  // start to end and back again without end; a turn at each end
  Loop,          // start to end, again from the start, without end; a turn at each end
  Bounce,        // start to end and back once; a turn at the far end, then finish
};

// A value of one or two components. One number fills both, so a scale tween from 1 to 1.2
// reads `.from = 1, .to = 1.2`; single-valued properties use x.
struct TweenValue {
  double x = 0, y = 0;
  constexpr TweenValue() = default;
  constexpr TweenValue(double v) : x(v), y(v) {}  // implicit: one number stands for both
  constexpr TweenValue(double x_, double y_) : x(x_), y(y_) {}
  constexpr bool operator==(const TweenValue&) const = default;
};

struct TweenSpec {
  Handle target = kNoHandle;  // none: the tween lives on its own, never frozen or removed
  TweenProperty property = TweenProperty::Value;
  TweenValue from = {}, to = {};  // initialised so that a spec may leave either out
  double seconds = 1;             // one pass, start to end
  double delay = 0;               // seconds before the first pass
  Ease ease = Ease::Linear;
  TweenMode mode = TweenMode::Once;
  double frame_rate = kSceneFrameRate;  // frames per second, to turn seconds into frames
};

using TweenHandlerId = int;  // 0 is never a handler

class Tweens {
 public:
  Tweens() = default;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // A new running tween. Its first frame is the next Advance, also when started from inside
  // Advance, so a 1-second tween at 60 frames per second ends on the 60th Advance after this.
  TweenId Start(const TweenSpec& spec);
  // A new tween that stands at its start until Restart: for an entity that keeps one tween.
  TweenId Create(const TweenSpec& spec);
  // The same tween from the beginning with new values; its handlers stay registered.
  void Restart(TweenId id, const TweenSpec& spec);

  // Handlers run after the property is set, in the order they were registered. A routine may
  // start, restart, stop or destroy any tween, its own included. A user event goes to `on`, or
  // to the tween's target when `on` is none, if that entity is active at the time.
  TweenHandlerId OnFinish(TweenId id, std::function<void()> routine);
  TweenHandlerId OnFinishUser(TweenId id, int event, Handle on = kNoHandle);
  TweenHandlerId OnTurn(TweenId id, std::function<void()> routine);
  TweenHandlerId OnTurnUser(TweenId id, int event, Handle on = kNoHandle);
  void RemoveHandler(TweenId id, TweenHandlerId handler);
  void ClearHandlers(TweenId id);

  void Pause(TweenId id);   // a running tween holds where it is
  void Resume(TweenId id);  // a paused tween goes on
  void Stop(TweenId id);    // ends it where it is, with no finish; it stays, for Restart
  void Destroy(TweenId id);
  void DestroyFor(Handle target);

  bool Exists(TweenId id) const;
  bool Running(TweenId id) const;  // started, neither paused, stopped nor finished
  bool Paused(TweenId id) const;
  // Time through the current pass, 0..1; on the way back of a back-and-forth it falls to 0.
  double Progress(TweenId id) const;
  TweenValue Value(TweenId id) const;  // the eased value last reached; the start before that
  int Count() const { return count_; }

  // One frame of every running tween, in the order of their slots.
  void Advance(World& world);

 private:
  enum class State { Standing, Running, Paused };  // standing: made, stopped or finished
  enum class On { Finish, Turn };
  struct Handler {
    TweenHandlerId id;
    On on;
    std::function<void()> routine;  // empty: raise `event`
    int event;
    Handle entity;
  };
  struct Tween {
    TweenSpec spec;
    int frames = 1;     // one pass
    int delay = 0;      // frames still to wait
    int position = 0;   // frames into the pass, 0..frames
    int direction = 1;  // +1 forward, -1 on the way back
    State state = State::Standing;
    std::uint64_t started = 0;  // the Advance it was started in; it waits for the next
    TweenValue value;
    std::vector<Handler> handlers;
    TweenHandlerId next_handler = 1;
  };
  Tween* Find(TweenId id);
  const Tween* Find(TweenId id) const;
  TweenId Make(const TweenSpec& spec, State state);
  void Reset(Tween& t, const TweenSpec& spec, State state);
  TweenHandlerId AddHandler(TweenId id, Handler h);
  void Step(World& world, TweenId id);
  void Fire(World& world, TweenId id, On on);

  SlotPool<Tween, TweenId> slots_;
  int count_ = 0;
  std::uint64_t advance_ = 0;  // Advances begun so far
};

}  // namespace nubo
