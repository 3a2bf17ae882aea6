/*
 * Keeps entities in three tables: the slots own them, while the creation-order list and the
 * per-kind buckets hold bare pointers. Adopt enters a new entity in all three, the kind queries
 * scan one bucket, and the frame phases walk the ordered list. Removal is in two stages: a cleared
 * alive_ flag hides an entity from queries and phases at once, and Flush later drops the pointers
 * and frees the object. Flush must therefore not run from inside a handler that a phase is still
 * calling.
 */
#include "core/World.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"

namespace nubo {

World::~World() {
  // Entities may look at one another while they go; give them a world that still stands.
  order_.clear();
  buckets_.clear();
  graveyard_.clear();
  slots_.Clear();
}

// The entity is fully registered, with handle, game and position set, before its Create runs, so
// that handler can already find itself through the world or make further entities.
void World::Adopt(std::unique_ptr<Entity> owned, std::vector<KindId> kinds, double x, double y) {
  Entity* e = owned.get();
  e->handle_ = slots_.Add(std::move(owned));
  e->kinds_ = std::move(kinds);
  e->game = game_;
  e->x = e->xprevious = e->xstart = x;
  e->y = e->yprevious = e->ystart = y;
  order_.push_back(e);
  for (KindId kind : e->kinds_) {
    const auto k = static_cast<std::size_t>(kind);
    // Growing the table may move the buckets, so a reference got from Bucket must not be held
    // across a creation.
    if (k >= buckets_.size()) buckets_.resize(k + 1);
    buckets_[k].push_back(e);
  }
  peak_ = std::max(peak_, Size());
  e->Create();
  e->created_ = true;
}

Entity* World::Get(Handle h) const {
  const std::unique_ptr<Entity>* slot = slots_.Get(h);
  return slot && (*slot)->alive_ ? slot->get() : nullptr;
}

const std::vector<Entity*>& World::Bucket(KindId kind) const {
  // Asking never grows the table, so a bucket in use never moves under a question.
  static const std::vector<Entity*> none;
  const auto k = static_cast<std::size_t>(kind);
  return k < buckets_.size() ? buckets_[k] : none;
}

Entity* World::FindKind(KindId kind) const {
  for (Entity* e : Bucket(kind))
    if (Active(e)) return e;
  return nullptr;
}

int World::CountKind(KindId kind) const {
  int n = 0;
  for (Entity* e : Bucket(kind)) n += Active(e);
  return n;
}

Entity* World::OverlapKind(const Box& box, KindId kind, const Entity* except) const {
  for (Entity* e : Bucket(kind)) {
    if (e == except || !Active(e) || !e->HasMask()) continue;
    if (box.Overlaps(e->Bounds())) return e;
  }
  return nullptr;
}

Entity* World::PointKind(double px, double py, KindId kind) const {
  for (Entity* e : Bucket(kind)) {
    if (!Active(e) || !e->HasMask()) continue;
    if (e->Bounds().Contains(px, py)) return e;
  }
  return nullptr;
}

// Sets the flag afresh on the whole list: an entity in `keep`, or one not freezable, is thawed if
// it was frozen before.
void World::FreezeAllExcept(const std::vector<Handle>& keep) {
  for (Entity* e : order_)
    e->frozen_ = e->freezable && std::find(keep.begin(), keep.end(), e->handle_) == keep.end();
}

void World::Freeze(Handle h, bool frozen) {
  if (Entity* e = Get(h)) e->frozen_ = frozen;
}

void World::UnfreezeAll() {
  for (Entity* e : order_) e->frozen_ = false;
}

// Entities made during a phase wait for the next phase: each phase walks the entities that
// existed when it began, in creation order.
template <class F>
void World::EachInOrder(F&& f) {
  // The count is fixed here and entries are reached by index because a handler may append to
  // order_ and move its storage.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entity* e = order_[i];
    if (Active(e)) f(*e);
  }
}

void World::RunTimers() {
  EachInOrder([](Entity& e) {
    for (int n = 0; n < Entity::kTimers && Active(&e); ++n) {
      int& t = e.timer[static_cast<std::size_t>(n)];
      if (t <= 0) continue;
      if (--t == 0) {
        // Disarmed before the call, so the handler can set the same timer again and have its value
        // stand. A timer set to 2 rings on the second pass.
        t = -1;
        e.Timer(n);
      }
    }
  });
}

