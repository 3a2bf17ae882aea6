#include "platform/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <mutex>
#include <numbers>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/BackgroundLoader.h"
#include "platform/PictureHeader.h"
#include "platform/SoftCanvas.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

constexpr std::size_t kTextCacheLimit = 768;
constexpr int kTitleBarAllowance = 32;  // pixels

struct SpriteRec {
  SpriteInfo info;
  SDL_Texture* texture = nullptr;          // drawn by an SDL renderer
  std::shared_ptr<const SoftImage> image;  // drawn on the processor's canvas
  bool Drawable() const { return texture || image; }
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

struct FontRec {
  std::string name;
  TTF_Font* font = nullptr;
  int lineSkip = 0;
  // The same size in the fallback fonts, tried in turn for a letter the font lacks: a name
  // typed in Cyrillic or Chinese shows as it was typed.
  std::vector<TTF_Font*> fallbacks;
};

// A stretch of a text line drawn in one font.
struct TextRun {
  TTF_Font* font;
  std::string text;
};

// The line cut into runs by the font that has each letter: the font itself where it can.
std::vector<TextRun> FontRuns(const FontRec& rec, const std::string& text) {
  std::vector<TextRun> runs;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const Uint32 cp = Utf8Decode(text, i);
    TTF_Font* f = rec.font;
    if (cp > 0xffff || !TTF_GlyphIsProvided32(rec.font, cp))
      for (TTF_Font* fb : rec.fallbacks)
        if (TTF_GlyphIsProvided32(fb, cp)) {
          f = fb;
          break;
        }
    if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
    runs.back().text.append(text, start, i - start);
  }
  return runs;
}

struct CachedLine {
  SDL_Texture* texture = nullptr;
  SoftImage image;
  int w = 0, h = 0;
  std::list<std::string>::iterator use;
};

SDL_BlendMode ToSdl(Blend b) {
  return b == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// An opaque picture drawn upright at full opacity covers what is below it: a plain copy does.
SDL_BlendMode BlendFor(const SpriteRec& s, Blend b, double alpha, double angle) {
  if (s.opaque && b == Blend::Normal && alpha >= 1 && angle == 0) return SDL_BLENDMODE_NONE;
  return ToSdl(b);
}

Uint8 ToByte(double a) {
  return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}

SoftMode ToSoft(SDL_BlendMode b) {
  if (b == SDL_BLENDMODE_NONE) return SoftMode::Copy;
  return b == SDL_BLENDMODE_ADD ? SoftMode::Add : SoftMode::Blend;
}

SoftTint Tint(Colour c, double alpha) {
  return {c.r, c.g, c.b, ToByte(alpha)};
}

// A decoded picture as the canvas reads it.
std::shared_ptr<SoftImage> ToSoftImage(SDL_Surface* s) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  auto image = std::make_shared<SoftImage>();
  image->w = argb->w;
  image->h = argb->h;
  image->px.resize(static_cast<std::size_t>(argb->w) * argb->h);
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

// A picture file decoded into what the drawing needs: the canvas's image, or a surface the
// renderer makes its texture from (on the drawing thread).
struct Decoded {
  std::shared_ptr<SoftImage> image;
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  std::string error;
};

// A PNG file decoded into a surface of ARGB8888 pixels. Its size is read first and checked
// (against wantW x wantH when above 0, and the limits of any picture) before the pixels are
// allocated. libpng's simplified reader keeps its errors and warnings in the image's message
// rather than printing them: every word of the run goes out through the game's own lines.
SDL_Surface* LoadPng(const std::string& path, int wantW, int wantH, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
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

Decoded Decode(const std::string& path, bool soft, int w, int h) {
  Decoded d;
  SDL_Surface* s = LoadPng(path, w, h, d.error);
  if (!s) return d;
  if (soft) {
    d.image = ToSoftImage(s);
    d.opaque = d.image && d.image->opaque;
    SDL_FreeSurface(s);
    if (!d.image) d.error = path + ": cannot convert the picture (" + SDL_GetError() + ")";
  } else {
    // Decoded here, off the drawing thread, in the format a texture page takes as it is.
    d.surface = s;
    d.opaque = FullyOpaque(d.surface);
  }
  return d;
}

// Decoding is most of start-up and of a first scene's first frame; pictures decode side by side,
// leaving a processor to the game.
int DecodingThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

// The first picture the loader could not decode, kept for the run to hear of.
struct LoadErrors {
  std::mutex mutex;
  std::string first;
};

// SDL's software renderer places a copy on whole pixels by cutting the fractions off. Anything
// not a number, or beyond any screen, draws nothing.
SoftRect Truncated(const SDL_FRect& r) {
  constexpr float kFar = 1 << 24;
  for (float v : {r.x, r.y, r.w, r.h})
    if (!(std::abs(v) < kFar)) return {};
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
          static_cast<int>(r.h)};
}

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

// Where the field stands in an area of w x h pixels: as large as fits whole, centred, on whole
// pixels (a field that starts between two pixels is blurred at any scale).
SDL_Rect LetterBox(int w, int h, int viewW, int viewH) {
  const double scale = std::min(static_cast<double>(w) / viewW, static_cast<double>(h) / viewH);
  const int bw = std::max(1, static_cast<int>(std::lround(viewW * scale)));
  const int bh = std::max(1, static_cast<int>(std::lround(viewH * scale)));
  return {(w - bw) / 2, (h - bh) / 2, bw, bh};
}

// The window's size for a field of fieldW x fieldH: the field's own size if it fits the part of
// the display that task bars and docks leave free, else shrunk to fit it, keeping the field's
// shape. The frame and title bar are the window manager's and unknown before the window is
// framed: a title bar's height is allowed for.
void FitToDisplay(int display, int fieldW, int fieldH, int& w, int& h) {
  w = fieldW;
  h = fieldH;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  const int roomW = usable.w, roomH = usable.h - kTitleBarAllowance;
  if (roomW <= 0 || roomH <= 0 || (fieldW <= roomW && fieldH <= roomH)) return;
  const double scale =
      std::min(static_cast<double>(roomW) / fieldW, static_cast<double>(roomH) / fieldH);
  w = std::max(1, static_cast<int>(fieldW * scale));
  h = std::max(1, static_cast<int>(fieldH * scale));
}

}  // namespace

struct Graphics::Impl {
  GraphicsConfig config;
  bool open = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* field = nullptr;  // the field of an SDL renderer
  // Without a graphics card, and headless, the field is drawn on the processor into the canvas
  // and shown through the window's own surface.
  bool soft = false;
  SoftCanvas canvas;
  int viewW = 640, viewH = 960;
  int guiW = 640, guiH = 960;
  int portW = 640, portH = 960;
  int portTop = 0;
  bool inGui = false;
  bool offscreen = true;
  bool fullscreen = false;

  std::vector<SpriteRec> sprites;
  std::unordered_map<std::string, SpriteId> spriteByName;
  // Texture pages, laid out when the pictures' sizes are known. A page is filled picture by
  // picture as they arrive from the loader and drawn from only once whole: changing a texture
  // the renderer may still be drawing from stalls it.
  struct Page {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::vector<SpriteId> members;
    int waiting = 0;  // members whose pixels have not arrived
    bool whole = false;
  };
  std::vector<Page> pages;
  std::vector<Uint32> pageRows;  // a picture with its border, on its way to a page
  // Runs of copies with one texture and one blend mode in the frame being drawn, and in the last
  // whole frame: the draws an SDL renderer that merges such runs makes.
  int batches = 0, lastBatches = 0;
  SDL_Texture* batchTexture = nullptr;
  int batchBlend = -1;
  std::string rendererName = "none", rendererReason;
  // Reused by every batch, so drawing a particle system allocates nothing once warm.
  std::vector<SDL_Vertex> batchVertices;
  std::vector<int> batchIndices;
  std::vector<SoftVertex> softVertices;
  std::vector<FontRec> fonts;
  std::unordered_map<std::string, FontId> fontByName;

  FontId font = kNoFont;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  Colour colour = kWhite;
  double alpha = 1;
  Blend blend = Blend::Normal;

  std::unordered_map<std::string, CachedLine> textCache;
  std::unordered_map<std::string, std::vector<std::string>> lineCache;  // TextLines' answers
  std::list<std::string> textUse;                                       // most recent first

