// Picture files turned into pixels the drawing can use: the canvas's images, or SDL surfaces the
// accelerated renderer makes its textures and pages from. Used by the sprite table's loader
// threads, by pictures added at run time, by text lines and by the window's icon.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/SoftCanvas.h"

namespace nubo {

// A picture file decoded into what one drawing back end needs; the other half stays empty.
struct Decoded {
  std::shared_ptr<SoftImage> image;  // for the canvas
  SDL_Surface* surface = nullptr;    // for the renderer, made into a texture on the drawing thread
  bool opaque = false;
  std::string error;
};

// How a back end wants its pictures decoded; safe to run on several threads side by side.
using PictureDecoder = Decoded (*)(const std::string& path, int w, int h);
Decoded DecodeForCanvas(const std::string& path, int w, int h);
Decoded DecodeForTexture(const std::string& path, int w, int h);

// A PNG file as a surface of ARGB8888 pixels, its size checked (against wantW x wantH when above
// 0, and the limits of any picture) before the pixels are allocated; nullptr with the reason.
SDL_Surface* LoadPng(const std::string& path, int wantW, int wantH, std::string& error);
// A surface as the canvas reads it; nullptr when it cannot be converted.
std::shared_ptr<SoftImage> ToSoftImage(SDL_Surface* s);

}  // namespace nubo