void World::RunPointerEvents(const std::vector<PointerEvent>& pressed,
                             const std::vector<PointerEvent>& released) {
  if (pressed.empty() && released.empty()) return;
  EachInOrder([&](Entity& e) {
    if (!e.HasMask()) return;
    for (const PointerEvent& p : pressed)
      if (Active(&e) && e.Bounds().Contains(p.x, p.y)) e.PointerPressed(p);
    for (const PointerEvent& p : released)
      if (Active(&e) && e.Bounds().Contains(p.x, p.y)) e.PointerReleased(p);
  });
}

void World::RunSteps() {
  EachInOrder([](Entity& e) {
    e.xprevious = e.x;
    e.yprevious = e.y;
    e.Step();
  });
}

void World::RunEndSteps() {
  EachInOrder([](Entity& e) { e.EndStep(); });
}

void World::AdvanceAnimations() {
  EachInOrder([](Entity& e) {
    if (e.sprite_index == kNoSprite || !e.game || e.image_speed == 0) return;
    const double frames = e.game->graphics().Sprite(e.sprite_index).frames;
    e.image_index += e.image_speed;
    if (e.image_index >= frames) {
      // Wraps by whole cycles and keeps the fraction: with 4 frames, 4.5 becomes 0.5. Below zero,
      // -0.5 gains one cycle and becomes 3.5.
      e.image_index -= frames * std::floor(e.image_index / frames);
      e.AnimationEnd();
    } else if (e.image_index < 0) {
      e.image_index += frames * std::ceil(-e.image_index / frames);
      e.AnimationEnd();
    }
  });
}

void World::RunDraw(const std::vector<DrawItem>& extra, const Naming& named) {
  // Higher depth is drawn first so that lower depth ends up in front; ties keep creation order.
  struct Item {
    int depth;
    std::size_t order;
    Entity* e;
    const DrawItem* other;
  };
  std::vector<Item> items;
  items.reserve(order_.size() + extra.size());
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Entity* e = order_[i];
    if (Active(e) && e->visible) items.push_back({e->depth, i, e, nullptr});
  }
  // Extras are numbered after the entities, so at equal depth they draw over them.
  for (std::size_t i = 0; i < extra.size(); ++i)
    items.push_back({extra[i].depth, order_.size() + i, nullptr, &extra[i]});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (const Item& it : items) {
    if (it.e) {
      // Asked again because an earlier Draw may have removed or frozen this entity since the list
      // was built.
      if (!Active(it.e)) continue;
      if (named) named(it.e->KindName());
      it.e->Draw();
    } else {
      if (named) named("particles");
      it.other->draw();
    }
  }
}

void World::RunDrawGui(const Naming& named) {
  // The GUI layer keeps the same order as the field: the fades, deepest in front, cover all.
  std::vector<Entity*> items;
  for (Entity* e : order_)
    if (Active(e) && e->visible) items.push_back(e);
  std::stable_sort(items.begin(), items.end(),
                   [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
  for (Entity* e : items) {
    if (!Active(e)) continue;
    if (named) named(e->KindName());
    e->DrawGui();
  }
}

void World::RunUser(Handle h, int n) {
  Entity* e = Get(h);
  // Get also returns frozen entities, hence the second test.
  if (e && Active(e)) e->User(n);
}

void World::Flush() {
  bool any = false;
  for (Entity* e : order_) any |= !e->alive_;
  if (!any) return;
  auto dead = [](Entity* e) { return !e->alive_; };
  // Pointers leave the buckets first, then ownership moves to the graveyard. The objects stay
  // alive there because the erase on order_ still reads their alive_ flag; they are destroyed only
  // once no list names them.
  for (auto& b : buckets_) b.erase(std::remove_if(b.begin(), b.end(), dead), b.end());
  for (Entity* e : order_) {
    if (e->alive_) continue;
    graveyard_.push_back(slots_.Take(e->handle_));
  }
  order_.erase(std::remove_if(order_.begin(), order_.end(), dead), order_.end());
  graveyard_.clear();
}

void World::EndScene() {
  // Thawing comes first because EachInOrder skips frozen entities, which would otherwise miss
  // their SceneEnd.
  UnfreezeAll();
  EachInOrder([](Entity& e) { e.SceneEnd(); });
  // The scene's end removes its entities without their destruction: a brick that goes with
  // the scene neither scores nor bursts.
  for (Entity* e : order_)
    if (!e->persistent) e->alive_ = false;
  Flush();
}

void World::StartScene() {
  EachInOrder([](Entity& e) { e.SceneStart(); });
}

// Walks the list itself instead of using EachInOrder, which would pass over the frozen.
void World::EndProgram() {
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (order_[i]->alive_) order_[i]->ProgramEnd();
}

int World::Size() const {
  int n = 0;
  for (const Entity* e : order_) n += Active(e);
  return n;
}

}  // namespace nubo
