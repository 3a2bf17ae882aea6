// The 2D particle facility behind every short-lived effect of the game: brick fragments, the bomb
// explosion, the fire trail, the smokes, the death bursts, the score spark and the menu cursor.
//
// A ParticleWorld owns three kinds of object, each named by an id that goes stale (never
// dangling) when the object is destroyed, so an effect that outlives its owner is harmless:
//   - particle types: what a particle looks like and how it moves, a plain ParticleType struct
//     (`type.life = {20, 40}; type.colour = {c1, c2, c3};`);
//   - systems: a pool of live particles with an origin, a drawing depth and flags for automatic
//     update and drawing;
//   - emitters: a region inside one system from which particles are burst once or streamed every
//     step.
//
// Every position handed to a system (emitter regions, Create) is relative to its origin, and the
// origin is added only when drawing, so moving the origin carries the particles in flight with it.
// Angles are degrees counterclockwise, 0 right and 90 up, while screen y grows downward. Lives
// are whole frames.
//
// The world steps once per game frame (Update) on its own, independent of entities, so particles
// keep moving while the entities are frozen. All randomness comes from the Random given at
// construction: the same seed and the same calls give the same particles. Particles of a system
// lie in one contiguous vector, oldest first, and a step compacts it in place.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Handle.h"
#include "platform/Random.h"
#include "platform/Types.h"

namespace nubo {

// Ids of the particle world's objects, kept in slot pools.
using ParticleTypeId = SlotHandle<struct ParticleTypeTag>;
using ParticleSystemId = SlotHandle<struct ParticleSystemTag>;
using ParticleEmitterId = SlotHandle<struct ParticleEmitterTag>;

// A value picked in [min, max) at birth, then changed by `increment` every step. `wiggle` adds a
// fresh random offset in [-wiggle, wiggle) each step to the value used in that step only: an
// offset that accumulated would be a random walk and carry long-lived particles off without
// bound, where this one makes the value shimmer about its course.
struct ParticleRange {
  double min = 0, max = 0;
  double increment = 0;  // per step
  double wiggle = 0;
};

struct ColourRamp {
  Colour start = kWhite, middle = kWhite, end = kWhite;  // at birth, half-way, last frame
};

struct AlphaRamp {
  double start = 1, middle = 1, end = 1;
};

struct LifeRange {
  int min = 100, max = 100;  // frames, both included
};

struct ParticleGravity {
  double amount = 0;       // units per frame, added to the motion every step
  double direction = 270;  // towards; 270 is down the screen
};

enum class ParticleFrames {
  Fixed,    // always `frame`
  Animate,  // from `frame` on, `frame_speed` sprite frames per step
  Random,   // one frame of the sprite picked at birth
};

// Side in field units of the square drawn for a type without a picture, at size 1 and scale 1.
inline constexpr double kParticlePrimitiveSide = 16;

struct ParticleType {
  SpriteId shape = kNoSprite;  // none: a filled square, so effects show before art exists
  ParticleFrames frames = ParticleFrames::Fixed;
  double frame = 0;
  double frame_speed = 1;
  ParticleRange size{1, 1};  // scale factor of the shape, never below 0
  double xscale = 1, yscale = 1;
  ColourRamp colour;
  AlphaRamp alpha;
  ParticleRange speed;      // units per frame, never below 0
  ParticleRange direction;  // degrees
  ParticleGravity gravity;
  ParticleRange orientation;          // degrees, the angle the shape is drawn at
  bool orientation_relative = false;  // add the direction of motion to the orientation
  bool additive = false;
  LifeRange life;
};

enum class EmitterShape {
  Box,      // the whole box
  Ellipse,  // the ellipse inscribed in the box
  Diamond,  // the diamond whose corners are the middles of the box's sides
  Line,     // the segment from (x1, y1) to (x2, y2)
};

enum class EmitterDistribution {
  Uniform,
  Gaussian,         // concentrated at the centre, never outside the region
  InverseGaussian,  // concentrated at the rim
};

struct EmitterRegion {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // relative to the system's origin
  EmitterShape shape = EmitterShape::Box;
  EmitterDistribution distribution = EmitterDistribution::Uniform;
};

// One live particle, as Particles() shows it. The "shown" values are the ones drawn this frame.
struct Particle {
  double x = 0, y = 0;    // relative to the system's origin
  double vx = 0, vy = 0;  // the motion of the last step, before wiggle; gravity is folded in
  double speed = 0;       // |(vx, vy)|
  double direction = 0;   // of (vx, vy), degrees
  double size = 1;
  double orientation = 0;
  double shown_size = 1;
  double shown_angle = 0;
  double frame = 0;  // for random frames: the fraction of the sprite's frames, resolved when drawn
  Colour colour = kWhite;
  double alpha = 1;
  int age = 0;   // steps lived
  int life = 1;  // removed by the step that brings age to life
  std::uint32_t type = 0;
};

// A live system that draws automatically, with its depth, as listed for the world's drawing.
struct ParticleSystemDepth {
  ParticleSystemId system;
  int depth = 0;
};

class ParticleWorld {
 public:
  explicit ParticleWorld(Random& random);
  ~ParticleWorld();
  ParticleWorld(const ParticleWorld&) = delete;
  ParticleWorld& operator=(const ParticleWorld&) = delete;

