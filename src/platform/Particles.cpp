/*
 * Simulates particles for many independent systems. Types, systems and emitters live in three slot
 * pools inside Impl and are reached through ids, and calls with an id that finds nothing do
 * nothing or return a default. Create and Burst spawn at once, while Stream only stores a request
 * that Step carries out on each update, after the older particles have aged and moved. A particle
 * names its type by bare slot index, so a type's particles must go when the type does. All chance
 * comes from one shared Random, so the order and number of draws decide what every later particle
 * looks like.
 */
#include "platform/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/SlotPool.h"

namespace nubo {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

// Particles are stored by value in order of creation, and removal keeps that order. The system
// owns the emitters listed here: they are removed with it.
struct System {
  Point origin;
  int depth = 0;
  bool auto_update = true;
  bool auto_draw = true;
  std::uint64_t serial = 0;  // creation order, for ties in depth
  std::vector<Particle> particles;
  std::vector<ParticleEmitterId> emitters;
};

// `system` points back to the owner, whose `emitters` list holds this emitter's id; creating and
// destroying must keep the two in step. A stream_count of 0 means no stream, and a negative one a
// chance per step.
struct Emitter {
  ParticleSystemId system;
  EmitterRegion region;
  ParticleTypeId stream_type;
  int stream_count = 0;
};

// What a step needs of a type beyond its settings, worked out once per run of equal types.
struct TypeStep {
  double gx = 0, gy = 0;
  bool gravity = false;
  bool steer = false;  // base speed or direction change
  bool wiggle_motion = false;
};

// Saves a sine and cosine per particle. The result is never kept beyond one Step, so settings
// changed through Type() take effect at the next step.
TypeStep StepOf(const ParticleType& t) {
  TypeStep s;
  s.gravity = t.gravity.amount != 0;
  s.gx = t.gravity.amount * std::cos(t.gravity.direction * kRadians);
  s.gy = -t.gravity.amount * std::sin(t.gravity.direction * kRadians);
  s.steer = t.speed.increment != 0 || t.direction.increment != 0;
  s.wiggle_motion = t.speed.wiggle != 0 || t.direction.wiggle != 0;
  return s;
}

// Directions are degrees counter-clockwise with y growing downwards, hence the minus: speed 2 at
// 90 degrees gives vx 0, vy -2. Must follow any change to speed or direction, since plain movement
// reads only vx and vy.
void SetMotion(Particle& p) {
  p.vx = p.speed * std::cos(p.direction * kRadians);
  p.vy = -p.speed * std::sin(p.direction * kRadians);
}

// MergeColour's rounding through lround is a library call per channel; a frame of thousands of
// particles notices it. Adding a half and truncating rounds the same for these positive values.
Colour Mix(Colour a, Colour b, double t) {
  // The bytes widen to int, so q - p may be negative: from 200 to 100 at t = 0.25 gives 175.5, cut
  // to 175. With t in 0..1 the sum stays below 256.
  auto mix = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(p + (q - p) * t + 0.5);
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// The colour and alpha ramps run over the frames a particle is seen, so its last frame shows the
// end values exactly.
void Ramp(Particle& p, const ParticleType& t) {
  // With a life of 5, ages 0 to 4 give f = 0, 0.25, 0.5, 0.75 and 1, so age 2 shows the middle
  // values. A life of 1 would divide by zero and shows the start values instead.
  const double f = p.life > 1 ? static_cast<double>(p.age) / (p.life - 1) : 0.0;
  if (f <= 0.5) {
    const double k = f * 2;
    p.colour = Mix(t.colour.start, t.colour.middle, k);
    p.alpha = t.alpha.start + (t.alpha.middle - t.alpha.start) * k;
  } else {
    const double k = (f - 0.5) * 2;
    p.colour = Mix(t.colour.middle, t.colour.end, k);
    p.alpha = t.alpha.middle + (t.alpha.end - t.alpha.middle) * k;
  }
}

}  // namespace

struct ParticleWorld::Impl {
  explicit Impl(Random& r) : random(r) {}

  // Held by reference, so the generator must outlive the world.
  Random& random;
  SlotPool<ParticleType, ParticleTypeId> types;
  SlotPool<System, ParticleSystemId> systems;
  SlotPool<Emitter, ParticleEmitterId> emitters;
  std::uint64_t next_serial = 0;