  // The colours laid over the whole window in this frame, in order (the scene fades).
  struct Cover {
    Colour colour;
    double alpha;
  };
  std::vector<Cover> covers;
  // Red, green and blue of a pixel under this frame's covers.
  void UnderCovers(Uint8& r, Uint8& g, Uint8& b) const {
    for (const Cover& c : covers) {
      const double a = std::clamp(c.alpha, 0.0, 1.0);
      r = static_cast<Uint8>(std::lround(c.colour.r * a + r * (1 - a)));
      g = static_cast<Uint8>(std::lround(c.colour.g * a + g * (1 - a)));
      b = static_cast<Uint8>(std::lround(c.colour.b * a + b * (1 - a)));
    }
  }
  Uint32 UnderCovers(Uint32 xrgb) const {
    Uint8 r = static_cast<Uint8>(xrgb >> 16), g = static_cast<Uint8>(xrgb >> 8),
          b = static_cast<Uint8>(xrgb);
    UnderCovers(r, g, b);
    return (xrgb & 0xff000000u) | Uint32{r} << 16 | Uint32{g} << 8 | b;
  }
  // The covers over a whole surface of 32-bit pixels.
  void CoverSurface(SDL_Surface* out) const {
    if (covers.empty() || out->format->BytesPerPixel != 4) return;
    const Uint32 f = out->format->format;
    const bool xrgb = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
    for (int row = 0; row < out->h; ++row) {
      auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + row * out->pitch);
      for (int col = 0; col < out->w; ++col) {
        if (xrgb) {
          p[col] = UnderCovers(p[col]);
          continue;
        }
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(p[col], out->format, &r, &g, &b, &a);
        UnderCovers(r, g, b);
        p[col] = SDL_MapRGBA(out->format, r, g, b, a);
      }
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  }

  bool skip = false;
  // Frames the game is about to take a picture of (the pause screen's backdrop) are drawn even
  // while skipping.
  int holdFrames = 0;
  bool Draws() const {
    return open && config.draw && (renderer || soft) && (!skip || holdFrames > 0);
  }
  // GUI units map onto the view; field units are view units.
  double Scale() const { return inGui ? static_cast<double>(viewW) / guiW : 1.0; }
  double ScaleY() const { return inGui ? static_cast<double>(viewH) / guiH : 1.0; }

