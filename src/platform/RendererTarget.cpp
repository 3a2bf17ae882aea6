/*
 * Draws each frame into a field texture and, when the frame is shown, copies that texture to the
 * window. MakeField has to succeed first; then Begin clears the field, the drawing calls add to
 * it, and Show presents it. The drawing calls never choose a target themselves: they rely on the
 * field being bound, so whatever switches the target binds the field again before it returns. A
 * sprite's page number decides who owns its texture, the shared pages or the sprite itself. Along
 * the way, each change of texture or blend mode is counted as a new batch.
 */
#include "platform/RendererTarget.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/Display.h"
#include "platform/TexturePages.h"

namespace nubo {
namespace {

SDL_BlendMode ToSdl(DrawMode mode) {
  switch (mode) {
    case DrawMode::Cover:
      return SDL_BLENDMODE_NONE;
    case DrawMode::Add:
      return SDL_BLENDMODE_ADD;
    case DrawMode::Blend:
      break;
  }
  // Blend leaves the switch to arrive here, and so would a value outside the enum.
  return SDL_BLENDMODE_BLEND;
}

// A frame's place in the sprite's texture.
SDL_Rect OnTexture(const SpriteRec& s, SDL_Rect r) {
  r.x += s.pageX;
  r.y += s.pageY;
  return r;
}

class RendererTarget final : public DrawTarget {
 public:
  explicit RendererTarget(SDL_Renderer* renderer) : renderer_(renderer) {}
  // The renderer goes last, because SDL destroys a renderer's remaining textures with it and the
  // pointers held here would then dangle.
  ~RendererTarget() override {
    pages_.Clear();
    if (field_) SDL_DestroyTexture(field_);
    SDL_DestroyRenderer(renderer_);
  }
  RendererTarget(const RendererTarget&) = delete;
  RendererTarget& operator=(const RendererTarget&) = delete;

  bool MakeField(int w, int h, std::string& error) override {
    if (field_) SDL_DestroyTexture(field_);
    fieldW_ = w;
    fieldH_ = h;
    field_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // After a failure field_ is null while the new size is already stored, so nothing may be drawn
    // until a later call succeeds.
    if (!field_) {
      error = std::string("cannot create the field texture: ") + SDL_GetError();
      return false;
    }
    SDL_SetRenderTarget(renderer_, field_);
    return true;
  }