  // A range of a single value draws nothing from the generator. Widening one setting therefore
  // shifts all the draws that come after it.
  double Pick(const ParticleRange& r) {
    return r.min == r.max ? r.min : random.Range(r.min, r.max);
  }
  double Wiggle(double w) { return w == 0 ? 0 : random.Range(-w, w); }

  // A count n < 0 is one particle with chance 1/|n|.
  int Amount(int count) {
    if (count >= 0) return count;
    // Adding one before negating keeps the lowest int in range, where plain negation would
    // overflow. A count of -4 asks for Int(3), and -1 for Int(0).
    return random.Int(-(count + 1)) == 0 ? 1 : 0;
  }

  // A value in [-1, 1] across the region's half-width.
  double Sample(EmitterDistribution d) {
    switch (d) {
      case EmitterDistribution::Uniform:
        return random.Range(-1, 1);
      case EmitterDistribution::Gaussian:
        // Three deviations to the rim; the rare draw beyond it is drawn again.
        for (int i = 0; i < 8; ++i) {
          const double g = random.Gaussian() / 3;
          if (std::abs(g) <= 1) return g;
        }
        // Eight misses in a row settle for the centre, which bounds the loop and the number of
        // draws.
        return 0;
      case EmitterDistribution::InverseGaussian: {
        const double g = Sample(EmitterDistribution::Gaussian);
        // Mirrors each half so that the crowded centre moves to the rim: 0.1 becomes 0.9, and -0.2
        // becomes -0.8.
        return g >= 0 ? 1 - g : -1 - g;
      }
    }
    return 0;
  }

  // Picks u and v in -1..1 and scales them to the region: with x1 = 10 and x2 = 30, u = -0.5 lands
  // on x = 15. Swapped corners only turn the half-width negative, which mirrors the shape.
  Point Place(const EmitterRegion& r) {
    const double cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
    const double hw = (r.x2 - r.x1) / 2, hh = (r.y2 - r.y1) / 2;
    double u = 0, v = 0;
    switch (r.shape) {
      case EmitterShape::Box:
        u = Sample(r.distribution);
        v = Sample(r.distribution);
        break;
      case EmitterShape::Line:
        // One draw serves both axes, so points lie on the segment from (x1, y1) to (x2, y2).
        u = v = Sample(r.distribution);
        break;
      case EmitterShape::Diamond: {
        // A square turned by 45 degrees: |u| + |v| = max(|a|, |b|) <= 1.
        const double a = Sample(r.distribution), b = Sample(r.distribution);
        u = (a + b) / 2;
        v = (a - b) / 2;
        break;
      }
      case EmitterShape::Ellipse:
        if (r.distribution == EmitterDistribution::InverseGaussian) {
          // Both axes near their rims would fall outside the disc, so pick the radius instead.
          const double radius = std::abs(Sample(r.distribution));
          const double angle = random.Real(2 * std::numbers::pi);
          u = radius * std::cos(angle);
          v = radius * std::sin(angle);
          break;
        }
        // Draws points in the square until one falls in the unit disc, which keeps a uniform
        // spread even. After 16 misses u and v are still 0, the centre.
        for (int i = 0; i < 16; ++i) {
          const double a = Sample(r.distribution), b = Sample(r.distribution);
          if (a * a + b * b <= 1) {
            u = a;
            v = b;
            break;
          }
        }
        break;
    }
    return {cx + u * hw, cy + v * hh};
  }

  // `type_index` must be the slot of `t`, because later steps find the settings through the index
  // alone. The new particle has age 0 and shows its size and angle without wiggle until its first
  // step.
  void Spawn(System& s, std::uint32_t type_index, const ParticleType& t, double x, double y) {
    Particle p;
    p.x = x;
    p.y = y;
    p.type = type_index;
    // At least 1, so that the particle exists until the next step even if the type's range reaches
    // zero or below.
    p.life = std::max(1, random.IntRange(t.life.min, t.life.max));
    p.speed = std::max(0.0, Pick(t.speed));
    p.direction = Pick(t.direction);
    SetMotion(p);
    p.size = std::max(0.0, Pick(t.size));
    p.shown_size = p.size;
    p.orientation = Pick(t.orientation);
    p.shown_angle = p.orientation + (t.orientation_relative ? p.direction : 0);
    p.frame = t.frames == ParticleFrames::Random ? random.Real(1) : t.frame;
    Ramp(p, t);
    s.particles.push_back(p);
  }