  // Types. Particles read their type every step, so changing it changes particles in flight.
  // The pointer from Type is null for a stale id and valid until the next CreateType.
  ParticleTypeId CreateType(const ParticleType& settings = {});
  ParticleType* Type(ParticleTypeId id);
  const ParticleType* Type(ParticleTypeId id) const;
  void DestroyType(ParticleTypeId id);  // its particles vanish with it

  // Systems. A stale id is ignored and reads as an empty system at depth 0.
  ParticleSystemId CreateSystem(int depth = 0);
  void DestroySystem(ParticleSystemId id);  // and its emitters
  bool Exists(ParticleSystemId id) const;
  void SetOrigin(ParticleSystemId id, double x, double y);
  Point Origin(ParticleSystemId id) const;
  void SetDepth(ParticleSystemId id, int depth);  // lower is drawn in front
  int Depth(ParticleSystemId id) const;
  void SetAutoUpdate(ParticleSystemId id, bool on);  // on at creation
  bool AutoUpdate(ParticleSystemId id) const;
  void SetAutoDraw(ParticleSystemId id, bool on);  // on at creation
  bool AutoDraw(ParticleSystemId id) const;
  int ParticleCount(ParticleSystemId id) const;
  std::span<const Particle> Particles(ParticleSystemId id) const;  // oldest first
  void Clear(ParticleSystemId id);
  // count particles at (x, y), without an emitter.
  void Create(ParticleSystemId system, ParticleTypeId type, double x, double y, int count = 1);

  // Emitters. A count n < 0 makes one particle with chance 1/|n|.
  ParticleEmitterId CreateEmitter(ParticleSystemId system, const EmitterRegion& region = {});
  void DestroyEmitter(ParticleEmitterId id);
  bool Exists(ParticleEmitterId id) const;
  void SetRegion(ParticleEmitterId id, const EmitterRegion& region);
  EmitterRegion Region(ParticleEmitterId id) const;
  void Burst(ParticleEmitterId id, ParticleTypeId type, int count);
  // From the next step on, count particles every step of the emitter's system; 0 stops.
  void Stream(ParticleEmitterId id, ParticleTypeId type, int count);

  // One step of every system whose automatic update is on.
  void Update();
  // One step of this system whatever its flag: existing particles age, die and move, then its
  // emitters stream, so a particle is drawn in exactly `life` frames and first where it was born.
  void UpdateSystem(ParticleSystemId id);

  void Draw(Graphics& graphics, ParticleSystemId id) const;
  // Drawing against anything with Graphics' calls (Drawing, CurrentBlend, SetBlend, DrawSprite,
  // DrawRect, Sprite), so what would be drawn can be recorded.
  template <class Canvas>
  void DrawOn(Canvas& canvas, ParticleSystemId id) const;

  // Live systems with automatic drawing on, in drawing order: deepest first, ties by creation.
  std::vector<ParticleSystemDepth> SystemsByDepth() const;
  int TotalParticles() const;
  // Particles the systems have room for, live or not: what the particle storage holds.
  std::size_t ParticleRoom() const;
  void DestroyAll();  // every system, emitter and type

 private:
  struct Impl;
  const ParticleType& TypeAt(std::uint32_t index) const;
  std::unique_ptr<Impl> impl_;
};

template <class Canvas>
void ParticleWorld::DrawOn(Canvas& canvas, ParticleSystemId id) const {
  if (!canvas.Drawing()) return;
  const std::span<const Particle> particles = Particles(id);
  if (particles.empty()) return;
  const Point origin = Origin(id);
  const Blend before = canvas.CurrentBlend();
  Blend blend = before;
  std::uint32_t last_type = UINT32_MAX;
  const ParticleType* type = nullptr;
  int sprite_frames = 1;
  // Runs of particles of one picture go to the renderer as one batch, drawn in order.
  thread_local std::vector<Graphics::SpriteCopy> batch;
  batch.clear();
  SpriteId batch_shape = kNoSprite;
  auto flush = [&] {
    if (!batch.empty()) canvas.DrawSprites(batch_shape, batch);
    batch.clear();
  };
  for (const Particle& p : particles) {
    if (p.type != last_type) {
      last_type = p.type;
      type = &TypeAt(p.type);
      const Blend wanted = type->additive ? Blend::Additive : Blend::Normal;
      if (wanted != blend || type->shape != batch_shape) flush();
      if (wanted != blend) {
        canvas.SetBlend(wanted);
        blend = wanted;
      }
      batch_shape = type->shape;
      if (type->shape != kNoSprite && type->frames == ParticleFrames::Random) {
        sprite_frames = canvas.Sprite(type->shape).frames;
      }
    }
    if (p.shown_size <= 0 || p.alpha <= 0) continue;
    const double x = origin.x + p.x, y = origin.y + p.y;
    const double xs = p.shown_size * type->xscale, ys = p.shown_size * type->yscale;
    if (type->shape == kNoSprite) {
      const double hw = kParticlePrimitiveSide * xs / 2, hh = kParticlePrimitiveSide * ys / 2;
      canvas.DrawRect(x - hw, y - hh, x + hw, y + hh, p.colour, p.alpha);
      continue;
    }
    double frame = p.frame;
    if (type->frames == ParticleFrames::Random) {
      frame = static_cast<double>(static_cast<int>(p.frame * sprite_frames));
    }
    batch.push_back({frame, x, y, xs, ys, p.shown_angle, p.colour, p.alpha});
  }
  flush();
  if (blend != before) canvas.SetBlend(before);
}

}  // namespace nubo