  void Begin(Colour clear) override {
    SDL_SetRenderTarget(renderer_, field_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    // A zero count makes the first draw open a batch even if it matches the texture and mode left
    // over from the previous frame.
    batches_ = 0;
  }

  void Show(const ScreenCovers& covers) override {
    // Taken before the field is copied out, so neither that copy nor the covers count as batches.
    lastBatches_ = batches_;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // With no output area there is nothing to scale to; the frame is dropped, but the field still
    // has to be bound again.
    if (ow <= 0 || oh <= 0) {
      SDL_SetRenderTarget(renderer_, field_);
      return;
    }
    const SDL_Rect dst = LetterBox(ow, oh, fieldW_, fieldH_);
    // At a whole-number scale every field pixel becomes a square of screen pixels: nearest keeps
    // them sharp. At any other scale nearest would drop or double whole rows and columns, so
    // thin edges and outlined letters would flicker as they move; linear blends them instead.
    const bool whole = dst.w % fieldW_ == 0 && dst.h % fieldH_ == 0;
    SDL_SetTextureScaleMode(field_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Copied without blending, so alpha that drawing left in the field cannot let the black behind
    // it show through.
    SDL_SetTextureBlendMode(field_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, field_, nullptr, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The covers blend over the whole output, black bars included, each on top of the one before.
    for (const ScreenCover& c : covers) {
      SDL_SetRenderDrawColor(renderer_, c.colour.r, c.colour.g, c.colour.b, ToByte(c.alpha));
      SDL_RenderFillRect(renderer_, nullptr);
    }
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, field_);
  }

  int Batches() const override { return lastBatches_; }

  void OutputSize(int& w, int& h) const override { SDL_GetRendererOutputSize(renderer_, &w, &h); }

  PictureDecoder Decoder() const override { return DecodeForTexture; }

  void LayOut(SpriteTable& sprites, std::size_t from) override {
    pages_.LayOut(renderer_, sprites.records, from);
  }

  void Take(SpriteTable& sprites, SpriteRec& s, Decoded& d) override {
    s.pixels.image = std::move(d.image);
    // A paged sprite's surface goes to its page. Any other gets a texture of its own, with that
    // texture's size stored as the page size so that texture coordinates are divided the same way
    // in both cases.
    if (s.page >= 0) {
      pages_.Arrived(sprites.records, s, d.surface);
    } else if (d.surface) {
      s.pixels.texture = SDL_CreateTextureFromSurface(renderer_, d.surface);
      s.pageW = d.surface->w;
      s.pageH = d.surface->h;
    }
  }

  // Every picture of the page taken from the loader, so that the page goes up.
  void Complete(SpriteTable& sprites, const SpriteRec& s) override {
    if (s.page < 0 || pages_.Whole(s.page)) return;
    // Held by value because s is a live record, and loading its neighbours may change it while the
    // loop runs.
    const int index = s.page;
    for (SpriteId id : pages_.Members(index)) {
      SpriteRec& member = sprites.records[static_cast<std::size_t>(id)];
      // Release sets a sprite's page to -1, so a member that has left this page is passed over, as
      // is one with nothing pending.
      if (member.page == index && member.pending >= 0) sprites.Materialize(member);
    }
  }

  // A page's texture stays with the page.
  void Release(SpriteRec& s) override {
    // Other sprites may still draw from a page's texture, so only a texture of the sprite's own is
    // destroyed; the pointer is dropped either way.
    if (s.pixels.texture && s.page < 0) SDL_DestroyTexture(s.pixels.texture);
    s.pixels.texture = nullptr;
    s.pixels.image.reset();
    s.page = -1;
  }

  Pixels FromSurface(SDL_Surface* s) override {
    Pixels p;
    p.texture = SDL_CreateTextureFromSurface(renderer_, s);
    return p;
  }

  // Clearing the pointer makes a second call on the same pixels harmless.
  void Free(Pixels& p) override {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
  }

  // Renders the field into a new texture that the record then holds. With no rectangles given, the
  // whole field is stretched to w by h, and without blending its alpha is copied as it stands. If
  // creation fails, the target has not been touched.
  bool CopyField(SpriteRec& rec, int w, int h) override {
    rec.pixels.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!rec.pixels.texture) return false;
    SDL_SetRenderTarget(renderer_, rec.pixels.texture);
    SDL_SetTextureBlendMode(field_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, field_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, field_);
    return true;
  }

  void Copy(const SpriteRec& s, const SDL_Rect& src, const SDL_FRect& dst, double angle,
            SDL_FPoint centre, bool flipX, bool flipY, Colour tint, double alpha,
            DrawMode mode) override {
    const SDL_Rect from = OnTexture(s, src);
    UseTexture(s.pixels.texture, tint, alpha, ToSdl(mode));
    if (angle == 0 && !flipX && !flipY) {
      SDL_RenderCopyF(renderer_, s.pixels.texture, &from, &dst);
      return;
    }
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    // SDL turns clockwise for positive angles and the game counterclockwise, hence the minus sign.
    // The centre is measured from the top left of dst.
    SDL_RenderCopyExF(renderer_, s.pixels.texture, &from, &dst, -angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }

  // The copies as one list of quads, so that the renderer sends them as one draw.
  void Copies(const SpriteRec& s, std::span<const Graphics::SpriteCopy> copies, double sx,
              double sy, DrawMode mode) override {
    std::vector<SDL_Vertex>& v = batchVertices_;
    std::vector<int>& index = batchIndices_;
    v.clear();
    index.clear();
    const float pageW = static_cast<float>(s.pageW), pageH = static_cast<float>(s.pageH);
    for (const Graphics::SpriteCopy& c : copies) {
      // A copy with no width or height would show nothing, so it adds no vertices.
      if (c.xscale == 0 || c.yscale == 0) continue;
      const Placement at = Placed(s, c.frame, c.x, c.y, c.xscale, c.yscale, sx, sy);
      const SDL_Rect src = OnTexture(s, at.src);
      const double w = at.w, h = at.h, cx = at.cx, cy = at.cy;
      // The anchor on screen, and the corners about it turned as the plain copy turns them:
      // counterclockwise on screen by the angle.
      const double px = at.px, py = at.py;
      const double r = c.angle * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
      // Texture coordinates are fractions of the whole page: a frame 32 wide at x = 64 on a page
      // 256 wide runs from 0.25 to 0.375. A negative scale swaps the two ends, mirroring the
      // picture while the corners keep their order.
      float u0 = static_cast<float>(src.x) / pageW, u1 = static_cast<float>(src.x + src.w) / pageW;
      float v0 = static_cast<float>(src.y) / pageH, v1 = static_cast<float>(src.y + src.h) / pageH;
      if (c.xscale < 0) std::swap(u0, u1);
      if (c.yscale < 0) std::swap(v0, v1);
      const SDL_Color colour{c.tint.r, c.tint.g, c.tint.b, ToByte(c.alpha)};
      const double corners[4][2] = {{-cx, -cy}, {w - cx, -cy}, {w - cx, h - cy}, {-cx, h - cy}};
      const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      const int base = static_cast<int>(v.size());
      for (int k = 0; k < 4; ++k) {
        const double dx = corners[k][0], dy = corners[k][1];
        SDL_Vertex vert;
        // Screen y grows downwards, which sets the signs. At 90 degrees cs is 0 and sn is 1, so a
        // corner 10 to the right of the anchor lands 10 above it.
        vert.position = {static_cast<float>(px + dx * cs + dy * sn),
                         static_cast<float>(py - dx * sn + dy * cs)};
        vert.color = colour;
        vert.tex_coord = {uv[k][0], uv[k][1]};
        v.push_back(vert);
      }
      // Two triangles share the diagonal from corner 0 to corner 2; the second quad, with base 4,
      // gets 4, 5, 6 and 4, 6, 7.
      for (int k : {0, 1, 2, 0, 2, 3}) index.push_back(base + k);
    }
    if (v.empty()) return;
    // Tint and alpha already sit in the vertices, and SDL multiplies them by the texture's own, so
    // those are set to white and 1.
    UseTexture(s.pixels.texture, kWhite, 1, ToSdl(mode));
    SDL_RenderGeometry(renderer_, s.pixels.texture, v.data(), static_cast<int>(v.size()),
                       index.data(), static_cast<int>(index.size()));
  }

  void Rect(const SDL_FRect& r, Colour c, double alpha, DrawMode mode, bool outline) override {
    // A null texture stands for plain shapes: successive shapes in one mode share a batch, and a
    // shape between two sprite copies splits their run.
    Batch(nullptr, ToSdl(mode));
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(mode));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, ToByte(alpha));
    if (outline)
      SDL_RenderDrawRectF(renderer_, &r);
    else
      SDL_RenderFillRectF(renderer_, &r);
  }

