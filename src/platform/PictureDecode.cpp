#include "platform/PictureDecode.h"

#include <png.h>

#include <algorithm>
#include <cstddef>

#include "platform/FileRead.h"
#include "platform/PictureHeader.h"

namespace nubo {
namespace {

// For a surface in ARGB8888.
bool FullyOpaque(SDL_Surface* argb) {
  bool opaque = true;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h && opaque; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xff) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(argb);
  return opaque;
}

}  // namespace

std::shared_ptr<SoftImage> ToSoftImage(SDL_Surface* s) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  auto image = std::make_shared<SoftImage>();
  image->w = argb->w;
  image->h = argb->h;
  image->px.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
  SDL_LockSurface(argb);
  bool opaque = true;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + argb->w, image->px.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xff;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  image->opaque = opaque;
  return image;
}

// libpng's simplified reader keeps its errors and warnings in the image's message rather than
// printing them: every word of the run goes out through the game's own lines. The file is read
// here, not by the library, so that it is checked for what it is and its size before a byte is
// read, and its chunks before any is decoded.
SDL_Surface* LoadPng(const std::string& path, int wantW, int wantH, std::string& error) {
  std::string bytes, why;
  if (ReadFileBounded(path, kMaxPictureBytes, bytes, why) != FileStatus::Ok) {
    error = path + ": cannot load picture (" + why + ")";
    return nullptr;
  }
  if (const std::string problem = PngChunkProblem(bytes); !problem.empty()) {
    error = path + ": " + problem;
    return nullptr;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = path + ": cannot load picture (" + image.message + ")";
    png_image_free(&image);
    return nullptr;
  }
  const std::string problem = PictureSizeProblem(image.width, image.height, wantW, wantH);
  if (!problem.empty()) {
    error = path + ": " + problem;
    png_image_free(&image);
    return nullptr;
  }
  // B, G, R, A in memory: ARGB8888 on a little-endian machine, BGRA8888 on a big-endian one.
  image.format = PNG_FORMAT_BGRA;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_BGRA32);
  if (!s) {
    error = path + ": cannot load picture (" + SDL_GetError() + ")";
    png_image_free(&image);
    return nullptr;
  }
  // The stride counts components, one byte each here.
  if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
    error = path + ": cannot load picture (" + image.message + ")";
    png_image_free(&image);
    SDL_FreeSurface(s);
    return nullptr;
  }
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) error = path + ": cannot convert the picture (" + SDL_GetError() + ")";
  return argb;
}

Decoded DecodeForCanvas(const std::string& path, int w, int h) {
  Decoded d;
  SDL_Surface* s = LoadPng(path, w, h, d.error);
  if (!s) return d;
  d.image = ToSoftImage(s);
  d.opaque = d.image && d.image->opaque;
  SDL_FreeSurface(s);
  if (!d.image) d.error = path + ": cannot convert the picture (" + SDL_GetError() + ")";
  return d;
}

Decoded DecodeForTexture(const std::string& path, int w, int h) {
  Decoded d;
  SDL_Surface* s = LoadPng(path, w, h, d.error);
  if (!s) return d;
  // Decoded here, off the drawing thread, in the format a texture page takes as it is.
  d.surface = s;
  d.opaque = FullyOpaque(d.surface);
  return d;
}

}  // namespace nubo
