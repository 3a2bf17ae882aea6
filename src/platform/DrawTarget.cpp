#include "platform/DrawTarget.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/CanvasTarget.h"
#include "platform/RendererTarget.h"

namespace nubo {
namespace {

// The OpenGL renderer string of an OpenGL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"); "" for
// any other kind or when it cannot be asked.
std::string OpenGlRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = get ? get(kGlRenderer) : nullptr;
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// On Linux a graphics card shows as a device node (DRM's /dev/dri, or NVIDIA's own). Without one
// the OpenGL of any window is Mesa's software rasteriser, and asking it costs a tenth of a second
// of start-up: the answer is known beforehand.
bool NoGraphicsDevice() {
#if defined(__linux__)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::string_view(driver) != "x11" && std::string_view(driver) != "wayland"))
    return false;
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}

bool IsSoftwareGl(const std::string& gl) {
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

// The accelerated renderer of the window, unless config.renderer or the machine rule it out;
// reason says why either way.
SDL_Renderer* AcceleratedRenderer(const GraphicsConfig& config, SDL_Window* window,
                                  std::string& reason) {
  if (config.renderer == "software") {
    reason = "asked for the software renderer";
    return nullptr;
  }
  if (config.renderer == "auto" && NoGraphicsDevice()) {
    reason = "no graphics device (/dev/dri)";
    return nullptr;
  }
  // Pictures drawn into the field at a scale are smoothed.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_ACCELERATED |
                       (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) return nullptr;
  reason = "asked for the accelerated renderer";
  if (config.renderer != "auto") return renderer;
  const std::string gl = OpenGlRenderer(renderer);
  if (IsSoftwareGl(gl)) {
    // A software OpenGL costs far more than drawing on the processor's canvas.
    SDL_DestroyRenderer(renderer);
    reason = "OpenGL is a software rasteriser (" + gl + ")";
    return nullptr;
  }
  reason = gl.empty() ? "the accelerated renderer" : "a graphics card: " + gl;
  return renderer;
}

}  // namespace

void UnderCovers(const ScreenCovers& covers, Uint8& r, Uint8& g, Uint8& b) {
  for (const ScreenCover& c : covers) {
    const double a = std::clamp(c.alpha, 0.0, 1.0);
    r = static_cast<Uint8>(std::lround(c.colour.r * a + r * (1 - a)));
    g = static_cast<Uint8>(std::lround(c.colour.g * a + g * (1 - a)));
    b = static_cast<Uint8>(std::lround(c.colour.b * a + b * (1 - a)));
  }
}

Uint32 UnderCovers(const ScreenCovers& covers, Uint32 argb) {
  Uint8 r = static_cast<Uint8>(argb >> 16), g = static_cast<Uint8>(argb >> 8),
        b = static_cast<Uint8>(argb);
  UnderCovers(covers, r, g, b);
  return (argb & 0xff000000u) | Uint32{r} << 16 | Uint32{g} << 8 | b;
}

void CoverSurface(const ScreenCovers& covers, SDL_Surface* out) {
  if (covers.empty() || out->format->BytesPerPixel != 4) return;
  const Uint32 f = out->format->format;
  const bool xrgb = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
  // Each channel goes through the covers on its own: a table per channel gives every pixel
  // exactly what UnderCovers would, for a look-up each.
  Uint8 red[256], green[256], blue[256];
  for (int v = 0; v < 256; ++v) {
    red[v] = green[v] = blue[v] = static_cast<Uint8>(v);
    UnderCovers(covers, red[v], green[v], blue[v]);
  }
  for (int row = 0; row < out->h; ++row) {
    auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + row * out->pitch);
    for (int col = 0; col < out->w; ++col) {
      if (xrgb) {
        const Uint32 px = p[col];
        p[col] = (px & 0xff000000u) | Uint32{red[px >> 16 & 255]} << 16 |
                 Uint32{green[px >> 8 & 255]} << 8 | blue[px & 255];
        continue;
      }
      Uint8 r = 0, g = 0, b = 0, a = 0;
      SDL_GetRGBA(p[col], out->format, &r, &g, &b, &a);
      p[col] = SDL_MapRGBA(out->format, red[r], green[g], blue[b], a);
    }
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
}

bool ChooseDrawTarget(const GraphicsConfig& config, SDL_Window* window, TargetChoice& choice,
                      std::string& error) {
  if (!window) {
    choice.target = MakeCanvasTarget(nullptr, config.draw, config.checkDrawing);
    choice.name = "software";
    choice.reason = "headless";
    return true;
  }
  if (SDL_Renderer* renderer = AcceleratedRenderer(config, window, choice.reason)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) choice.name = info.name;
    choice.target = MakeRendererTarget(renderer);
    return true;
  }
  // Drawn on the processor and shown straight through the window's own surface, not through an
  // OpenGL texture again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  if (choice.reason.empty()) choice.reason = "no accelerated renderer";
  choice.name = "software";
  choice.target = MakeCanvasTarget(window, config.draw, config.checkDrawing);
  return true;
}

}  // namespace nubo