  bool MakeField(std::string& error) {
    if (soft) {
      // A run that never draws keeps no canvas.
      canvas.Resize(config.draw ? viewW : 0, config.draw ? viewH : 0);
      return true;
    }
    if (field) SDL_DestroyTexture(field);
    field = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewW,
                              viewH);
    if (!field) {
      error = std::string("cannot create the field texture: ") + SDL_GetError();
      return false;
    }
    SDL_SetRenderTarget(renderer, field);
    return true;
  }

  const SpriteRec* Rec(SpriteId id) const {
    if (id < 0 || id >= static_cast<int>(sprites.size()) || !sprites[id].alive) return nullptr;
    return &sprites[id];
  }

  // A picture made at run time takes the place of one deleted before it, so that a game that
  // pauses a thousand times keeps a table of the same size.
  SpriteId Place(SpriteRec rec) {
    for (std::size_t i = 0; i < sprites.size(); ++i)
      if (!sprites[i].alive) {
        sprites[i] = std::move(rec);
        return static_cast<SpriteId>(i);
      }
    sprites.push_back(std::move(rec));
    return static_cast<SpriteId>(sprites.size() - 1);
  }

  std::unique_ptr<BackgroundLoader<Decoded>> loader;
  std::shared_ptr<LoadErrors> loadErrors = std::make_shared<LoadErrors>();
  int pendingPictures = 0;

  // The sprite with its pixels, taken from the loader the first time it is drawn.
  const SpriteRec* Ready(SpriteId id) {
    if (id < 0 || id >= static_cast<int>(sprites.size()) || !sprites[id].alive) return nullptr;
    SpriteRec& s = sprites[id];
    if (s.pending >= 0) Materialize(s);
    if (s.page >= 0 && !pages[s.page].whole) CompletePage(s.page);
    return &s;
  }

  void Materialize(SpriteRec& s) {
    Decoded d = loader->Take(s.pending);
    s.pending = -1;
    --pendingPictures;
    // A picture that could not be decoded draws nothing; the run hears of it (LoadError).
    s.opaque = d.opaque;
    s.image = std::move(d.image);
    if (s.page >= 0) {
      if (d.surface) PutOnPage(s, d.surface);
      if (--pages[s.page].waiting == 0) PageWhole(s.page);
    } else if (d.surface) {
      s.texture = SDL_CreateTextureFromSurface(renderer, d.surface);
      s.pageW = d.surface->w;
      s.pageH = d.surface->h;
    }
    if (d.surface) SDL_FreeSurface(d.surface);
#if defined(__GLIBC__)
    // The decoding threads each kept a heap of their own, holding the freed decoding buffers
    // (some 10 MB in all): once every picture is in, that memory goes back to the system.
    if (pendingPictures == 0) malloc_trim(0);
#endif
  }

  // Each picture on a page keeps a border of copies of its edge pixels, so that smoothing at a
  // scale reads what it reads at the edge of a texture of its own, never a neighbour.
  static constexpr int kPageBorder = 2;
  static constexpr int kLargestPaged = 512;

  // Lays the small pictures among sprites [from, end) out on new pages, shelf by shelf, the
  // tallest first.
  void LayOutPages(std::size_t from) {
    SDL_RendererInfo info;
    int size = 2048;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0)
      size = std::min({size, info.max_texture_width, info.max_texture_height});
    std::vector<SpriteId> small;
    for (std::size_t i = from; i < sprites.size(); ++i) {
      const SpriteRec& s = sprites[i];
      if (s.pending >= 0 && s.texW <= kLargestPaged && s.texH <= kLargestPaged &&
          s.texW + 2 * kPageBorder <= size && s.texH + 2 * kPageBorder <= size)
        small.push_back(static_cast<SpriteId>(i));
    }
    std::stable_sort(small.begin(), small.end(),
                     [&](SpriteId a, SpriteId b) { return sprites[a].texH > sprites[b].texH; });
    int x = 0, y = 0, shelf = 0;
    Page* page = nullptr;
    for (SpriteId id : small) {
      SpriteRec& s = sprites[id];
      const int w = s.texW + 2 * kPageBorder, h = s.texH + 2 * kPageBorder;
      if (x + w > size) {
        x = 0;
        y += shelf;
        shelf = 0;
      }
      if (!page || y + h > size) {
        pages.push_back({});
        pages.back().w = size;
        page = &pages.back();
        x = y = shelf = 0;
      }
      s.page = static_cast<int>(pages.size()) - 1;
      s.pageX = x + kPageBorder;
      s.pageY = y + kPageBorder;
      page->members.push_back(id);
      ++page->waiting;
      page->h = y + std::max(shelf, h);  // the last page only as tall as it is filled
      x += w;
      shelf = std::max(shelf, h);
    }
    // Made now, at start-up: making a texture this size takes a software OpenGL milliseconds.
    for (Page& p : pages)
      if (!p.texture && !p.whole)
        p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      p.w, p.h);
  }

  // The picture with its border onto its page: each pixel outside it repeats the nearest edge.
  void PutOnPage(SpriteRec& s, SDL_Surface* picture) {
    Page& page = pages[s.page];
    if (picture->w != s.texW || picture->h != s.texH ||
        picture->format->format != SDL_PIXELFORMAT_ARGB8888)
      return;
    if (!page.texture) return;
    const int w = s.texW + 2 * kPageBorder, h = s.texH + 2 * kPageBorder;
    std::vector<Uint32>& px = pageRows;
    px.resize(static_cast<std::size_t>(w) * h);
    SDL_LockSurface(picture);
    for (int y = 0; y < h; ++y) {
      const int sy = std::clamp(y - kPageBorder, 0, s.texH - 1);
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(picture->pixels) +
                                                        sy * picture->pitch);
      Uint32* out = px.data() + static_cast<std::size_t>(y) * w;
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
  void PageWhole(int index) {
    Page& page = pages[index];
    page.whole = true;
    if (!page.texture) return;
    for (SpriteId id : page.members) {
      SpriteRec& s = sprites[id];
      // A member replaced by a later load is the new picture's no more.
      if (s.page != index || !s.onPage) continue;
      s.texture = page.texture;
      s.pageW = page.w;
      s.pageH = page.h;
    }
  }

  // Every picture of the page taken from the loader, so that the page goes up.
  void CompletePage(int index) {
    for (SpriteId id : pages[index].members) {
      SpriteRec& s = sprites[id];
      if (s.page == index && s.pending >= 0) Materialize(s);
    }
  }

  // A frame's place in the sprite's texture.
  SDL_Rect OnTexture(const SpriteRec& s, SDL_Rect r) const {
    r.x += s.pageX;
    r.y += s.pageY;
    return r;
  }

  // Frees the sprite's texture unless a page holds it.
  static void FreeTexture(SpriteRec& s) {
    if (s.texture && s.page < 0) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.page = -1;
  }

  // Counts a copy or shape towards the frame's batches.
  void Batch(SDL_Texture* t, SDL_BlendMode b) {
    if (batches > 0 && t == batchTexture && static_cast<int>(b) == batchBlend) return;
    ++batches;
    batchTexture = t;
    batchBlend = static_cast<int>(b);
  }

  // A texture about to be copied from: counted towards the batches, tinted, faded and blended.
  void UseTexture(SDL_Texture* t, Colour tint, double alpha, SDL_BlendMode mode) {
    Batch(t, mode);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, ToByte(alpha));
    SDL_SetTextureBlendMode(t, mode);
  }

  // Between frames the pictures decoded meanwhile become textures, a few milliseconds' worth a
  // frame, so that the first frame of the next scene makes none.
  void Warm() {
    if (pendingPictures <= 0) return;
    const auto start = std::chrono::steady_clock::now();
    for (SpriteRec& s : sprites) {
      if (s.pending < 0 || !loader->Done(s.pending)) continue;
      Materialize(s);
      if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(2)) break;
    }
  }

  SDL_Rect FrameRect(const SpriteRec& s, double frame) const {
    int n = s.info.frames;
    int f = static_cast<int>(std::floor(frame)) % n;
    if (f < 0) f += n;
    return {(f % s.cols) * s.info.w, (f / s.cols) * s.info.h, s.info.w, s.info.h};
  }

  TTF_Font* Font(FontId id) const {
    return id >= 0 && id < static_cast<int>(fonts.size()) ? fonts[id].font : nullptr;
  }

  CachedLine* Line(FontId id, const std::string& text) {
    TTF_Font* f = Font(id);
    if (!f || text.empty()) return nullptr;
    std::string key = std::to_string(id) + '\x1f' + text;
    auto it = textCache.find(key);
    if (it != textCache.end()) {
      textUse.splice(textUse.begin(), textUse, it->second.use);
      return &it->second;
    }
    SDL_Surface* s = Render(fonts[id], text);
    if (!s) return nullptr;
    CachedLine line;
    if (soft) {
      if (auto image = ToSoftImage(s)) line.image = std::move(*image);
    } else {
      line.texture = SDL_CreateTextureFromSurface(renderer, s);
    }
    line.w = s->w;
    line.h = s->h;
    SDL_FreeSurface(s);
    if (!line.texture && line.image.px.empty()) return nullptr;
    if (textCache.size() >= kTextCacheLimit) {
      auto old = textCache.find(textUse.back());
      if (old->second.texture) SDL_DestroyTexture(old->second.texture);
      textCache.erase(old);
      textUse.pop_back();
    }
    textUse.push_front(key);
    line.use = textUse.begin();
    return &(textCache[key] = line);
  }

  double LineWidth(FontId id, const std::string& text) const {
    TTF_Font* f = Font(id);
    if (!f || text.empty()) return 0;
    double total = 0;
    for (const TextRun& run : FontRuns(fonts[id], text)) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
  }

  // One line in white, its runs side by side on the font's own baseline and within its height,
  // so a line with a fallback letter stands exactly where the same line without it would.
  static SDL_Surface* Render(const FontRec& rec, const std::string& text) {
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<TextRun> runs = FontRuns(rec, text);
    if (runs.size() == 1 && runs[0].font == rec.font)
      return TTF_RenderUTF8_Blended(rec.font, text.c_str(), white);
    std::vector<SDL_Surface*> parts;
    int width = 0;
    for (const TextRun& run : runs) {
      SDL_Surface* part = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
      parts.push_back(part);
      if (part) width += part->w;
    }
    const int height = TTF_FontHeight(rec.font), ascent = TTF_FontAscent(rec.font);
    SDL_Surface* line =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                  : nullptr;
    int x = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
      SDL_Surface* part = parts[k];
      if (!part) continue;
      if (line) {
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        const int dy = ascent - TTF_FontAscent(runs[k].font);
        SDL_Rect from{0, dy < 0 ? -dy : 0, part->w, part->h};
        SDL_Rect to{x, dy < 0 ? 0 : dy, part->w, part->h};
        SDL_BlitSurface(part, &from, line, &to);
      }
      x += part->w;
      SDL_FreeSurface(part);
    }
    return line;
  }

  double LineSkip(double sep) const {
    if (sep >= 0) return sep;
    return font >= 0 && font < static_cast<int>(fonts.size()) ? fonts[font].lineSkip : 16;
  }

  void Geometry(const std::vector<SDL_Vertex>& v, const std::vector<int>* indices,
                SpriteId texture) {
    SDL_Texture* tex = nullptr;
    if (texture != kNoSprite) {
      const SpriteRec* s = Ready(texture);
      if (!s || !s->texture) return;  // a picture asked for that cannot be shown
      tex = s->texture;
      UseTexture(tex, kWhite, 1, ToSdl(blend));
    } else {
      Batch(nullptr, ToSdl(blend));
    }
    SDL_SetRenderDrawBlendMode(renderer, ToSdl(blend));
    SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()),
                       indices ? indices->data() : nullptr,
                       indices ? static_cast<int>(indices->size()) : 0);
  }

  // The picture is made ready first: where it lies in its texture is known only then.
  std::vector<SDL_Vertex> ToSdlVertices(std::span<const Vertex> in, SpriteId texture, int frame) {
    std::vector<SDL_Vertex> out(in.size());
    const SpriteRec* s = Ready(texture);
    SDL_Rect r = s ? OnTexture(*s, FrameRect(*s, frame)) : SDL_Rect{0, 0, 1, 1};
    const double sx = Scale(), sy = ScaleY();
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Vertex& v = in[i];
      out[i].position = {static_cast<float>(v.x * sx), static_cast<float>(v.y * sy)};
      out[i].color = {v.colour.r, v.colour.g, v.colour.b, ToByte(v.alpha * alpha)};
      if (s && s->pageW > 0) {
        out[i].tex_coord = {(r.x + v.u * r.w) / static_cast<float>(s->pageW),
                            (r.y + v.v * r.h) / static_cast<float>(s->pageH)};
      }
    }
    return out;
  }

  // The canvas into the window's surface, letter-boxed as the renderer's field is.
  void Present() {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (!out || out->w <= 0 || out->h <= 0) return;
    const SDL_Rect box = LetterBox(out->w, out->h, viewW, viewH);
    const Uint32 black = SDL_MapRGB(out->format, 0, 0, 0);
    const SDL_Rect bars[4] = {{0, 0, out->w, box.y},
                              {0, box.y + box.h, out->w, out->h - box.y - box.h},
                              {0, box.y, box.x, box.h},
                              {box.x + box.w, box.y, out->w - box.x - box.w, box.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, black);
    // The canvas's words read as the window's own format when their colours stand in the same
    // places, so that showing it is a plain copy or stretch.
    const Uint32 f = out->format->format;
    const bool same = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        canvas.Pixels(), viewW, viewH, 32, viewW * 4, same ? f : Uint32{SDL_PIXELFORMAT_ARGB8888});
    if (!view) return;
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_Rect to = box;
    // Nearest at a whole-number scale keeps field pixels square; linear at any other scale,
    // as the renderer's field does it.
    const bool whole = box.w % viewW == 0 && box.h % viewH == 0;
    if (box.w == viewW && box.h == viewH)
      SDL_BlitSurface(view, nullptr, out, &to);
    else if (same && !whole)
      SDL_SoftStretchLinear(view, nullptr, out, &to);
    else if (same)
      SDL_SoftStretch(view, nullptr, out, &to);
    else
      SDL_BlitScaled(view, nullptr, out, &to);
    SDL_FreeSurface(view);
    CoverSurface(out);
    SDL_UpdateWindowSurface(window);
  }

  // Where a frame of a picture drawn at (x, y) at a scale lands: its box on the field, and the
  // origin within the box, which stays the anchor when a negative scale mirrors the picture.
  struct Placement {
    SDL_Rect src;
    double x, y, w, h;  // the box
    double cx, cy;      // the origin, from the box's top-left
    double px, py;      // the origin on the field
    SDL_FRect Box() const {
      return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
              static_cast<float>(h)};
    }
    SDL_FPoint Centre() const { return {static_cast<float>(cx), static_cast<float>(cy)}; }
  };
  Placement Placed(const SpriteRec& s, double frame, double x, double y, double xscale,
                   double yscale) const {
    const double sx = Scale(), sy = ScaleY();
    const double ax = std::abs(xscale) * sx, ay = std::abs(yscale) * sy;
    const double w = s.info.w * ax, h = s.info.h * ay;
    const double cx = xscale > 0 ? s.info.ox * ax : w - s.info.ox * ax;
    const double cy = yscale > 0 ? s.info.oy * ay : h - s.info.oy * ay;
    return {FrameRect(s, frame), x * sx - cx, y * sy - cy, w, h, cx, cy, x * sx, y * sy};
  }

  // A frame of a picture onto the canvas as the renderer's copy would place it: upright on
  // whole pixels, or turned about the centre.
  void SoftCopy(const SpriteRec& s, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                SDL_FPoint centre, bool flipX, bool flipY, SoftTint tint, SoftMode mode) {
    if (!s.image) return;
    const SoftRect from{src.x, src.y, src.w, src.h};
    if (angle == 0)
      canvas.Copy(*s.image, from, Truncated(dst), flipX, flipY, tint, mode);
    else
      canvas.CopyTurned(*s.image, from, dst.x, dst.y, dst.w, dst.h, angle, centre.x, centre.y,
                        flipX, flipY, tint, mode);
  }

  // Vertices of a strip or list onto the canvas, u and v turned into texels of the frame.
  void SoftGeometry(std::span<const Vertex> in, std::span<const int> indices, SpriteId texture,
                    int frame) {
    const SpriteRec* s = Ready(texture);
    const SoftImage* image = s ? s->image.get() : nullptr;
    if (texture != kNoSprite && !image) return;  // a picture asked for that cannot be shown
    const SDL_Rect r = s ? FrameRect(*s, frame) : SDL_Rect{0, 0, 1, 1};
    const double sx = Scale(), sy = ScaleY();
    std::vector<SoftVertex>& out = softVertices;
    out.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Vertex& v = in[i];
      out[i] = {static_cast<float>(v.x * sx), static_cast<float>(v.y * sy),
                Tint(v.colour, v.alpha * alpha), static_cast<float>(r.x + v.u * r.w),
                static_cast<float>(r.y + v.v * r.h)};
    }
    canvas.Triangles(image, out, indices, ToSoft(ToSdl(blend)));
  }

  void ClearCache() {
    lineCache.clear();
    for (auto& [k, line] : textCache)
      if (line.texture) SDL_DestroyTexture(line.texture);
    textCache.clear();
    textUse.clear();
  }
};