  // Looks the type up at every call, so a stream whose type was destroyed simply emits nothing,
  // and draws no random numbers either.
  void Emit(System& s, ParticleTypeId type, const EmitterRegion& region, int count) {
    const ParticleType* t = types.Get(type);
    if (!t) return;
    for (int n = Amount(count); n > 0; --n) {
      const Point at = Place(region);
      Spawn(s, type.index, *t, at.x, at.y);
    }
  }

  // Moves one particle by a frame. Steering comes first, gravity then adds to the refreshed vx and
  // vy, and the position changes last, so both act in the same frame.
  void Advance(Particle& p, const ParticleType& t, const TypeStep& step) {
    if (step.steer) {
      // Slowing down ends at a standstill; a negative speed would send the particle backwards.
      p.speed = std::max(0.0, p.speed + t.speed.increment);
      p.direction += t.direction.increment;
      SetMotion(p);
    }
    if (step.gravity) {
      // Gravity is folded into speed and direction, so a falling particle faces where it falls.
      p.vx += step.gx;
      p.vy += step.gy;
      p.speed = std::sqrt(p.vx * p.vx + p.vy * p.vy);
      // At zero speed atan2 would answer 0, so the old direction is kept. Otherwise this inverts
      // SetMotion: vx 0 and vy 2 give -90, stored as 270.
      if (p.speed > 0) {
        p.direction = std::atan2(-p.vy, p.vx) / kRadians;
        if (p.direction < 0) p.direction += 360;
      }
    }
    if (step.wiggle_motion) {
      // The wiggle goes into local copies, so it shakes the path without building up in the stored
      // speed and direction. Shown size and angle below treat their wiggle the same way.
      const double speed = std::max(0.0, p.speed + Wiggle(t.speed.wiggle));
      const double direction = (p.direction + Wiggle(t.direction.wiggle)) * kRadians;
      p.x += speed * std::cos(direction);
      p.y -= speed * std::sin(direction);
    } else {
      p.x += p.vx;
      p.y += p.vy;
    }
    p.size = std::max(0.0, p.size + t.size.increment);
    p.shown_size = std::max(0.0, p.size + Wiggle(t.size.wiggle));
    p.orientation += t.orientation.increment;
    p.shown_angle =
        p.orientation + Wiggle(t.orientation.wiggle) + (t.orientation_relative ? p.direction : 0);
    if (t.frames == ParticleFrames::Animate) p.frame += t.frame_speed;
    Ramp(p, t);
  }

  // Ages, moves and compacts the particles in one pass, then lets the streams emit. Particles born
  // here therefore stay at their spawn point with age 0 until the next step.
  void Step(System& s) {
    std::vector<Particle>& ps = s.particles;
    std::size_t kept = 0;
    // Stands for no type yet, so the first surviving particle fills `t` and `step` before Advance
    // uses them.
    std::uint32_t last_type = UINT32_MAX;
    const ParticleType* t = nullptr;
    TypeStep step;
    for (std::size_t i = 0; i < ps.size(); ++i) {
      Particle& p = ps[i];
      // A life of 3 survives two steps and goes at the third, so it is seen at ages 0, 1 and 2,
      // the span that Ramp divides by.
      if (++p.age >= p.life) continue;
      if (p.type != last_type) {
        last_type = p.type;
        // Reads the slot without a liveness check. That holds because DestroyType erases a type's
        // particles as soon as it frees the slot.
        t = &types.All()[p.type].value;
        step = StepOf(*t);
      }
      Advance(p, *t, step);
      // Survivors slide down over the dead in their old order; nothing is copied until the first
      // gap appears.
      if (kept != i) ps[kept] = p;
      ++kept;
    }
    ps.resize(kept);
    // Must come after the resize, which would cut off anything appended earlier. Emit adds to the
    // particles only, so the emitter list does not change under this loop.
    for (const ParticleEmitterId id : s.emitters) {
      const Emitter* e = emitters.Get(id);
      if (e && e->stream_count != 0) Emit(s, e->stream_type, e->region, e->stream_count);
    }
  }

