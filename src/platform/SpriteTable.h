// The pictures Graphics knows, by number and by name, and the loader that decodes their pixels
// on threads of their own. A picture's pixels belong to the drawing back end (DrawTarget): the
// table hands each decoded picture to it, the first time it is drawn or between frames.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/BackgroundLoader.h"
#include "platform/Graphics.h"
#include "platform/PictureDecode.h"

namespace nubo {

class DrawTarget;

// What a back end draws a picture from; each back end fills and reads its own half only.
struct Pixels {
  SDL_Texture* texture = nullptr;          // the accelerated renderer's
  std::shared_ptr<const SoftImage> image;  // the canvas's
  bool Any() const { return texture || image; }
};

struct SpriteRec {
  SpriteInfo info;
  Pixels pixels;
  bool Drawable() const { return pixels.Any(); }
  int texW = 0, texH = 0;  // the picture's size
  // Where the picture lies in its texture: a small one shares a texture page with others, so
  // that copies of different pictures in a row are one draw for the renderer.
  int page = -1;        // the page holding it, whose texture this is; -1 for a texture of its own
  bool onPage = false;  // its pixels have reached the page
  int pageX = 0, pageY = 0, pageW = 0, pageH = 0;
  int cols = 1;
  bool alive = true;
  bool opaque = false;  // every pixel fully opaque: drawn as a plain copy, much faster
  int pending = -1;     // the picture is still with the loader, under this number
};

// A frame's place in the picture; frame is wrapped into the sprite's frames.
inline SDL_Rect FrameRect(const SpriteRec& s, double frame) {
  const int n = s.info.frames;
  int f = static_cast<int>(std::floor(frame)) % n;
  if (f < 0) f += n;
  return {(f % s.cols) * s.info.w, (f / s.cols) * s.info.h, s.info.w, s.info.h};
}

class SpriteTable {
 public:
  SpriteTable();
  ~SpriteTable();
  SpriteTable(const SpriteTable&) = delete;
  SpriteTable& operator=(const SpriteTable&) = delete;

  // The back end decoded pictures go to; set when the window opens.
  void SetTarget(DrawTarget* target) { target_ = target; }

  std::vector<SpriteRec> records;
  std::unordered_map<std::string, SpriteId> byName;

  // The live record, or nullptr.
  const SpriteRec* Rec(SpriteId id) const;
  SpriteRec* Rec(SpriteId id);
  // A picture made at run time takes the place of one deleted before it, so that a game that
  // pauses a thousand times keeps a table of the same size.
  SpriteId Place(SpriteRec rec);

  // Sends the picture at path (w x h) to the loader, decoded as the back end wants it.
  void Load(SpriteRec& rec, const std::string& path, int w, int h, PictureDecoder decode);
  // The sprite with its pixels, taken from the loader the first time it is drawn.
  const SpriteRec* Ready(SpriteId id);
  // The decoded picture handed to the back end.
  void Materialize(SpriteRec& s);
  // Between frames the pictures decoded meanwhile go to the back end, a few milliseconds' worth
  // a frame, so that the first frame of the next scene makes none.
  void Warm();
  void WaitForAll();
  // The first picture that could not be decoded so far, with its reason; "" when none.
  std::string LoadError() const;
  // Stops the loader and gives every picture's pixels back to the back end.
  void Clear();

 private:
  struct LoadErrors;
  DrawTarget* target_ = nullptr;
  std::unique_ptr<BackgroundLoader<Decoded>> loader_;
  std::shared_ptr<LoadErrors> errors_;
  int pending_ = 0;
};

}  // namespace nubo