Graphics::Graphics() : impl_(std::make_unique<Impl>()) {}
Graphics::~Graphics() {
  Close();
}

bool Graphics::Open(const GraphicsConfig& config, std::string& error) {
  Impl& m = *impl_;
  m.config = config;
  m.viewW = m.guiW = m.portW = config.width;
  m.viewH = m.guiH = m.portH = config.height;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  // Pictures drawn into the field at a scale are smoothed in a window; the software renderer of
  // headless runs scales faster without. How the field itself reaches the window is chosen each
  // frame (EndFrame).
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, config.window ? "1" : "0");
  if (config.window) {
    // High-DPI screens get a drawable of their own pixel size: the field is letter-boxed into
    // the renderer's output size, never into the window's size in points.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The field is tall and most screens are not.
    int winW = config.windowWidth, winH = config.windowHeight;
    if (winW <= 0 || winH <= 0) FitToDisplay(0, config.width, config.height, winW, winH);
    m.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, winW, winH, flags);
    if (!m.window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // Small enough for any desk, large enough that the buttons stay something to aim at.
    SDL_SetWindowMinimumSize(m.window, config.width / 4, config.height / 4);
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (config.renderer == "auto" && NoGraphicsDevice()) {
      m.rendererReason = "no graphics device (/dev/dri)";
    } else if (config.renderer != "software") {
      m.renderer = SDL_CreateRenderer(m.window, -1, rflags | SDL_RENDERER_ACCELERATED);
      if (m.renderer) {
        m.rendererReason = "asked for the accelerated renderer";
        if (config.renderer == "auto") {
          const std::string gl = OpenGlRenderer(m.renderer);
          if (IsSoftwareGl(gl)) {
            // A software OpenGL costs far more than drawing on the processor's canvas.
            SDL_DestroyRenderer(m.renderer);
            m.renderer = nullptr;
            m.rendererReason = "OpenGL is a software rasteriser (" + gl + ")";
          } else {
            m.rendererReason = gl.empty() ? "the accelerated renderer" : "a graphics card: " + gl;
          }
        }
      }
    } else {
      m.rendererReason = "asked for the software renderer";
    }
    if (!m.renderer) {
      // Drawn on the processor and shown straight through the window's own surface, not
      // through an OpenGL texture again.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      if (!SDL_GetWindowSurface(m.window)) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
      }
      m.soft = true;
      if (m.rendererReason.empty()) m.rendererReason = "no accelerated renderer";
    }
    m.fullscreen = config.fullscreen;
  } else {
    m.soft = true;
    m.rendererReason = "headless";
  }
  if (m.soft) {
    m.rendererName = "software";
  } else if (m.renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m.renderer, &info) == 0 && info.name) m.rendererName = info.name;
  }
  if (!m.renderer && !m.soft) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  if (!m.MakeField(error)) return false;
  m.open = true;
  return true;
}

void Graphics::Close() {
  Impl& m = *impl_;
  m.loader.reset();
  m.pendingPictures = 0;
  m.ClearCache();
  for (auto& s : m.sprites) Impl::FreeTexture(s);
  for (auto& p : m.pages) SDL_DestroyTexture(p.texture);
  m.pages.clear();
  m.batches = m.lastBatches = 0;
  m.sprites.clear();
  m.spriteByName.clear();
  for (auto& f : m.fonts) {
    if (f.font) TTF_CloseFont(f.font);
    for (TTF_Font* fb : f.fallbacks) TTF_CloseFont(fb);
  }
  m.fonts.clear();
  m.fontByName.clear();
  if (m.field) SDL_DestroyTexture(m.field);
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  if (m.window) SDL_DestroyWindow(m.window);
  m.field = nullptr;
  m.renderer = nullptr;
  m.window = nullptr;
  m.soft = false;
  m.canvas.Resize(0, 0);
  m.open = false;
}

bool Graphics::Drawing() const {
  return impl_->Draws();
}
void Graphics::SetSkipDrawing(bool skip) {
  impl_->skip = skip;
}
void Graphics::HoldField(int frames) {
  impl_->holdFrames = std::max(impl_->holdFrames, frames);
}

