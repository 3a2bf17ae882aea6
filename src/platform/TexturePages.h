// Texture pages of the accelerated renderer: the small pictures share a few large textures, so
// that copies of different pictures in a row are one draw. Laid out when the pictures' sizes
// are known; a page is filled picture by picture as they arrive from the loader and drawn from
// only once whole, since changing a texture the renderer may still be drawing from stalls it.
// Used by RendererTarget alone.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/SpriteTable.h"

namespace nubo {

class TexturePages {
 public:
  TexturePages() = default;
  ~TexturePages();
  TexturePages(const TexturePages&) = delete;
  TexturePages& operator=(const TexturePages&) = delete;

  // Lays the small pictures among sprites [from, end) still with the loader out on new pages,
  // shelf by shelf, the tallest first, and makes the pages' textures.
  void LayOut(SDL_Renderer* renderer, std::vector<SpriteRec>& sprites, std::size_t from);
  // A member's pixels have arrived (picture nullptr: it could not be decoded); the last to
  // arrive makes its page drawable.
  void Arrived(std::vector<SpriteRec>& sprites, SpriteRec& s, SDL_Surface* picture);
  bool Whole(int page) const { return pages_[static_cast<std::size_t>(page)].whole; }
  const std::vector<SpriteId>& Members(int page) const {
    return pages_[static_cast<std::size_t>(page)].members;
  }
  void Clear();

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::vector<SpriteId> members;
    int waiting = 0;  // members whose pixels have not arrived
    bool whole = false;
  };
  void Put(SpriteRec& s, SDL_Surface* picture);
  void MakeWhole(std::vector<SpriteRec>& sprites, int index);

  std::vector<Page> pages_;
  std::vector<Uint32> rows_;  // a picture with its border, on its way to a page
};

}  // namespace nubo