  void RemoveSystem(ParticleSystemId id) {
    System* s = systems.Get(id);
    if (!s) return;
    // Emitters go first, while the list naming them still exists. DestroyEmitter would erase from
    // this very list during the loop, so the pool is called directly.
    for (const ParticleEmitterId e : s->emitters) emitters.Remove(e);
    // The pool drops the system's storage with it, so hundreds of reused slots do not each keep
    // the largest burst they ever held all through a long game.
    systems.Remove(id);
  }
};

ParticleWorld::ParticleWorld(Random& random) : impl_(std::make_unique<Impl>(random)) {}
// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
ParticleWorld::~ParticleWorld() = default;

// Unchecked: the index must come from a particle still held by a system.
const ParticleType& ParticleWorld::TypeAt(std::uint32_t index) const {
  return impl_->types.All()[index].value;
}

ParticleTypeId ParticleWorld::CreateType(const ParticleType& settings) {
  return impl_->types.Add(settings);
}

ParticleType* ParticleWorld::Type(ParticleTypeId id) {
  return impl_->types.Get(id);
}
const ParticleType* ParticleWorld::Type(ParticleTypeId id) const {
  return impl_->types.Get(id);
}

void ParticleWorld::DestroyType(ParticleTypeId id) {
  // The match below goes by slot index alone and could not tell two types apart, so a removal that
  // fails must leave the particles untouched.
  if (!impl_->types.Remove(id)) return;
  // At once, so that no particle is left naming a slot a later type may take.
  for (auto& slot : impl_->systems.All()) {
    if (!slot.live) continue;
    std::erase_if(slot.value.particles, [&](const Particle& p) { return p.type == id.index; });
  }
}

ParticleSystemId ParticleWorld::CreateSystem(int depth) {
  System s;
  s.depth = depth;
  // Serials are not reused, unlike slots, so they still give the creation order after systems have
  // come and gone.
  s.serial = impl_->next_serial++;
  return impl_->systems.Add(s);
}

void ParticleWorld::DestroySystem(ParticleSystemId id) {
  impl_->RemoveSystem(id);
}

bool ParticleWorld::Exists(ParticleSystemId id) const {
  return impl_->systems.Get(id) != nullptr;
}

// Only stores the origin; the particles' own coordinates do not change.
void ParticleWorld::SetOrigin(ParticleSystemId id, double x, double y) {
  if (System* s = impl_->systems.Get(id)) s->origin = {x, y};
}

Point ParticleWorld::Origin(ParticleSystemId id) const {
  const System* s = impl_->systems.Get(id);
  return s ? s->origin : Point{};
}

void ParticleWorld::SetDepth(ParticleSystemId id, int depth) {
  if (System* s = impl_->systems.Get(id)) s->depth = depth;
}

// An unknown id gives 0, which is also a valid depth; Exists tells them apart.
int ParticleWorld::Depth(ParticleSystemId id) const {
  const System* s = impl_->systems.Get(id);
  return s ? s->depth : 0;
}

void ParticleWorld::SetAutoUpdate(ParticleSystemId id, bool on) {
  if (System* s = impl_->systems.Get(id)) s->auto_update = on;
}

bool ParticleWorld::AutoUpdate(ParticleSystemId id) const {
  const System* s = impl_->systems.Get(id);
  return s && s->auto_update;
}

void ParticleWorld::SetAutoDraw(ParticleSystemId id, bool on) {
  if (System* s = impl_->systems.Get(id)) s->auto_draw = on;
}

bool ParticleWorld::AutoDraw(ParticleSystemId id) const {
  const System* s = impl_->systems.Get(id);
  return s && s->auto_draw;
}

int ParticleWorld::ParticleCount(ParticleSystemId id) const {
  const System* s = impl_->systems.Get(id);
  return s ? static_cast<int>(s->particles.size()) : 0;
}

// The span views the system's own storage, so stepping, spawning into, clearing or destroying the
// system can invalidate it.
std::span<const Particle> ParticleWorld::Particles(ParticleSystemId id) const {
  const System* s = impl_->systems.Get(id);
  if (!s) return {};
  return s->particles;
}

// Emitters and their streams stay, so a streaming system fills again at its next step.
void ParticleWorld::Clear(ParticleSystemId id) {
  if (System* s = impl_->systems.Get(id)) s->particles.clear();
}

void ParticleWorld::Create(ParticleSystemId system, ParticleTypeId type, double x, double y,
                           int count) {
  System* s = impl_->systems.Get(system);
  const ParticleType* t = impl_->types.Get(type);
  if (!s || !t) return;
  for (int n = impl_->Amount(count); n > 0; --n) impl_->Spawn(*s, type.index, *t, x, y);
}

// Returns a default id when the system is unknown. Otherwise the emitter is linked both ways, and
// its place in the list sets its turn in Step.
ParticleEmitterId ParticleWorld::CreateEmitter(ParticleSystemId system,
                                               const EmitterRegion& region) {
  System* s = impl_->systems.Get(system);
  if (!s) return {};
  Emitter e;
  e.system = system;
  e.region = region;
  const ParticleEmitterId id = impl_->emitters.Add(e);
  s->emitters.push_back(id);
  return id;
}

void ParticleWorld::DestroyEmitter(ParticleEmitterId id) {
  const Emitter* e = impl_->emitters.Get(id);
  if (!e) return;
  // Unlinks before removing, as `e` points into the pool entry that the next line frees. Particles
  // already emitted live on.
  if (System* s = impl_->systems.Get(e->system)) std::erase(s->emitters, id);
  impl_->emitters.Remove(id);
}

bool ParticleWorld::Exists(ParticleEmitterId id) const {
  return impl_->emitters.Get(id) != nullptr;
}

void ParticleWorld::SetRegion(ParticleEmitterId id, const EmitterRegion& region) {
  if (Emitter* e = impl_->emitters.Get(id)) e->region = region;
}

EmitterRegion ParticleWorld::Region(ParticleEmitterId id) const {
  const Emitter* e = impl_->emitters.Get(id);
  return e ? e->region : EmitterRegion{};
}

void ParticleWorld::Burst(ParticleEmitterId id, ParticleTypeId type, int count) {
  const Emitter* e = impl_->emitters.Get(id);
  if (!e) return;
  if (System* s = impl_->systems.Get(e->system)) impl_->Emit(*s, type, e->region, count);
}

// Replaces any earlier stream, as an emitter holds just one; a count of 0 stops it. Nothing
// appears until the system's next step.
void ParticleWorld::Stream(ParticleEmitterId id, ParticleTypeId type, int count) {
  if (Emitter* e = impl_->emitters.Get(id)) {
    e->stream_type = type;
    e->stream_count = count;
  }
}

// Goes in slot order, not by depth, so slot order also decides which system draws random numbers
// first.
void ParticleWorld::Update() {
  for (auto& slot : impl_->systems.All()) {
    if (slot.live && slot.value.auto_update) impl_->Step(slot.value);
  }
}

// Ignores auto_update, so a system that has it on advances twice in a frame that calls both this
// and Update.
void ParticleWorld::UpdateSystem(ParticleSystemId id) {
  if (System* s = impl_->systems.Get(id)) impl_->Step(*s);
}

void ParticleWorld::Draw(Graphics& graphics, ParticleSystemId id) const {
  DrawOn(graphics, id);
}

std::vector<ParticleSystemDepth> ParticleWorld::SystemsByDepth() const {
  struct Entry {
    ParticleSystemDepth out;
    std::uint64_t serial;
  };
  std::vector<Entry> entries;
  const auto& all = impl_->systems.All();
  for (std::uint32_t i = 0; i < all.size(); ++i) {
    if (all[i].live && all[i].value.auto_draw) {
      entries.push_back({{impl_->systems.IdAt(i), all[i].value.depth}, all[i].value.serial});
    }
  }
  // Greatest depth first, then oldest first: depths 5, 0, 5 in creation order come out as first,
  // third, second. std::sort may reorder equals, so the serial is what fixes ties.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.out.depth != b.out.depth ? a.out.depth > b.out.depth : a.serial < b.serial;
  });
  std::vector<ParticleSystemDepth> result;
  result.reserve(entries.size());
  for (const Entry& e : entries) result.push_back(e.out);
  return result;
}

int ParticleWorld::TotalParticles() const {
  std::size_t total = 0;
  for (const auto& slot : impl_->systems.All()) {
    if (slot.live) total += slot.value.particles.size();
  }
  return static_cast<int>(total);
}

std::size_t ParticleWorld::ParticleRoom() const {
  std::size_t room = 0;
  // Counts capacity rather than size, and dead slots as well, so storage kept by removed systems
  // would show up here.
  for (const auto& slot : impl_->systems.All()) room += slot.value.particles.capacity();
  return room;
}

// Systems go first and take their particles and emitters along, so no particle is left to name a
// type when the types are removed, and DestroyType's search can be skipped.
void ParticleWorld::DestroyAll() {
  auto& systems = impl_->systems.All();
  for (std::uint32_t i = 0; i < systems.size(); ++i) {
    if (systems[i].live) impl_->RemoveSystem(impl_->systems.IdAt(i));
  }
  auto& types = impl_->types.All();
  for (std::uint32_t i = 0; i < types.size(); ++i) {
    if (types[i].live) impl_->types.Remove(impl_->types.IdAt(i));
  }
}

}  // namespace nubo