bool Graphics::LoadAssets(const Manifest& manifest, const std::string& dir, std::string& error) {
  Impl& m = *impl_;
  const std::size_t firstNew = m.sprites.size();
  for (const SpriteEntry& e : manifest.sprites) {
    const std::string path = dir + "/" + e.path;
    SpriteRec rec;
    int w = 0, h = 0;
    // Only the size is read here; the pixels come from the loader (when drawing at all).
    if (!ReadPngSize(path, w, h)) {
      error = path + ": missing or not a PNG picture";
      return false;
    }
    // A picture is checked against what its frames make before anything is decoded: one swapped
    // for a huge one would cost gigabytes and a first frame of seconds, and draw nothing useful.
    rec.cols = e.cols > 0 ? e.cols : e.frames;
    const int rows = (e.frames + rec.cols - 1) / rec.cols;
    const std::string problem =
        PictureSizeProblem(w, h, e.w > 0 ? e.w * rec.cols : 0, e.h > 0 ? e.h * rows : 0);
    if (!problem.empty()) {
      error = path + ": " + problem;
      return false;
    }
    if (m.Draws()) {
      if (!m.loader)
        m.loader = std::make_unique<BackgroundLoader<Decoded>>(
            [](Decoded& d) {
              if (d.surface) SDL_FreeSurface(d.surface);
            },
            // SDL keeps its error text per thread.
            [] { SDL_TLSCleanup(); }, DecodingThreads());
      rec.pending = m.loader->Add([path, soft = m.soft, w, h, errors = m.loadErrors] {
        Decoded d = Decode(path, soft, w, h);
        if (!d.error.empty()) {
          std::lock_guard lock(errors->mutex);
          if (errors->first.empty()) errors->first = d.error;
        }
        return d;
      });
      ++m.pendingPictures;
    }
    rec.texW = w;
    rec.texH = h;
    rec.info.name = e.name;
    rec.info.frames = e.frames;
    rec.info.w = e.w > 0 ? e.w : w / rec.cols;
    rec.info.h = e.h > 0 ? e.h : h / rows;
    if (rec.info.w * rec.cols > w || rec.info.h * rows > h || rec.info.w <= 0 || rec.info.h <= 0) {
      error = path + ": picture too small for " + std::to_string(e.frames) + " frames";
      return false;
    }
    rec.info.ox = e.ox;
    rec.info.oy = e.oy;
    rec.info.speed = e.speed;
    if (e.bbox) {
      const auto& b = *e.bbox;
      rec.info.bbox = {double(b[0]), double(b[1]), double(b[0] + b[2]), double(b[1] + b[3])};
    } else {
      rec.info.bbox = {0, 0, double(rec.info.w), double(rec.info.h)};
    }
    auto found = m.spriteByName.find(e.name);
    if (found != m.spriteByName.end()) {
      SpriteRec& old = m.sprites[found->second];
      if (old.pending >= 0) m.Materialize(old);
      Impl::FreeTexture(old);
      m.sprites[found->second] = rec;
    } else {
      m.spriteByName[e.name] = static_cast<SpriteId>(m.sprites.size());
      m.sprites.push_back(rec);
    }
  }
  if (m.Draws() && m.renderer) m.LayOutPages(firstNew);
  for (const FontEntry& e : manifest.fonts) {
    const std::string path = dir + "/" + e.path;
    TTF_Font* f = TTF_OpenFont(path.c_str(), e.size);
    if (!f) {
      error = path + ": cannot load font (" + TTF_GetError() + ")";
      return false;
    }
    FontRec rec{e.name, f, TTF_FontLineSkip(f), {}};
    for (const FontEntry& fb : manifest.fallbacks) {
      const std::string fbPath = dir + "/" + fb.path;
      TTF_Font* other = TTF_OpenFont(fbPath.c_str(), e.size);
      // At the size whose capitals stand as tall as the font's own, so that a fallback letter
      // does not tower over its neighbours.
      int mainCap = 0, otherCap = 0, skip = 0;
      if (other && TTF_GlyphMetrics32(f, 'H', &skip, &skip, &skip, &mainCap, &skip) == 0 &&
          TTF_GlyphMetrics32(other, 'H', &skip, &skip, &skip, &otherCap, &skip) == 0 &&
          otherCap > 0 && mainCap > 0 && mainCap != otherCap) {
        const int size =
            std::max(1, static_cast<int>(std::lround(e.size * mainCap / double(otherCap))));
        if (TTF_Font* sized = TTF_OpenFont(fbPath.c_str(), size)) {
          TTF_CloseFont(other);
          other = sized;
        }
      }
      if (!other) {
        TTF_CloseFont(f);
        for (TTF_Font* open : rec.fallbacks) TTF_CloseFont(open);
        error = fbPath + ": cannot load font (" + TTF_GetError() + ")";
        return false;
      }
      rec.fallbacks.push_back(other);
    }
    m.fontByName[e.name] = static_cast<FontId>(m.fonts.size());
    m.fonts.push_back(std::move(rec));
  }
  return true;
}

const std::string& Graphics::RendererName() const {
  return impl_->rendererName;
}

const std::string& Graphics::RendererReason() const {
  return impl_->rendererReason;
}

SpriteId Graphics::FindSprite(std::string_view name) const {
  auto it = impl_->spriteByName.find(std::string(name));
  return it == impl_->spriteByName.end() ? kNoSprite : it->second;
}

const SpriteInfo& Graphics::Sprite(SpriteId id) const {
  static const SpriteInfo none{};
  const SpriteRec* r = impl_->Rec(id);
  return r ? r->info : none;
}

int Graphics::SpriteCount() const {
  return static_cast<int>(impl_->sprites.size());
}

FontId Graphics::FindFont(std::string_view name) const {
  auto it = impl_->fontByName.find(std::string(name));
  return it == impl_->fontByName.end() ? kNoFont : it->second;
}

void Graphics::BeginFrame(Colour clear) {
  Impl& m = *impl_;
  m.inGui = false;
  m.blend = Blend::Normal;
  m.covers.clear();
  if (!m.Draws()) return;
  if (m.soft) {
    m.canvas.Clear(clear.r, clear.g, clear.b);
    return;
  }
  SDL_SetRenderTarget(m.renderer, m.field);
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(m.renderer);
  m.batches = 0;
}

