// World: the entities of the running scene. It makes, finds, counts and removes them by kind,
// answers overlap and point questions, freezes all but chosen ones, and runs the phases of a
// frame in their fixed order. Removal is immediate for every question and for the frame's
// remaining handlers; the memory is given back when the frame ends.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/Entity.h"
#include "platform/SlotPool.h"

namespace nubo {

class World {
 public:
  explicit World(Game* game = nullptr) : game_(game) {}
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  template <class T, class... Args>
  T* Create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* e = owned.get();
    std::vector<KindId> kinds;
    T::AppendKinds(kinds);
    Adopt(std::move(owned), std::move(kinds), x, y);
    return e;
  }

  // By handle: the entity if it is still there (frozen or not), else null.
  Entity* Get(Handle h) const;
  template <class T>
  T* Get(Handle h) const {
    Entity* e = Get(h);
    return e && e->Is<T>() ? static_cast<T*>(e) : nullptr;
  }

  // Kind questions see only active entities: neither removed nor frozen.
  template <class T>
  T* Find() const {
    return static_cast<T*>(FindKind(T::KindIdOf()));
  }
  template <class T>
  int Count() const {
    return CountKind(T::KindIdOf());
  }
  template <class T>
  bool Exists() const {
    return FindKind(T::KindIdOf()) != nullptr;
  }
  // Entities made by `f` wait for the next walk. The bucket is looked up again at each step:
  // making an entity of a new kind may move the buckets.
  template <class T, class F>
  void ForEach(F&& f) const {
    const KindId kind = T::KindIdOf();
    const std::size_t n = Bucket(kind).size();
    for (std::size_t i = 0; i < n; ++i) {
      Entity* e = Bucket(kind)[i];
      if (Active(e)) f(*static_cast<T*>(e));
    }
  }
  template <class T>
  void DestroyAll() {
    ForEach<T>([](T& e) { e.Destroy(); });
  }
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    ForEach<T>([&](T& e) { out.push_back(&e); });
    return out;
  }

  // First active entity of the kind whose box overlaps `self`'s box placed at (x, y); self is
  // never its own hit.
  template <class T>
  T* PlaceMeeting(const Entity& self, double x, double y) const {
    return static_cast<T*>(OverlapKind(self.BoundsAt(x, y), T::KindIdOf(), &self));
  }
  template <class T>
  T* Overlapping(const Box& box) const {
    return static_cast<T*>(OverlapKind(box, T::KindIdOf(), nullptr));
  }
  template <class T>
  T* AtPoint(double px, double py) const {
    return static_cast<T*>(PointKind(px, py, T::KindIdOf()));
  }

  Entity* FindKind(KindId kind) const;
  int CountKind(KindId kind) const;
  Entity* OverlapKind(const Box& box, KindId kind, const Entity* except) const;
  Entity* PointKind(double px, double py, KindId kind) const;

  // Freezing: frozen entities are not updated, drawn or found, and their tweens stand still.
  // FreezeAllExcept passes by the entities that are not `freezable`.
  void FreezeAllExcept(const std::vector<Handle>& keep);
  void Freeze(Handle h, bool frozen);
  void UnfreezeAll();

  // Frame phases, in this order each frame.
  void RunTimers();
  void RunPointerEvents(const std::vector<PointerEvent>& pressed,
                        const std::vector<PointerEvent>& released);
  void RunSteps();
  void RunEndSteps();
  void AdvanceAnimations();
  // Draws entities by depth, interleaving `extra` items (particle systems) by their depth.
  struct DrawItem {
    int depth;
    std::function<void()> draw;
  };
  // named, when given, is told each entity's kind before it draws, and "particles" before a
  // particle system does.
  using Naming = std::function<void(const char* who)>;
  void RunDraw(const std::vector<DrawItem>& extra, const Naming& named = {});
  void RunDrawGui(const Naming& named = {});
  void RunUser(Handle h, int n);  // raises user event n on one entity, if it is still active
  void Flush();                   // frees removed entities

  // Scene change: SceneEnd for every entity, then everyone not persistent is removed.
  void EndScene();
  void StartScene();  // SceneStart for every active entity
  void EndProgram();  // ProgramEnd for every entity not removed, frozen or not

  int Size() const;  // active entities
  int Peak() const { return peak_; }
  const std::vector<Entity*>& Entities() const { return order_; }
  static bool Active(const Entity* e) { return e->alive_ && !e->frozen_; }

 private:
  void Adopt(std::unique_ptr<Entity> e, std::vector<KindId> kinds, double x, double y);
  const std::vector<Entity*>& Bucket(KindId kind) const;
  template <class F>
  void EachInOrder(F&& f);

  Game* game_;
  SlotPool<std::unique_ptr<Entity>, Handle> slots_;
  std::vector<Entity*> order_;                 // creation order
  std::vector<std::vector<Entity*>> buckets_;  // by kind id, creation order
  std::vector<std::unique_ptr<Entity>> graveyard_;
  bool dirty_ = false;
  int peak_ = 0;
};

}  // namespace nubo
