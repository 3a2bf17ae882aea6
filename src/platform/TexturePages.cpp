#include "platform/TexturePages.h"

#include <algorithm>

namespace nubo {
namespace {

// Each picture on a page keeps a border of copies of its edge pixels, so that smoothing at a
// scale reads what it reads at the edge of a texture of its own, never a neighbour.
constexpr int kPageBorder = 2;
constexpr int kLargestPaged = 512;

}  // namespace

TexturePages::~TexturePages() {
  Clear();
}

void TexturePages::Clear() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
  pages_.clear();
}

void TexturePages::LayOut(SDL_Renderer* renderer, std::vector<SpriteRec>& sprites,
                          std::size_t from) {
  SDL_RendererInfo info;
  int size = 2048;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0)
    size = std::min({size, info.max_texture_width, info.max_texture_height});
  std::vector<std::size_t> small;
  for (std::size_t i = from; i < sprites.size(); ++i) {
    const SpriteRec& s = sprites[i];
    if (s.pending >= 0 && s.texW <= kLargestPaged && s.texH <= kLargestPaged &&
        s.texW + 2 * kPageBorder <= size && s.texH + 2 * kPageBorder <= size)
      small.push_back(i);
  }
  std::stable_sort(small.begin(), small.end(),
                   [&](std::size_t a, std::size_t b) { return sprites[a].texH > sprites[b].texH; });
  int x = 0, y = 0, shelf = 0;
  Page* page = nullptr;
  for (std::size_t i : small) {
    SpriteRec& s = sprites[i];
    const int w = s.texW + 2 * kPageBorder, h = s.texH + 2 * kPageBorder;
    if (x + w > size) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (!page || y + h > size) {
      pages_.push_back({});
      pages_.back().w = size;
      page = &pages_.back();
      x = y = shelf = 0;
    }
    s.page = static_cast<int>(pages_.size()) - 1;
    s.pageX = x + kPageBorder;
    s.pageY = y + kPageBorder;
    page->members.push_back(static_cast<SpriteId>(i));
    ++page->waiting;
    page->h = y + std::max(shelf, h);  // the last page only as tall as it is filled
    x += w;
    shelf = std::max(shelf, h);
  }
  // Made now, at start-up: making a texture this size takes a software OpenGL milliseconds.
  for (Page& p : pages_)
    if (!p.texture && !p.whole)
      p.texture =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
}

void TexturePages::Arrived(std::vector<SpriteRec>& sprites, SpriteRec& s, SDL_Surface* picture) {
  if (picture) Put(s, picture);
  if (--pages_[static_cast<std::size_t>(s.page)].waiting == 0) MakeWhole(sprites, s.page);
}

// The picture with its border onto its page: each pixel outside it repeats the nearest edge.
void TexturePages::Put(SpriteRec& s, SDL_Surface* picture) {
  Page& page = pages_[static_cast<std::size_t>(s.page)];
  if (picture->w != s.texW || picture->h != s.texH ||
      picture->format->format != SDL_PIXELFORMAT_ARGB8888)
    return;
  if (!page.texture) return;
  const int w = s.texW + 2 * kPageBorder, h = s.texH + 2 * kPageBorder;
  std::vector<Uint32>& px = rows_;
  px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_LockSurface(picture);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - kPageBorder, 0, s.texH - 1);
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<Uint8*>(picture->pixels) + sy * picture->pitch);
    Uint32* out = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < kPageBorder; ++x) {
      out[x] = row[0];
      out[kPageBorder + s.texW + x] = row[s.texW - 1];
    }
    std::copy_n(row, s.texW, out + kPageBorder);
  }
  SDL_UnlockSurface(picture);
  const SDL_Rect at{s.pageX - kPageBorder, s.pageY - kPageBorder, w, h};
  s.onPage = SDL_UpdateTexture(page.texture, &at, px.data(), w * 4) == 0;
}

// The page's pictures become drawable together.
void TexturePages::MakeWhole(std::vector<SpriteRec>& sprites, int index) {
  Page& page = pages_[static_cast<std::size_t>(index)];
  page.whole = true;
  if (!page.texture) return;
  for (SpriteId id : page.members) {
    SpriteRec& s = sprites[static_cast<std::size_t>(id)];
    // A member replaced by a later load is the new picture's no more.
    if (s.page != index || !s.onPage) continue;
    s.pixels.texture = page.texture;
    s.pageW = page.w;
    s.pageH = page.h;
  }
}

}  // namespace nubo