void Graphics::EndFrame() {
  Impl& m = *impl_;
  m.inGui = false;
  if (m.holdFrames > 0) --m.holdFrames;
  if (m.open) m.Warm();
  if (!m.Draws() || !m.window) return;
  if (m.soft) {
    m.Present();
    return;
  }
  m.lastBatches = m.batches;
  SDL_SetRenderTarget(m.renderer, nullptr);
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
  if (ow <= 0 || oh <= 0) {
    SDL_SetRenderTarget(m.renderer, m.field);
    return;
  }
  const SDL_Rect dst = LetterBox(ow, oh, m.viewW, m.viewH);
  // At a whole-number scale every field pixel becomes a square of screen pixels: nearest keeps
  // them sharp. At any other scale nearest would drop or double whole rows and columns, so thin
  // edges and outlined letters would flicker as they move; linear blends them instead.
  const bool whole = dst.w % m.viewW == 0 && dst.h % m.viewH == 0;
  SDL_SetTextureScaleMode(m.field, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(m.field, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(m.renderer, m.field, nullptr, &dst);
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
  for (const Impl::Cover& c : m.covers) {
    SDL_SetRenderDrawColor(m.renderer, c.colour.r, c.colour.g, c.colour.b, ToByte(c.alpha));
    SDL_RenderFillRect(m.renderer, nullptr);
  }
  SDL_RenderPresent(m.renderer);
  SDL_SetRenderTarget(m.renderer, m.field);
}

int Graphics::DrawBatches() const {
  return impl_->lastBatches;
}

void Graphics::BeginGui() {
  impl_->inGui = true;
}
void Graphics::EndGui() {
  impl_->inGui = false;
}
void Graphics::SetGuiSize(int w, int h) {
  if (w > 0 && h > 0) {
    impl_->guiW = w;
    impl_->guiH = h;
  }
}
int Graphics::GuiWidth() const {
  return impl_->guiW;
}
int Graphics::GuiHeight() const {
  return impl_->guiH;
}

void Graphics::SetViewSize(int w, int h) {
  Impl& m = *impl_;
  if (w <= 0 || h <= 0 || (w == m.viewW && h == m.viewH)) return;
  m.viewW = w;
  m.viewH = h;
  std::string error;
  if (m.renderer || m.soft) m.MakeField(error);
}
int Graphics::ViewWidth() const {
  return impl_->viewW;
}
int Graphics::ViewHeight() const {
  return impl_->viewH;
}

void Graphics::SetPortSize(int w, int h) {
  if (w > 0 && h > 0) {
    impl_->portW = w;
    impl_->portH = h;
  }
}
int Graphics::PortWidth() const {
  return impl_->portW;
}
int Graphics::PortHeight() const {
  return impl_->portH;
}
void Graphics::SetPortTop(int y) {
  impl_->portTop = y;
}
int Graphics::PortTop() const {
  return impl_->portTop;
}

void Graphics::DrawSprite(SpriteId id, double frame, double x, double y, double xscale,
                          double yscale, double angle, Colour tint, double alpha) {
  Impl& m = *impl_;
  if (!m.Draws()) return;
  const SpriteRec* s = m.Ready(id);
  if (!s || !s->Drawable() || xscale == 0 || yscale == 0) return;
  const Impl::Placement at = m.Placed(*s, frame, x, y, xscale, yscale);
  const SDL_Rect src = at.src;
  const SDL_FRect dst = at.Box();
  const SDL_FPoint centre = at.Centre();
  int flip = SDL_FLIP_NONE;
  if (xscale < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (yscale < 0) flip |= SDL_FLIP_VERTICAL;
  if (m.soft) {
    m.SoftCopy(*s, src, dst, angle, centre, xscale < 0, yscale < 0, Tint(tint, alpha),
               ToSoft(BlendFor(*s, m.blend, alpha, angle)));
    return;
  }
  const SDL_Rect from = m.OnTexture(*s, src);
  m.UseTexture(s->texture, tint, alpha, BlendFor(*s, m.blend, alpha, angle));
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(m.renderer, s->texture, &from, &dst);
  else
    SDL_RenderCopyExF(m.renderer, s->texture, &from, &dst, -angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void Graphics::DrawSprites(SpriteId id, std::span<const SpriteCopy> copies) {
  Impl& m = *impl_;
  if (!m.Draws() || copies.empty()) return;
  const SpriteRec* s = m.Ready(id);
  if (!s || !s->Drawable() || s->texW <= 0 || s->texH <= 0) return;
  if (m.soft) {
    // The canvas draws each copy as the plain copy would: no triangles to spell out.
    for (const SpriteCopy& c : copies) {
      if (c.xscale == 0 || c.yscale == 0) continue;
      const Impl::Placement at = m.Placed(*s, c.frame, c.x, c.y, c.xscale, c.yscale);
      m.SoftCopy(*s, at.src, at.Box(), c.angle, at.Centre(), c.xscale < 0, c.yscale < 0,
                 Tint(c.tint, c.alpha), ToSoft(ToSdl(m.blend)));
    }
    return;
  }
  std::vector<SDL_Vertex>& v = m.batchVertices;
  std::vector<int>& index = m.batchIndices;
  v.clear();
  index.clear();
  for (const SpriteCopy& c : copies) {
    if (c.xscale == 0 || c.yscale == 0) continue;
    const Impl::Placement at = m.Placed(*s, c.frame, c.x, c.y, c.xscale, c.yscale);
    const SDL_Rect src = m.OnTexture(*s, at.src);
    const double w = at.w, h = at.h, cx = at.cx, cy = at.cy;
    // The anchor on screen, and the corners about it turned as the plain copy turns them:
    // counterclockwise on screen by the angle.
    const double px = at.px, py = at.py;
    const double r = c.angle * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
    float u0 = static_cast<float>(src.x) / s->pageW,
          u1 = static_cast<float>(src.x + src.w) / s->pageW;
    float v0 = static_cast<float>(src.y) / s->pageH,
          v1 = static_cast<float>(src.y + src.h) / s->pageH;
    if (c.xscale < 0) std::swap(u0, u1);
    if (c.yscale < 0) std::swap(v0, v1);
    const SDL_Color colour{c.tint.r, c.tint.g, c.tint.b, ToByte(c.alpha)};
    const double corners[4][2] = {{-cx, -cy}, {w - cx, -cy}, {w - cx, h - cy}, {-cx, h - cy}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int base = static_cast<int>(v.size());
    for (int k = 0; k < 4; ++k) {
      const double dx = corners[k][0], dy = corners[k][1];
      SDL_Vertex vert;
      vert.position = {static_cast<float>(px + dx * cs + dy * sn),
                       static_cast<float>(py - dx * sn + dy * cs)};
      vert.color = colour;
      vert.tex_coord = {uv[k][0], uv[k][1]};
      v.push_back(vert);
    }
    for (int k : {0, 1, 2, 0, 2, 3}) index.push_back(base + k);
  }
  if (v.empty()) return;
  m.UseTexture(s->texture, kWhite, 1, ToSdl(m.blend));
  SDL_RenderGeometry(m.renderer, s->texture, v.data(), static_cast<int>(v.size()), index.data(),
                     static_cast<int>(index.size()));
}

void Graphics::DrawSpriteStretched(SpriteId id, double frame, double x, double y, double w,
                                   double h, Colour tint, double alpha) {
  Impl& m = *impl_;
  if (!m.Draws()) return;
  const SpriteRec* s = m.Ready(id);
  if (!s || !s->Drawable()) return;
  const SDL_Rect src = m.FrameRect(*s, frame);
  const double sx = m.Scale(), sy = m.ScaleY();
  SDL_FRect dst{static_cast<float>(x * sx), static_cast<float>(y * sy), static_cast<float>(w * sx),
                static_cast<float>(h * sy)};
  if (m.soft) {
    m.SoftCopy(*s, src, dst, 0, {}, false, false, Tint(tint, alpha),
               ToSoft(BlendFor(*s, m.blend, alpha, 0)));
    return;
  }
  const SDL_Rect from = m.OnTexture(*s, src);
  m.UseTexture(s->texture, tint, alpha, BlendFor(*s, m.blend, alpha, 0));
  SDL_RenderCopyF(m.renderer, s->texture, &from, &dst);
}

void Graphics::DrawRect(double x1, double y1, double x2, double y2, Colour c, double alpha,
                        bool outline) {
  Impl& m = *impl_;
  if (!m.Draws()) return;
  const double sx = m.Scale(), sy = m.ScaleY();
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  SDL_FRect r{static_cast<float>(x1 * sx), static_cast<float>(y1 * sy),
              static_cast<float>((x2 - x1) * sx), static_cast<float>((y2 - y1) * sy)};
  if (m.soft) {
    const SoftRect box = Truncated(r);
    const SoftRect whole{box.x, box.y, std::max(box.w, 1), std::max(box.h, 1)};
    if (outline)
      m.canvas.OutlineRect(whole, Tint(c, alpha), ToSoft(ToSdl(m.blend)));
    else
      m.canvas.FillRect(whole, Tint(c, alpha), ToSoft(ToSdl(m.blend)));
    return;
  }
  m.Batch(nullptr, ToSdl(m.blend));
  SDL_SetRenderDrawBlendMode(m.renderer, ToSdl(m.blend));
  SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, ToByte(alpha));
  if (outline)
    SDL_RenderDrawRectF(m.renderer, &r);
  else
    SDL_RenderFillRectF(m.renderer, &r);
}

void Graphics::DrawCircle(double x, double y, double r, Colour centre, Colour rim, double alpha,
                          bool outline) {
  Impl& m = *impl_;
  if (!m.Draws() || r <= 0) return;
  const int segments = std::clamp(static_cast<int>(r * m.Scale() / 2), 16, 96);
  if (outline) {
    std::vector<Vertex> ring;
    for (int i = 0; i <= segments; ++i) {
      const double a = 2 * std::numbers::pi * i / segments;
      const double px = x + r * std::cos(a), py = y + r * std::sin(a);
      const double qx = x + (r - 1.5) * std::cos(a), qy = y + (r - 1.5) * std::sin(a);
      ring.push_back({float(px), float(py), rim, float(alpha)});
      ring.push_back({float(qx), float(qy), rim, float(alpha)});
    }
    DrawTriangleStrip(ring);
    return;
  }
  std::vector<Vertex> v;
  v.reserve(segments + 2);
  v.push_back({float(x), float(y), centre, float(alpha)});
  for (int i = 0; i <= segments; ++i) {
    const double a = 2 * std::numbers::pi * i / segments;
    v.push_back({float(x + r * std::cos(a)), float(y + r * std::sin(a)), rim, float(alpha)});
  }
  std::vector<int> idx;
  idx.reserve(segments * 3);
  for (int i = 1; i <= segments; ++i) idx.insert(idx.end(), {0, i, i + 1});
  if (m.soft)
    m.SoftGeometry(v, idx, kNoSprite, 0);
  else
    m.Geometry(m.ToSdlVertices(v, kNoSprite, 0), &idx, kNoSprite);
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2, double width, Colour c,
                        double alpha) {
  Impl& m = *impl_;
  if (!m.Draws()) return;
  const double len = Distance(x2 - x1, y2 - y1);
  if (len <= 0) return;
  const double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
  const float a = static_cast<float>(alpha);
  Vertex v[4] = {{float(x1 + nx), float(y1 + ny), c, a},
                 {float(x1 - nx), float(y1 - ny), c, a},
                 {float(x2 + nx), float(y2 + ny), c, a},
                 {float(x2 - nx), float(y2 - ny), c, a}};
  DrawTriangleStrip(v);
}

void Graphics::DrawTriangleStrip(std::span<const Vertex> vertices, SpriteId texture, int frame) {
  Impl& m = *impl_;
  if (!m.Draws() || vertices.size() < 3) return;
  // The renderer has no strip mode: spell the strip out as a list of indices.
  std::vector<int> idx;
  idx.reserve((vertices.size() - 2) * 3);
  for (int i = 0; i + 2 < static_cast<int>(vertices.size()); ++i)
    idx.insert(idx.end(), {i, i + 1, i + 2});
  if (m.soft)
    m.SoftGeometry(vertices, idx, texture, frame);
  else
    m.Geometry(m.ToSdlVertices(vertices, texture, frame), &idx, texture);
}

void Graphics::DrawTriangleList(std::span<const Vertex> vertices, SpriteId texture, int frame) {
  Impl& m = *impl_;
  if (!m.Draws() || vertices.size() < 3) return;
  const auto whole = vertices.first(vertices.size() / 3 * 3);
  if (m.soft)
    m.SoftGeometry(whole, {}, texture, frame);
  else
    m.Geometry(m.ToSdlVertices(whole, texture, frame), nullptr, texture);
}

void Graphics::CoverScreen(Colour colour, double alpha) {
  Impl& m = *impl_;
  if (!m.Draws() || alpha <= 0) return;
  m.covers.push_back({colour, alpha});
}

void Graphics::SetBlend(Blend b) {
  impl_->blend = b;
}
Blend Graphics::CurrentBlend() const {
  return impl_->blend;
}
void Graphics::SetFont(FontId f) {
  impl_->font = f;
}
FontId Graphics::Font() const {
  return impl_->font;
}
void Graphics::SetHAlign(HAlign h) {
  impl_->halign = h;
}
void Graphics::SetVAlign(VAlign v) {
  impl_->valign = v;
}
HAlign Graphics::GetHAlign() const {
  return impl_->halign;
}
VAlign Graphics::GetVAlign() const {
  return impl_->valign;
}
void Graphics::SetColour(Colour c) {
  impl_->colour = c;
}
Colour Graphics::GetColour() const {
  return impl_->colour;
}
void Graphics::SetAlpha(double a) {
  impl_->alpha = std::clamp(a, 0.0, 1.0);
}
double Graphics::GetAlpha() const {
  return impl_->alpha;
}

std::vector<std::string> Graphics::TextLines(std::string_view text, double wrap) const {
  // Measuring words is the dear part of wrapping, and the same texts are drawn every frame
  // (an outlined text five times a frame).
  Impl& m = *impl_;
  std::string key = std::to_string(m.font) + '\x1f' + std::to_string(wrap) + '\x1f';
  key.append(text);
  if (auto it = m.lineCache.find(key); it != m.lineCache.end()) return it->second;
  if (m.lineCache.size() >= kTextCacheLimit) m.lineCache.clear();
  return m.lineCache[key] = BreakLines(text, wrap);
}

std::vector<std::string> Graphics::BreakLines(std::string_view text, double wrap) const {
  std::vector<std::string> lines;
  std::string current;
  auto breakLine = [&] {
    lines.push_back(current);
    current.clear();
  };
  std::vector<std::string> hard;
  {
    std::string part;
    for (char ch : text) {
      if (ch == '#' || ch == '\n') {
        hard.push_back(part);
        part.clear();
      } else if (ch != '\r') {
        part += ch;
      }
    }
    hard.push_back(part);
  }
  for (const std::string& para : hard) {
    if (wrap < 0 || impl_->LineWidth(impl_->font, para) <= wrap) {
      lines.push_back(para);
      continue;
    }
    // Words stay whole; a word wider than the wrap width gets a line of its own.
    std::size_t i = 0;
    while (i <= para.size()) {
      std::size_t sp = para.find(' ', i);
      if (sp == std::string::npos) sp = para.size();
      std::string word = para.substr(i, sp - i);
      std::string trial = current.empty() ? word : current + " " + word;
      if (!current.empty() && impl_->LineWidth(impl_->font, trial) > wrap) {
        breakLine();
        current = word;
      } else {
        current = trial;
      }
      i = sp + 1;
    }
    breakLine();
  }
  return lines;
}

double Graphics::TextWidth(std::string_view text, double /*sep*/, double wrap) const {
  double w = 0;
  for (const auto& line : TextLines(text, wrap))
    w = std::max(w, impl_->LineWidth(impl_->font, line));
  return w;
}

double Graphics::TextHeight(std::string_view text, double sep, double wrap) const {
  return impl_->LineSkip(sep) * static_cast<double>(TextLines(text, wrap).size());
}

void Graphics::DrawText(double x, double y, std::string_view text, double sep, double wrap,
                        double xscale, double yscale, double angle) {
  Impl& m = *impl_;
  if (!m.Draws() || !m.Font(m.font) || m.alpha <= 0) return;
  const auto lines = TextLines(text, wrap);
  const double skip = m.LineSkip(sep);
  const double total = skip * lines.size();
  double top = 0;
  if (m.valign == VAlign::Middle)
    top = -total / 2;
  else if (m.valign == VAlign::Bottom)
    top = -total;
  const double sx = m.Scale(), sy = m.ScaleY();
  const double ax = x * sx, ay = y * sy;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CachedLine* line = m.Line(m.font, lines[i]);
    if (!line) continue;
    double left = 0;
    if (m.halign == HAlign::Centre)
      left = -line->w / 2.0;
    else if (m.halign == HAlign::Right)
      left = -line->w;
    const double lx = left * xscale * sx, ly = (top + skip * i) * yscale * sy;
    SDL_FRect dst{static_cast<float>(ax + lx), static_cast<float>(ay + ly),
                  static_cast<float>(line->w * xscale * sx),
                  static_cast<float>(line->h * yscale * sy)};
    // Each line turns about the text's anchor, so a rotated block stays one block.
    SDL_FPoint centre{static_cast<float>(-lx), static_cast<float>(-ly)};
    if (m.soft) {
      const SoftRect whole{0, 0, line->image.w, line->image.h};
      const SoftTint tint = Tint(m.colour, m.alpha);
      if (angle == 0)
        m.canvas.Copy(line->image, whole, Truncated(dst), false, false, tint,
                      ToSoft(ToSdl(m.blend)));
      else
        m.canvas.CopyTurned(line->image, whole, dst.x, dst.y, dst.w, dst.h, angle, centre.x,
                            centre.y, false, false, tint, ToSoft(ToSdl(m.blend)));
      continue;
    }
    m.UseTexture(line->texture, m.colour, m.alpha, ToSdl(m.blend));
    SDL_RenderCopyExF(m.renderer, line->texture, nullptr, &dst, -angle, &centre, SDL_FLIP_NONE);
  }
}

Colour Graphics::ColourAt(int x, int y) {
  Impl& m = *impl_;
  if (!m.Draws() || x < 0 || y < 0 || x >= m.viewW || y >= m.viewH) return kBlack;
  if (m.soft) {
    const std::uint32_t px = m.canvas.At(x, y);
    return {static_cast<std::uint8_t>(px >> 16), static_cast<std::uint8_t>(px >> 8),
            static_cast<std::uint8_t>(px)};
  }
  SDL_SetRenderTarget(m.renderer, m.field);
  SDL_Rect r{x, y, 1, 1};
  Uint32 px = 0;
  if (SDL_RenderReadPixels(m.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return kBlack;
  return {static_cast<std::uint8_t>(px >> 16), static_cast<std::uint8_t>(px >> 8),
          static_cast<std::uint8_t>(px)};
}

Colour Graphics::WindowColourAt(int x, int y) {
  Impl& m = *impl_;
  if (!m.open || !m.window || x < 0 || y < 0) return kBlack;
  Uint32 px = 0;
  if (m.soft) {
    SDL_Surface* out = SDL_GetWindowSurface(m.window);
    if (!out || x >= out->w || y >= out->h || out->format->BytesPerPixel != 4) return kBlack;
    px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) + y * out->pitch +
                                          x * 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(px, out->format, &r, &g, &b);
    return {r, g, b};
  }
  SDL_SetRenderTarget(m.renderer, nullptr);
  SDL_Rect r{x, y, 1, 1};
  const bool ok = SDL_RenderReadPixels(m.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) == 0;
  SDL_SetRenderTarget(m.renderer, m.field);
  if (!ok) return kBlack;
  return {static_cast<std::uint8_t>(px >> 16), static_cast<std::uint8_t>(px >> 8),
          static_cast<std::uint8_t>(px)};
}

bool Graphics::SaveScreenshot(const std::string& path, bool covered) {
  Impl& m = *impl_;
  if (!m.Draws()) return false;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, m.viewW, m.viewH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = true;
  if (m.soft) {
    for (int row = 0; row < s->h; ++row)
      std::copy_n(m.canvas.Pixels() + static_cast<std::ptrdiff_t>(row) * m.viewW, m.viewW,
                  reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + row * s->pitch));
  } else {
    SDL_SetRenderTarget(m.renderer, m.field);
    ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) ==
         0;
  }
  // The field is opaque; a PNG reader must not see the alpha the renderer left behind.
  if (ok) {
    for (int row = 0; row < s->h; ++row) {
      auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + row * s->pitch);
      for (int col = 0; col < s->w; ++col)
        p[col] = (covered ? m.UnderCovers(p[col]) : p[col]) | 0xff000000u;
    }
    // The file is closed here, not by the library: most of a picture reaches the disk only as
    // it closes, and a full disk is seen there alone.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    ok = out && IMG_SavePNG_RW(s, out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
  }
  SDL_FreeSurface(s);
  return ok;
}

SpriteId Graphics::AddSpriteFromFile(const std::string& path, int frames, double ox, double oy) {
  Impl& m = *impl_;
  SpriteRec rec;
  int w = 0, h = 0;
  if (m.Draws()) {
    std::string error;
    SDL_Surface* s = LoadPng(path, 0, 0, error);
    if (!s) return kNoSprite;
    w = s->w;
    h = s->h;
    if (m.soft)
      rec.image = ToSoftImage(s);
    else
      rec.texture = SDL_CreateTextureFromSurface(m.renderer, s);
    rec.pageW = w;
    rec.pageH = h;
    SDL_FreeSurface(s);
    if (!rec.Drawable()) return kNoSprite;
  } else if (!ReadPngSize(path, w, h) || !PictureSizeProblem(w, h).empty()) {
    return kNoSprite;
  }
  frames = std::max(frames, 1);
  rec.texW = w;
  rec.texH = h;
  rec.cols = frames;
  rec.info = {path, frames, w / frames, h, ox, oy, {0, 0, double(w / frames), double(h)}, 1};
  return m.Place(std::move(rec));
}

SpriteId Graphics::CopyFieldToSprite() {
  Impl& m = *impl_;
  if (!m.Draws() || !m.offscreen) return kNoSprite;
  SpriteRec rec;
  if (m.soft) {
    auto image = std::make_shared<SoftImage>();
    image->w = m.viewW;
    image->h = m.viewH;
    image->px.assign(m.canvas.Pixels(),
                     m.canvas.Pixels() + static_cast<std::ptrdiff_t>(m.viewW) * m.viewH);
    image->opaque = true;
    rec.image = std::move(image);
    rec.opaque = true;
  } else {
    rec.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    m.viewW, m.viewH);
    if (!rec.texture) return kNoSprite;
    SDL_SetRenderTarget(m.renderer, rec.texture);
    SDL_SetTextureBlendMode(m.field, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m.renderer, m.field, nullptr, nullptr);
    SDL_SetRenderTarget(m.renderer, m.field);
  }
  rec.texW = rec.pageW = m.viewW;
  rec.texH = rec.pageH = m.viewH;
  rec.info = {"field copy", 1, m.viewW, m.viewH, 0, 0, {0, 0, double(m.viewW), double(m.viewH)}, 1};
  return m.Place(std::move(rec));
}

SpriteId Graphics::DefineSprite(const SpriteInfo& info) {
  Impl& m = *impl_;
  SpriteRec rec;
  rec.info = info;
  rec.info.frames = std::max(info.frames, 1);
  rec.cols = rec.info.frames;
  if (info.name.empty()) return m.Place(std::move(rec));
  const auto id = static_cast<SpriteId>(m.sprites.size());
  // A named definition is found again by its name, so asking for it each frame defines it once.
  const auto [it, added] = m.spriteByName.try_emplace(info.name, id);
  if (!added) return it->second;
  m.sprites.push_back(rec);
  return id;
}

void Graphics::DeleteSprite(SpriteId id) {
  Impl& m = *impl_;
  if (id < 0 || id >= static_cast<int>(m.sprites.size())) return;
  SpriteRec& s = m.sprites[id];
  // Manifest pictures stay: their names are looked up once and kept.
  if (m.spriteByName.count(s.info.name) && m.spriteByName[s.info.name] == id) return;
  Impl::FreeTexture(s);
  s.image.reset();
  s.alive = false;
}

void Graphics::SetOffscreenEnabled(bool on) {
  impl_->offscreen = on;
}
bool Graphics::OffscreenEnabled() const {
  return impl_->offscreen;
}

void Graphics::SetFullscreen(bool on) {
  Impl& m = *impl_;
  m.fullscreen = on;
  if (m.window) SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}
bool Graphics::Fullscreen() const {
  return impl_->fullscreen;
}

int Graphics::WindowWidth() const {
  int w = impl_->viewW, h = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
  return w;
}
int Graphics::WindowHeight() const {
  int w = 0, h = impl_->viewH;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
  return h;
}
int Graphics::DisplayWidth() const {
  SDL_DisplayMode mode;
  if (impl_->window && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.w;
  return impl_->viewW;
}
int Graphics::DisplayHeight() const {
  SDL_DisplayMode mode;
  if (impl_->window && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.h;
  return impl_->viewH;
}

Point Graphics::WindowToView(double px, double py) const {
  const Impl& m = *impl_;
  if (!m.window) return {px, py};
  // Events come in window points, the letter-box stands in output pixels: on a high-DPI
  // screen there are more pixels than points.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(m.window, &ww, &wh);
  if (m.renderer)
    SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
  else
    SDL_GetWindowSizeInPixels(m.window, &ow, &oh);
  if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) return {px, py};
  const double sx = static_cast<double>(ow) / ww, sy = static_cast<double>(oh) / wh;
  const SDL_Rect box = LetterBox(ow, oh, m.viewW, m.viewH);
  return {(px * sx - box.x) * m.viewW / box.w, (py * sy - box.y) * m.viewH / box.h};
}

void Graphics::HandleResize() {}

std::string Graphics::LoadError() const {
  std::lock_guard lock(impl_->loadErrors->mutex);
  return impl_->loadErrors->first;
}

void Graphics::WaitForPictures() {
  Impl& m = *impl_;
  for (SpriteRec& s : m.sprites)
    if (s.pending >= 0) m.Materialize(s);
}

bool Graphics::SetWindowIcon(const std::string& path) {
  if (!impl_->window) return true;
  std::string error;
  SDL_Surface* icon = LoadPng(path, 0, 0, error);
  if (!icon) return false;
  SDL_SetWindowIcon(impl_->window, icon);
  SDL_FreeSurface(icon);
  return true;
}

void Graphics::FlushTextCache() {
  impl_->ClearCache();
}
std::size_t Graphics::TextCacheSize() const {
  return impl_->textCache.size();
}

}  // namespace nubo
