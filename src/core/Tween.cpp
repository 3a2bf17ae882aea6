#include "core/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/World.h"

namespace nubo {
namespace {

int ToFrames(double seconds, double frame_rate) {
  const double frames = seconds * frame_rate;
  if (!(frames > 0)) return 0;  // also catches NaN: bad data means no wait
  return static_cast<int>(std::min(std::round(frames), 1e9));
}

double Lerp(double a, double b, double f) {
  return a + (b - a) * f;
}

void Write(Entity& e, TweenProperty property, const TweenValue& v) {
  switch (property) {
    case TweenProperty::Position:
      e.x = v.x;
      e.y = v.y;
      break;
    case TweenProperty::Angle:
      e.image_angle = v.x;
      break;
    case TweenProperty::Scale:
      e.image_xscale = v.x;
      e.image_yscale = v.y;
      break;
    case TweenProperty::Alpha:
      e.image_alpha = v.x;
      break;
    case TweenProperty::Value:
      break;
  }
}

}  // namespace

Tweens::Tween* Tweens::Find(TweenId id) {
  return slots_.Get(id);
}

const Tweens::Tween* Tweens::Find(TweenId id) const {
  return const_cast<Tweens*>(this)->Find(id);
}

void Tweens::Reset(Tween& t, const TweenSpec& spec, State state) {
  t.spec = spec;
  // A pass of no frames would never show its end; it takes one frame instead.
  t.frames = std::max(1, ToFrames(spec.seconds, spec.frame_rate));
  t.delay = ToFrames(spec.delay, spec.frame_rate);
  t.position = 0;
  t.direction = 1;
  t.state = state;
  t.started = advance_;
  t.value = spec.from;
}

TweenId Tweens::Make(const TweenSpec& spec, State state) {
  const TweenId id = slots_.Add(Tween{});
  Reset(*slots_.Get(id), spec, state);
  ++count_;
  return id;
}

TweenId Tweens::Start(const TweenSpec& spec) {
  return Make(spec, State::Running);
}

TweenId Tweens::Create(const TweenSpec& spec) {
  return Make(spec, State::Standing);
}

void Tweens::Restart(TweenId id, const TweenSpec& spec) {
  if (Tween* t = Find(id)) Reset(*t, spec, State::Running);
}

TweenHandlerId Tweens::AddHandler(TweenId id, Handler h) {
  Tween* t = Find(id);
  if (!t) return 0;
  h.id = t->next_handler++;
  t->handlers.push_back(std::move(h));
  return t->handlers.back().id;
}

TweenHandlerId Tweens::OnFinish(TweenId id, std::function<void()> routine) {
  return AddHandler(id, {0, On::Finish, std::move(routine), 0, kNoHandle});
}

TweenHandlerId Tweens::OnFinishUser(TweenId id, int event, Handle on) {
  return AddHandler(id, {0, On::Finish, nullptr, event, on});
}

TweenHandlerId Tweens::OnTurn(TweenId id, std::function<void()> routine) {
  return AddHandler(id, {0, On::Turn, std::move(routine), 0, kNoHandle});
}

TweenHandlerId Tweens::OnTurnUser(TweenId id, int event, Handle on) {
  return AddHandler(id, {0, On::Turn, nullptr, event, on});
}

void Tweens::RemoveHandler(TweenId id, TweenHandlerId handler) {
  Tween* t = Find(id);
  if (!t) return;
  std::erase_if(t->handlers, [&](const Handler& h) { return h.id == handler; });
}

void Tweens::ClearHandlers(TweenId id) {
  if (Tween* t = Find(id)) t->handlers.clear();
}

void Tweens::Pause(TweenId id) {
  Tween* t = Find(id);
  if (t && t->state == State::Running) t->state = State::Paused;
}

void Tweens::Resume(TweenId id) {
  Tween* t = Find(id);
  if (t && t->state == State::Paused) t->state = State::Running;
}

void Tweens::Stop(TweenId id) {
  if (Tween* t = Find(id)) t->state = State::Standing;
}

void Tweens::Destroy(TweenId id) {
  if (!Find(id)) return;
  // Safe even from the tween's own handler: Fire runs a copy of the routine.
  slots_.Remove(id);
  --count_;
}

void Tweens::DestroyFor(Handle target) {
  if (target.IsNone()) return;
  for (std::uint32_t i = 0; i < slots_.SlotCount(); ++i)
    if (slots_.LiveAt(i) && slots_.At(i).spec.target == target) Destroy(slots_.IdAt(i));
}

bool Tweens::Exists(TweenId id) const {
  return Find(id) != nullptr;
}

bool Tweens::Running(TweenId id) const {
  const Tween* t = Find(id);
  return t && t->state == State::Running;
}

bool Tweens::Paused(TweenId id) const {
  const Tween* t = Find(id);
  return t && t->state == State::Paused;
}

double Tweens::Progress(TweenId id) const {
  const Tween* t = Find(id);
  return t ? static_cast<double>(t->position) / t->frames : 0;
}

TweenValue Tweens::Value(TweenId id) const {
  const Tween* t = Find(id);
  return t ? t->value : TweenValue{};
}

// Handlers may start, stop or destroy tweens, which can move the slot table, so nothing is held
// across a call: each handler is looked up again by id, and a copy of it is what runs.
void Tweens::Fire(World& world, TweenId id, On on) {
  std::vector<TweenHandlerId> ids;
  if (const Tween* t = Find(id))
    for (const Handler& h : t->handlers)
      if (h.on == on) ids.push_back(h.id);
  for (TweenHandlerId hid : ids) {
    const Tween* t = Find(id);
    if (!t) return;
    auto it = std::find_if(t->handlers.begin(), t->handlers.end(),
                           [&](const Handler& h) { return h.id == hid; });
    if (it == t->handlers.end()) continue;  // removed by an earlier handler
    if (it->routine) {
      std::function<void()> routine = it->routine;
      routine();
    } else {
      world.RunUser(it->entity.IsNone() ? t->spec.target : it->entity, it->event);
    }
  }
}

void Tweens::Step(World& world, TweenId id) {
  Tween* t = Find(id);
  if (!t) return;
  Entity* e = nullptr;
  if (!t->spec.target.IsNone()) {
    e = world.Get(t->spec.target);
    if (!e) {
      Destroy(id);
      return;
    }
    if (e->Frozen()) return;
  }
  if (t->state != State::Running || t->started == advance_) return;
  if (t->delay > 0) {
    --t->delay;
    return;
  }

  const TweenMode mode = t->spec.mode;
  if (mode == TweenMode::Loop && t->position >= t->frames) t->position = 0;
  t->position += t->direction;
  const bool atEnd = t->position >= t->frames;
  const bool atStart = t->position <= 0;
  // The ends are set, not computed, so that a tween lands exactly on them.
  if (atEnd) {
    t->value = t->spec.to;
  } else if (atStart) {
    t->value = t->spec.from;
  } else {
    const double f = ApplyEase(t->spec.ease, static_cast<double>(t->position) / t->frames);
    t->value = {Lerp(t->spec.from.x, t->spec.to.x, f), Lerp(t->spec.from.y, t->spec.to.y, f)};
  }
  if (e) Write(*e, t->spec.property, t->value);

  // The tween's own state moves on before any handler runs, so that a handler that restarts or
  // stops the tween has the last word.
  bool finish = false, turn = false;
  switch (mode) {
    case TweenMode::Once:
      finish = atEnd;
      break;
    case TweenMode::Loop:
      turn = atEnd;
      break;
    case TweenMode::BackAndForth:
      turn = atEnd || atStart;
      if (turn) t->direction = -t->direction;
      break;
    case TweenMode::Bounce:
      if (atEnd) {
        turn = true;
        t->direction = -1;
      } else if (atStart) {
        finish = true;
      }
      break;
  }
  if (finish) t->state = State::Standing;
  if (turn) Fire(world, id, On::Turn);
  if (finish) Fire(world, id, On::Finish);
}

void Tweens::Advance(World& world) {
  ++advance_;
  // Tweens started during this Advance land in new or freed slots; the stamp in Step keeps them
  // still until the next one.
  const std::uint32_t n = slots_.SlotCount();
  for (std::uint32_t i = 0; i < n; ++i)
    if (slots_.LiveAt(i)) Step(world, slots_.IdAt(i));
}

}  // namespace nubo
