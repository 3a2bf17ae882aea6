#include "platform/SpriteTable.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/DrawTarget.h"

namespace nubo {
namespace {

// Decoding is most of start-up and of a first scene's first frame; pictures decode side by side,
// leaving a processor to the game.
int DecodingThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

}  // namespace

// The first picture the loader could not decode, kept for the run to hear of.
struct SpriteTable::LoadErrors {
  std::mutex mutex;
  std::string first;
};

SpriteTable::SpriteTable() : errors_(std::make_shared<LoadErrors>()) {}
SpriteTable::~SpriteTable() = default;

const SpriteRec* SpriteTable::Rec(SpriteId id) const {
  if (id < 0 || id >= static_cast<int>(records.size())) return nullptr;
  const SpriteRec& r = records[static_cast<std::size_t>(id)];
  return r.alive ? &r : nullptr;
}

SpriteRec* SpriteTable::Rec(SpriteId id) {
  return const_cast<SpriteRec*>(std::as_const(*this).Rec(id));
}

SpriteId SpriteTable::Place(SpriteRec rec) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!records[i].alive) {
      records[i] = std::move(rec);
      return static_cast<SpriteId>(i);
    }
  records.push_back(std::move(rec));
  return static_cast<SpriteId>(records.size() - 1);
}

void SpriteTable::Load(SpriteRec& rec, const std::string& path, int w, int h,
                       PictureDecoder decode) {
  if (!loader_)
    loader_ = std::make_unique<BackgroundLoader<Decoded>>(
        [](Decoded& d) {
          if (d.surface) SDL_FreeSurface(d.surface);
        },
        // SDL keeps its error text per thread.
        [] { SDL_TLSCleanup(); }, DecodingThreads());
  rec.pending = loader_->Add([path, decode, w, h, errors = errors_] {
    Decoded d = decode(path, w, h);
    if (!d.error.empty()) {
      std::lock_guard lock(errors->mutex);
      if (errors->first.empty()) errors->first = d.error;
    }
    return d;
  });
  ++pending_;
}

const SpriteRec* SpriteTable::Ready(SpriteId id) {
  SpriteRec* s = Rec(id);
  if (!s) return nullptr;
  if (s->pending >= 0) Materialize(*s);
  target_->Complete(*this, *s);
  return s;
}

void SpriteTable::Materialize(SpriteRec& s) {
  Decoded d = loader_->Take(s.pending);
  s.pending = -1;
  --pending_;
  // A picture that could not be decoded draws nothing; the run hears of it (LoadError).
  s.opaque = d.opaque;
  target_->Take(*this, s, d);
  if (d.surface) SDL_FreeSurface(d.surface);
#if defined(__GLIBC__)
  // The decoding threads each kept a heap of their own, holding the freed decoding buffers
  // (some 10 MB in all): once every picture is in, that memory goes back to the system.
  if (pending_ == 0) malloc_trim(0);
#endif
}

void SpriteTable::Warm() {
  if (pending_ <= 0) return;
  const auto start = std::chrono::steady_clock::now();
  for (SpriteRec& s : records) {
    if (s.pending < 0 || !loader_->Done(s.pending)) continue;
    Materialize(s);
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(2)) break;
  }
}

void SpriteTable::WaitForAll() {
  for (SpriteRec& s : records)
    if (s.pending >= 0) Materialize(s);
}

std::string SpriteTable::LoadError() const {
  std::lock_guard lock(errors_->mutex);
  return errors_->first;
}

void SpriteTable::Clear() {
  loader_.reset();
  pending_ = 0;
  if (target_)
    for (SpriteRec& s : records) target_->Release(s);
  records.clear();
  byName.clear();
}

}  // namespace nubo