  void Triangles(std::span<const Vertex> in, std::span<const int> indices, const SpriteRec* texture,
                 int frame, double sx, double sy, double alpha, DrawMode mode) override {
    // Where the frame lies in its texture is known only once the picture is ready, as it is.
    std::vector<SDL_Vertex>& out = geometry_;
    // Every vertex is reset, so untextured ones keep zero texture coordinates instead of those of
    // an earlier call.
    out.assign(in.size(), SDL_Vertex{});
    const SDL_Rect r =
        texture ? OnTexture(*texture, FrameRect(*texture, frame)) : SDL_Rect{0, 0, 1, 1};
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Vertex& v = in[i];
      out[i].position = {static_cast<float>(v.x * sx), static_cast<float>(v.y * sy)};
      out[i].color = {v.colour.r, v.colour.g, v.colour.b, ToByte(v.alpha * alpha)};
      // Skips the division while the page has no size. Otherwise u and v run from 0 to 1 across
      // the frame: u = 0.5 in a frame 32 wide at x = 64 on a page 256 wide gives 80 / 256 =
      // 0.3125.
      if (texture && texture->pageW > 0) {
        out[i].tex_coord = {(static_cast<float>(r.x) + v.u * static_cast<float>(r.w)) /
                                static_cast<float>(texture->pageW),
                            (static_cast<float>(r.y) + v.v * static_cast<float>(r.h)) /
                                static_cast<float>(texture->pageH)};
      }
    }
    SDL_Texture* tex = nullptr;
    if (texture) {
      tex = texture->pixels.texture;
      UseTexture(tex, kWhite, 1, ToSdl(mode));
    } else {
      Batch(nullptr, ToSdl(mode));
    }
    // Untextured geometry takes its blend mode from the renderer, textured geometry from the
    // texture.
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(mode));
    // Without indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, tex, out.data(), static_cast<int>(out.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
  }

  void Text(const Pixels& line, const SDL_FRect& dst, double angle, SDL_FPoint centre,
            Colour colour, double alpha, DrawMode mode) override {
    // The colour multiplies the line's pixels, so only white ones come out in exactly that colour.
    UseTexture(line.texture, colour, alpha, ToSdl(mode));
    SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, -angle, &centre, SDL_FLIP_NONE);
  }

  Colour ColourAt(int x, int y) override {
    SDL_SetRenderTarget(renderer_, field_);
    SDL_Rect r{x, y, 1, 1};
    Uint32 px = 0;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return kBlack;
    return ColourOfArgb(px);
  }

  // The null rectangle reads the whole field, so the surface must be ARGB8888 and at least as
  // large as the field.
  bool ReadField(SDL_Surface* argb) override {
    SDL_SetRenderTarget(renderer_, field_);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb->pixels,
                                argb->pitch) == 0;
  }

  Colour WindowColourAt(int x, int y) override {
    if (x < 0 || y < 0) return kBlack;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect r{x, y, 1, 1};
    Uint32 px = 0;
    const bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) == 0;
    // Comes before the result is checked, so a failed read also leaves the field bound.
    SDL_SetRenderTarget(renderer_, field_);
    if (!ok) return kBlack;
    return ColourOfArgb(px);
  }

 private:
  // Counts a copy or shape towards the frame's batches.
  void Batch(SDL_Texture* t, SDL_BlendMode b) {
    // Two copies from one texture in Blend, a third in Add and then a rectangle make three
    // batches.
    if (batches_ > 0 && t == batchTexture_ && static_cast<int>(b) == batchBlend_) return;
    ++batches_;
    batchTexture_ = t;
    batchBlend_ = static_cast<int>(b);
  }

  // A texture about to be copied from: counted towards the batches, tinted, faded and blended.
  void UseTexture(SDL_Texture* t, Colour tint, double opacity, SDL_BlendMode mode) {
    Batch(t, mode);
    // SDL keeps these settings on the texture, and sprites on one page share it, so all three are
    // set for each use or the last sprite's tint would carry over.
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, ToByte(opacity));
    SDL_SetTextureBlendMode(t, mode);
  }

  SDL_Renderer* renderer_;
  SDL_Texture* field_ = nullptr;
  int fieldW_ = 0, fieldH_ = 0;
  TexturePages pages_;
  // Runs of copies with one texture and one blend mode in the frame being drawn, and in the
  // last whole frame: the draws an SDL renderer that merges such runs makes.
  int batches_ = 0, lastBatches_ = 0;
  SDL_Texture* batchTexture_ = nullptr;
  int batchBlend_ = -1;
  // Reused by every batch, so drawing a particle system allocates nothing once warm.
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  // Triangles refills this on each call, reusing its memory in the same way.
  std::vector<SDL_Vertex> geometry_;
};

}  // namespace

std::unique_ptr<DrawTarget> MakeRendererTarget(SDL_Renderer* renderer) {
  return std::make_unique<RendererTarget>(renderer);
}

}  // namespace nubo
