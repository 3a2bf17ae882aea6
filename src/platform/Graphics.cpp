/*
 * Carries out the game's drawing calls by turning scene or GUI units into field pixels and handing
 * the result to one DrawTarget, which does the painting. Open makes the window, then the target,
 * then the field; Close takes them down in reverse, after the pictures and text that hang on the
 * target. Between the two, a frame runs from BeginFrame through the draw calls to EndFrame, which
 * shows it with its covers. The calls share one Impl: the layer, blend mode, text settings, sprite
 * table and reused vertex buffers. Draw calls first ask Impl::Draws(), so a closed, headless or
 * skipped run passes through the same code without touching the target.
 */
#include "platform/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "platform/Display.h"
#include "platform/DrawTarget.h"
#include "platform/PictureDecode.h"
#include "platform/PictureHeader.h"
#include "platform/SpriteTable.h"
#include "platform/TextLayout.h"

namespace nubo {

struct Graphics::Impl {
  GraphicsConfig config;
  bool open = false;
  // Declared before the target, so that it is destroyed after it: the target is chosen for this
  // display's window.
  Display display;
  // The back end every draw goes to, chosen once when the window opens; none before.
  std::unique_ptr<DrawTarget> target;
  // Overwritten as soon as Open has asked for a target, even when none could be had.
  std::string rendererName = "none", rendererReason;
  SpriteTable sprites;
  TextLayout text;

  // Open sets view, GUI and port alike from the config; afterwards each pair changes on its own.
  // The GUI pair is a divisor in Scale and ScaleY, so it must stay above zero.
  int viewW = 640, viewH = 960;
  int guiW = 640, guiH = 960;
  int portW = 640, portH = 960;
  int portTop = 0;
  // Chooses between GUI and field scale for the calls that follow. BeginFrame and EndFrame both
  // put it back to false, so a forgotten EndGui does not reach into the next frame.
  bool inGui = false;
  // Consulted by CopyFieldToSprite alone; the drawing itself goes on the same either way.
  bool offscreen = true;

  // These settings last from frame to frame until they are set again; of the draw state here,
  // BeginFrame resets the blend mode but not the font, alignment, colour or alpha.
  FontId font = kNoFont;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  Colour colour = kWhite;
  // Applies to text, triangles and circles. Sprites and rectangles go out with the alpha of their
  // own call.
  double alpha = 1;
  Blend blend = Blend::Normal;
  ScreenCovers covers;  // this frame's, in order

  bool skip = false;
  // Frames the game is about to take a picture of (the pause screen's backdrop) are drawn even
  // while skipping.
  int holdFrames = 0;
  // A true result also promises a target that is not null, which the draw calls rely on when they
  // use it unchecked. A hold outweighs skip, but not a closed window or config.draw = false.
  bool Draws() const { return open && config.draw && target && (!skip || holdFrames > 0); }
  // GUI units map onto the view; field units are view units.
  double Scale() const { return inGui ? static_cast<double>(viewW) / guiW : 1.0; }
  // The two axes scale apart. With a view of 640 x 960 and a GUI of 1280 x 960, x is halved and y
  // is kept: GUI point (100, 100) lands on (50, 100).
  double ScaleY() const { return inGui ? static_cast<double>(viewH) / guiH : 1.0; }

  // A circle of n segments, worked out once: the cosine and sine of each step round it, and
  // the indices of its fan of triangles about vertex 0.
  struct Round {
    // Holds n + 1 entries: the last repeats the first angle, so that the rim closes on itself.
    std::vector<std::pair<double, double>> steps;
    // Vertex 0 is the centre and 1 to n + 1 are the rim. For n = 16 that is 17 rim vertices and 48
    // indices, the last triangle being 0, 16, 17.
    std::vector<int> fan;
  };
  // Indexed by the number of segments, with empty entries for the numbers not asked for yet.
  std::vector<Round> rounds;
  // Fills the entry at its first use and hands out the same one afterwards. A later call with a
  // larger n may move the vector, so the reference must be used up before then. DrawCircle keeps n
  // within 16 to 96, which bounds the table at 97 entries.
  const Round& RoundOf(int n) {
    if (rounds.size() <= static_cast<std::size_t>(n))
      rounds.resize(static_cast<std::size_t>(n) + 1);
    Round& round = rounds[static_cast<std::size_t>(n)];
    if (round.steps.empty())
      for (int i = 0; i <= n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        round.steps.emplace_back(std::cos(a), std::sin(a));
        if (i > 0) round.fan.insert(round.fan.end(), {0, i, i + 1});
      }
    return round;
  }
  // The vertices and indices of the shape being drawn, kept from call to call: no allocation
  // for each small circle.
  std::vector<Vertex> shape;
  std::vector<int> strip;

  // A strip or list, its texture made ready first: a picture asked for that cannot be shown
  // draws nothing.
  void Triangles(std::span<const Vertex> v, std::span<const int> indices, SpriteId texture,
                 int frame) {
    const SpriteRec* s = sprites.Ready(texture);
    if (texture != kNoSprite && (!s || !s->Drawable())) return;
    target->Triangles(v, indices, s, frame, Scale(), ScaleY(), alpha, ModeOf(blend));
  }
};

Graphics::Graphics() : impl_(std::make_unique<Impl>()) {}
// Runs Close after an earlier Close or a failed Open too, so the steps there have to manage with a
// null target.
Graphics::~Graphics() {
  Close();
}

// Each step needs the one before it: the target is chosen for the display's window, and the field
// is made by the target. The open flag is set last, so that after a first Open that fails Draws()
// stays false and the draw calls do nothing.
bool Graphics::Open(const GraphicsConfig& config, std::string& error) {
  Impl& m = *impl_;
  m.config = config;
  m.viewW = m.guiW = m.portW = config.width;
  m.viewH = m.guiH = m.portH = config.height;
  // SDL_ttf counts its starts, so it is started here only when nothing else in the process has
  // done so.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  if (!m.display.Open(config, error)) return false;
  TargetChoice choice;
  const bool chosen = ChooseDrawTarget(config, m.display.Window(), choice, error);
  // Copied before the outcome is tested, so that the name and reason can be asked for after a
  // failure as well.
  m.rendererName = choice.name;
  m.rendererReason = choice.reason;
  if (!chosen) return false;
  m.target = std::move(choice.target);
  // The sprite table borrows this pointer; Close takes it back before the target is destroyed.
  m.sprites.SetTarget(m.target.get());
  if (!m.target->MakeField(m.viewW, m.viewH, error)) return false;
  m.open = true;
  return true;
}

// The order matters: pictures and cached text lines are given back while their target still
// exists, the table then forgets the target, and the target goes before the display whose window
// it was chosen for.
void Graphics::Close() {
  Impl& m = *impl_;
  m.sprites.Clear();
  m.text.ClearCache(m.target.get());
  m.text.CloseFonts();
  m.sprites.SetTarget(nullptr);
  m.target.reset();
  m.display.Close();
  m.open = false;
}

bool Graphics::Drawing() const {
  return impl_->Draws();
}
void Graphics::SetSkipDrawing(bool skip) {
  impl_->skip = skip;
}
void Graphics::HoldField(int frames) {
  // A shorter request does not cut a longer one: with 5 frames left, HoldField(2) leaves 5.
  // EndFrame counts them down.
  impl_->holdFrames = std::max(impl_->holdFrames, frames);
}

// Takes the entries in order: read the size, check it, queue the decoding when drawing, work out
// the frames, file the record. A failure stops at that entry and leaves the ones before it in the
// table.
bool Graphics::LoadAssets(const Manifest& manifest, const std::string& dir, std::string& error) {
  Impl& m = *impl_;
  // Records from this index on are the ones this call adds; LayOut is told where they begin.
  const std::size_t firstNew = m.sprites.records.size();
  std::int64_t pixels = 0;
  for (const SpriteEntry& e : manifest.sprites) {
    const std::string path = dir + "/" + e.path;
    SpriteRec rec;
    int w = 0, h = 0;
    // Only the size is read here; the pixels come from the loader (when drawing at all).
    std::string why;
    if (!ReadPngSize(path, w, h, why)) {
      error = path + ": " + why;
      return false;
    }
    // A picture is checked against what its frames make before anything is decoded: one swapped
    // for a huge one would cost gigabytes and a first frame of seconds, and draw nothing useful.
    rec.cols = e.cols > 0 ? e.cols : e.frames;
    // Rounded up, so that a last row partly filled still counts: 10 frames in 4 columns make (10 +
    // 3) / 4 = 3 rows. Without a column count the frames lie in one row.
    const int rows = (e.frames + rec.cols - 1) / rec.cols;
    const std::string problem =
        PictureSizeProblem(w, h, e.w > 0 ? e.w * rec.cols : 0, e.h > 0 ? e.h * rows : 0);
    if (!problem.empty()) {
      error = path + ": " + problem;
      return false;
    }
    // Each picture is decoded whole and kept: however many the manifest names, together they
    // may take no more than a few times what the game's own take.
    pixels += std::int64_t{w} * h;
    // Tested before Load, so the picture that passes the limit is not decoded. The sum is 64 bits
    // wide, and each width is widened before it is multiplied.
    if (pixels > kMaxPicturePixelsInAll) {
      error = path + ": the manifest's pictures together pass " +
              std::to_string(kMaxPicturePixelsInAll) + " pixels, more than the game takes";
      return false;
    }
    if (m.Draws()) m.sprites.Load(rec, path, w, h, m.target->Decoder());
    rec.texW = w;
    rec.texH = h;
    rec.info.name = e.name;
    rec.info.frames = e.frames;
    // A frame size the manifest leaves out is the sheet divided evenly: 640 pixels in 4 columns
    // give 160. Pixels left over by the division belong to no frame.
    rec.info.w = e.w > 0 ? e.w : w / rec.cols;
    rec.info.h = e.h > 0 ? e.h : h / rows;
    // Also catches a division that came to nothing: a sheet 3 pixels wide with 4 columns gives
    // frames 0 wide.
    if (rec.info.w * rec.cols > w || rec.info.h * rows > h || rec.info.w <= 0 || rec.info.h <= 0) {
      error = path + ": picture too small for " + std::to_string(e.frames) + " frames";
      return false;
    }
    rec.info.ox = e.ox;
    rec.info.oy = e.oy;
    rec.info.speed = e.speed;
    if (e.bbox) {
      const auto& b = *e.bbox;
      // The manifest gives left, top, width and height, the box wants edges: 10, 20, 30, 40
      // becomes 10, 20, 40, 60.
      rec.info.bbox = {double(b[0]), double(b[1]), double(b[0] + b[2]), double(b[1] + b[3])};
    } else {
      rec.info.bbox = {0, 0, double(rec.info.w), double(rec.info.h)};
    }
    // A name loaded again replaces its record in place, so that ids already handed out show the
    // new picture.
    auto found = m.sprites.byName.find(e.name);
    if (found != m.sprites.byName.end()) {
      SpriteRec& old = m.sprites.records[static_cast<std::size_t>(found->second)];
      // Settled before Release, so that whatever the old picture still had to come is in its
      // record when that is given back; the assignment below overwrites its pending mark.
      if (old.pending >= 0) m.sprites.Materialize(old);
      if (m.target) m.target->Release(old);
      old = rec;
    } else {
      // An id is the record's index, so it is taken from the size just before the record is
      // appended.
      m.sprites.byName[e.name] = static_cast<SpriteId>(m.sprites.records.size());
      m.sprites.records.push_back(rec);
    }
  }
  if (m.Draws()) m.target->LayOut(m.sprites, firstNew);
  // Fonts are loaded without drawing too: TextLines, TextWidth and TextHeight measure text without
  // asking Draws().
  return m.text.LoadFonts(manifest, dir, error);
}

const std::string& Graphics::RendererName() const {
  return impl_->rendererName;
}

const std::string& Graphics::RendererReason() const {
  return impl_->rendererReason;
}

SpriteId Graphics::FindSprite(std::string_view name) const {
  auto it = impl_->sprites.byName.find(std::string(name));
  return it == impl_->sprites.byName.end() ? kNoSprite : it->second;
}

const SpriteInfo& Graphics::Sprite(SpriteId id) const {
  static const SpriteInfo none{};
  // A const unique_ptr does not make what it points to const, so as_const is needed to look the
  // record up through the const table. An id without a record gets the shared empty info.
  const SpriteRec* r = std::as_const(impl_->sprites).Rec(id);
  return r ? r->info : none;
}

// Counts the slots of the table, so deleted pictures, whose records stay, are included.
int Graphics::SpriteCount() const {
  return static_cast<int>(impl_->sprites.records.size());
}

FontId Graphics::FindFont(std::string_view name) const {
  return impl_->text.Find(name);
}

// The state is reset on skipped frames as well; clearing the field is what depends on drawing.
void Graphics::BeginFrame(Colour clear) {
  Impl& m = *impl_;
  m.inGui = false;
  m.blend = Blend::Normal;
  m.covers.clear();
  if (m.Draws()) m.target->Begin(clear);
}

void Graphics::EndFrame() {
  Impl& m = *impl_;
  m.inGui = false;
  if (m.holdFrames > 0) --m.holdFrames;
  // Tied to open and not to Draws(), so that it goes on during skipped frames too.
  if (m.open) m.sprites.Warm();
  if (m.Draws()) m.target->Show(m.covers);
}

int Graphics::DrawBatches() const {
  return impl_->target ? impl_->target->Batches() : 0;
}

long Graphics::PixelsRedrawn() const {
  const Impl& m = *impl_;
  if (!m.target) return 0;
  const long n = m.target->Redrawn();
  // A negative count from the target stands for the whole view: at 640 x 960 that is 614400
  // pixels.
  return n < 0 ? static_cast<long>(m.viewW) * m.viewH : n;
}

void Graphics::RedrawWhole() {
  if (impl_->target) impl_->target->Invalidate();
}

void Graphics::SetDrawOwner(const char* who) {
  if (impl_->Draws()) impl_->target->Owner(who);
}

std::string Graphics::DrawingFault() const {
  return impl_->target ? impl_->target->Fault() : std::string();
}

// A plain switch, not a count: one EndGui ends the layer however often BeginGui was called.
void Graphics::BeginGui() {
  impl_->inGui = true;
}
void Graphics::EndGui() {
  impl_->inGui = false;
}
void Graphics::SetGuiSize(int w, int h) {
  // Sizes of zero or less are ignored, since Scale and ScaleY divide by them.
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

// Asking for the size already set returns early, so calling this each frame does not make the
// field anew. The GUI size stays as it was: a GUI of 640 on a view widened to 1280 is drawn at
// twice its size.
void Graphics::SetViewSize(int w, int h) {
  Impl& m = *impl_;
  if (w <= 0 || h <= 0 || (w == m.viewW && h == m.viewH)) return;
  m.viewW = w;
  m.viewH = h;
  std::string error;
  if (m.target) m.target->MakeField(w, h, error);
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

// Collects the layers in call order; EndFrame passes them to the target. They stay until the next
// BeginFrame, so a screenshot taken after EndFrame still has them.
void Graphics::CoverScreen(Colour colour, double alpha) {
  Impl& m = *impl_;
  if (!m.Draws() || alpha <= 0) return;
  m.covers.push_back({colour, alpha});
}

void Graphics::DrawSprite(SpriteId id, double frame, double x, double y, double xscale,
                          double yscale, double angle, Colour tint, double alpha) {
  Impl& m = *impl_;
  if (!m.Draws()) return;
  const SpriteRec* s = m.sprites.Ready(id);
  // A scale of zero would leave nothing to see. A negative one mirrors, and goes to the target as
  // a flip flag for its axis.
  if (!s || !s->Drawable() || xscale == 0 || yscale == 0) return;
  const Placement at = Placed(*s, frame, x, y, xscale, yscale, m.Scale(), m.ScaleY());
  m.target->Copy(*s, at.src, at.Box(), angle, at.Centre(), xscale < 0, yscale < 0, tint, alpha,
                 ModeFor(*s, m.blend, alpha, angle));
}

void Graphics::DrawSprites(SpriteId id, std::span<const SpriteCopy> copies) {
  Impl& m = *impl_;
  if (!m.Draws() || copies.empty()) return;
  const SpriteRec* s = m.sprites.Ready(id);
  if (!s || !s->Drawable() || s->texW <= 0 || s->texH <= 0) return;
  // One blend mode has to serve the whole batch, whose copies differ in alpha and angle, so it
  // comes from ModeOf and not, as for a single sprite, from ModeFor.
  m.target->Copies(*s, copies, m.Scale(), m.ScaleY(), ModeOf(m.blend));
}

void Graphics::DrawSpriteStretched(SpriteId id, double frame, double x, double y, double w,
                                   double h, Colour tint, double alpha) {
  Impl& m = *impl_;
  if (!m.Draws()) return;
  const SpriteRec* s = m.sprites.Ready(id);
  if (!s || !s->Drawable()) return;
  // The sprite's origin plays no part here: (x, y) is the top-left corner of the box, and position
  // and size are scaled alike.
  const double sx = m.Scale(), sy = m.ScaleY();
  const SDL_FRect dst{static_cast<float>(x * sx), static_cast<float>(y * sy),
                      static_cast<float>(w * sx), static_cast<float>(h * sy)};
  m.target->Copy(*s, FrameRect(*s, frame), dst, 0, {}, false, false, tint, alpha,
                 ModeFor(*s, m.blend, alpha, 0));
}

void Graphics::DrawRect(double x1, double y1, double x2, double y2, Colour c, double alpha,
                        bool outline) {
  Impl& m = *impl_;
  if (!m.Draws()) return;
  const double sx = m.Scale(), sy = m.ScaleY();
  // The corners may come in any order: x from 100 to 20 becomes left 20, width 80.
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const SDL_FRect r{static_cast<float>(x1 * sx), static_cast<float>(y1 * sy),
                    static_cast<float>((x2 - x1) * sx), static_cast<float>((y2 - y1) * sy)};
  m.target->Rect(r, c, alpha, ModeOf(m.blend), outline);
}

void Graphics::DrawCircle(double x, double y, double r, Colour centre, Colour rim, double alpha,
                          bool outline) {
  Impl& m = *impl_;
  if (!m.Draws() || r <= 0) return;
  // Where the target draws discs of its own (the canvas does), a filled circle is one, unless
  // the GUI's scale would make it an ellipse: a bolt of lightning is hundreds of small glows a
  // frame, and the canvas shades a small disc for a fraction of what a fan of 16 triangles costs.
  const double sx = m.Scale(), sy = m.ScaleY();
  // The tests for outline and scale come first, because Disc draws when it can. When it returns
  // false, the triangles below take over. Disc gets the set alpha multiplied in here; on the other
  // path Impl::Triangles passes it along.
  if (!outline && sx == sy &&
      m.target->Disc(static_cast<float>(x * sx), static_cast<float>(y * sy),
                     static_cast<float>(r * sx), centre, rim, static_cast<float>(alpha) * m.alpha,
                     ModeOf(m.blend)))
    return;
  // One segment for every two pixels of radius on the field, within limits: a radius of 10 gets
  // 16, 100 gets 50 and 300 gets 96.
  const int segments = std::clamp(static_cast<int>(r * sx / 2), 16, 96);
  const Impl::Round& round = m.RoundOf(segments);
  std::vector<Vertex>& v = m.shape;
  v.clear();
  // A ring 1.5 units thick, measured inwards from r. Outer and inner points alternate, which is
  // the order a strip needs: 16 segments give 34 vertices and 32 triangles.
  if (outline) {
    for (int i = 0; i <= segments; ++i) {
      const auto [c, s] = round.steps[static_cast<std::size_t>(i)];
      const double px = x + r * c, py = y + r * s;
      const double qx = x + (r - 1.5) * c, qy = y + (r - 1.5) * s;
      v.push_back({float(px), float(py), rim, float(alpha)});
      v.push_back({float(qx), float(qy), rim, float(alpha)});
    }
    // The vertices lie in the shared shape buffer; the strip call writes its indices to another
    // one, so it does not overwrite what it reads.
    DrawTriangleStrip(v);
    return;
  }
  // The centre must come first, since the fan's indices take vertex 0 as the middle. Its colour
  // differs from the rim's, which shades the disc from one to the other.
  v.push_back({float(x), float(y), centre, float(alpha)});
  for (int i = 0; i <= segments; ++i) {
    const auto [c, s] = round.steps[static_cast<std::size_t>(i)];
    v.push_back({float(x + r * c), float(y + r * s), rim, float(alpha)});
  }
  m.Triangles(v, round.fan, kNoSprite, 0);
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2, double width, Colour c,
                        double alpha) {
  Impl& m = *impl_;
  if (!m.Draws()) return;
  const double len = Distance(x2 - x1, y2 - y1);
  // A line without length has no direction, and the division below would be by zero.
  if (len <= 0) return;
  // The line's normal, half the width long. From (0, 0) to (10, 0) with width 4 it is (0, 2), so
  // the corners lie 2 above and 2 below each end.
  const double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
  const float a = static_cast<float>(alpha);
  // The corners go side to side and not round the edge, so that the strip's two triangles together
  // fill the rectangle.
  Vertex v[4] = {{float(x1 + nx), float(y1 + ny), c, a},
                 {float(x1 - nx), float(y1 - ny), c, a},
                 {float(x2 + nx), float(y2 + ny), c, a},
                 {float(x2 - nx), float(y2 - ny), c, a}};
  DrawTriangleStrip(v);
}

void Graphics::DrawTriangleStrip(std::span<const Vertex> vertices, SpriteId texture, int frame) {
  Impl& m = *impl_;
  if (!m.Draws() || vertices.size() < 3) return;
  // Neither back end has a strip mode: spell the strip out as a list of indices.
  std::vector<int>& idx = m.strip;
  idx.clear();
  // Four vertices give the indices 0, 1, 2 and 1, 2, 3. Keeping the bound as i + 2 on the left
  // avoids a subtraction from the size.
  for (int i = 0; i + 2 < static_cast<int>(vertices.size()); ++i)
    idx.insert(idx.end(), {i, i + 1, i + 2});
  m.Triangles(vertices, idx, texture, frame);
}

void Graphics::DrawTriangleList(std::span<const Vertex> vertices, SpriteId texture, int frame) {
  Impl& m = *impl_;
  if (!m.Draws() || vertices.size() < 3) return;
  // Vertices that do not fill a last triangle are left off: of 8, the first 6 are drawn. The empty
  // index list means they are taken in order, three by three.
  m.Triangles(vertices.first(vertices.size() / 3 * 3), {}, texture, frame);
}

// Holds until the next BeginFrame, which goes back to Normal.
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

// Breaks the text by the current font, so the font must be set before measuring, and be the same
// when drawing.
std::vector<std::string> Graphics::TextLines(std::string_view text, double wrap) const {
  return impl_->text.Lines(impl_->font, text, wrap);
}

// The widest line decides, and without lines the width is 0. The line spacing is accepted but has
// no bearing on it.
double Graphics::TextWidth(std::string_view text, double /*sep*/, double wrap) const {
  double w = 0;
  for (const auto& line : TextLines(text, wrap))
    w = std::max(w, impl_->text.LineWidth(impl_->font, line));
  return w;
}

double Graphics::TextHeight(std::string_view text, double sep, double wrap) const {
  return impl_->text.LineSkip(impl_->font, sep) * static_cast<double>(TextLines(text, wrap).size());
}

// Breaks the text into lines and places them about the anchor (x, y): the vertical alignment moves
// the block as a whole, the horizontal one each line by its own width. Offsets are scaled by the
// text's scale and the layer's, the anchor by the layer's alone.
void Graphics::DrawText(double x, double y, std::string_view text, double sep, double wrap,
                        double xscale, double yscale, double angle) {
  Impl& m = *impl_;
  if (!m.Draws() || !m.text.Has(m.font) || m.alpha <= 0) return;
  const auto lines = TextLines(text, wrap);
  const double skip = m.text.LineSkip(m.font, sep);
  const double total = skip * static_cast<double>(lines.size());
  double top = 0;
  // With 3 lines and a skip of 40 the block is 120 high; Middle starts it at -60, so the lines
  // begin at -60, -20 and 20.
  if (m.valign == VAlign::Middle)
    top = -total / 2;
  else if (m.valign == VAlign::Bottom)
    top = -total;
  const double sx = m.Scale(), sy = m.ScaleY();
  const double ax = x * sx, ay = y * sy;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine* line = m.text.Line(m.font, lines[i], *m.target);
    // A line that gives no picture still takes up its height, as the position is worked out from
    // i.
    if (!line) continue;
    double left = 0;
    if (m.halign == HAlign::Centre)
      left = -line->w / 2.0;
    else if (m.halign == HAlign::Right)
      left = -line->w;
    const double lx = left * xscale * sx;
    const double ly = (top + skip * static_cast<double>(i)) * yscale * sy;
    // The turning centre is counted from this box's top-left corner, so it undoes the offset: with
    // lx = -50 the box starts 50 left of the anchor and the centre is 50 into it.
    const SDL_FRect dst{static_cast<float>(ax + lx), static_cast<float>(ay + ly),
                        static_cast<float>(line->w * xscale * sx),
                        static_cast<float>(line->h * yscale * sy)};
    // Each line turns about the text's anchor, so a rotated block stays one block.
    const SDL_FPoint centre{static_cast<float>(-lx), static_cast<float>(-ly)};
    m.target->Text(line->pixels, dst, angle, centre, m.colour, m.alpha, ModeOf(m.blend));
  }
}

Colour Graphics::ColourAt(int x, int y) {
  Impl& m = *impl_;
  if (!m.Draws() || x < 0 || y < 0 || x >= m.viewW || y >= m.viewH) return kBlack;
  return m.target->ColourAt(x, y);
}

Colour Graphics::WindowColourAt(int x, int y) {
  Impl& m = *impl_;
  // Asks for open and not for Draws(), so the window can be read while frames are being skipped.
  if (!m.open || !m.target) return kBlack;
  return m.target->WindowColourAt(x, y);
}

bool Graphics::SaveScreenshot(const std::string& path, bool covered) {
  Impl& m = *impl_;
  if (!m.Draws()) return false;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, m.viewW, m.viewH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = m.target->ReadField(s);
  // The field is opaque; a PNG reader must not see the alpha the renderer left behind.
  if (ok) {
    for (int row = 0; row < s->h; ++row) {
      // The pitch is in bytes and may exceed the width of a row, so the row is found on the byte
      // pointer before it is read as pixels.
      auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + row * s->pitch);
      for (int col = 0; col < s->w; ++col)
        p[col] = (covered ? UnderCovers(m.covers, p[col]) : p[col]) | 0xff000000u;
    }
    // The file is closed here, not by the library: most of a picture reaches the disk only as
    // it closes, and a full disk is seen there alone.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    // The 0 tells SDL_image to leave the stream open, so that the close below can report its own
    // failure.
    ok = out && IMG_SavePNG_RW(s, out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
  }
  SDL_FreeSurface(s);
  return ok;
}

// When drawing, the file is decoded at once; otherwise its header is enough, so that sizes and
// collision boxes come out the same without a picture. The frames lie side by side in one row: 320
// pixels with 4 frames make 80 each.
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
    rec.pixels = m.target->FromSurface(s);
    // This picture has a texture to itself, so the page is as large as the picture.
    rec.pageW = w;
    rec.pageH = h;
    SDL_FreeSurface(s);
    if (!rec.Drawable()) return kNoSprite;
  } else if (std::string why; !ReadPngSize(path, w, h, why) || !PictureSizeProblem(w, h).empty()) {
    return kNoSprite;
  }
  frames = std::max(frames, 1);
  rec.texW = w;
  rec.texH = h;
  rec.cols = frames;
  rec.info = {path, frames, w / frames, h, ox, oy, {0, 0, double(w / frames), double(h)}, 1};
  return m.sprites.Place(std::move(rec));
}

SpriteId Graphics::CopyFieldToSprite() {
  Impl& m = *impl_;
  // The field has to be drawn for a copy to be taken, which is why a caller that skips frames
  // needs HoldField first.
  if (!m.Draws() || !m.offscreen) return kNoSprite;
  SpriteRec rec;
  if (!m.target->CopyField(rec, m.viewW, m.viewH)) return kNoSprite;
  rec.texW = rec.pageW = m.viewW;
  rec.texH = rec.pageH = m.viewH;
  rec.info = {"field copy", 1, m.viewW, m.viewH, 0, 0, {0, 0, double(m.viewW), double(m.viewH)}, 1};
  return m.sprites.Place(std::move(rec));
}

SpriteId Graphics::DefineSprite(const SpriteInfo& info) {
  Impl& m = *impl_;
  SpriteRec rec;
  rec.info = info;
  rec.info.frames = std::max(info.frames, 1);
  rec.cols = rec.info.frames;
  if (info.name.empty()) return m.sprites.Place(std::move(rec));
  // The name is filed under this id before the record is appended, so nothing may add a record in
  // between, or the two would no longer match.
  const auto id = static_cast<SpriteId>(m.sprites.records.size());
  // A named definition is found again by its name, so asking for it each frame defines it once.
  const auto [it, added] = m.sprites.byName.try_emplace(info.name, id);
  if (!added) return it->second;
  m.sprites.records.push_back(rec);
  return id;
}

// The slot stays and is marked dead, so the ids of the other pictures do not shift.
void Graphics::DeleteSprite(SpriteId id) {
  Impl& m = *impl_;
  if (id < 0 || id >= static_cast<int>(m.sprites.records.size())) return;
  SpriteRec& s = m.sprites.records[static_cast<std::size_t>(id)];
  // Manifest pictures stay: their names are looked up once and kept.
  auto named = m.sprites.byName.find(s.info.name);
  // Both name and id must match: a picture made at run time can be deleted even if it shares its
  // name with a filed one. Named definitions from DefineSprite are kept by this rule too.
  if (named != m.sprites.byName.end() && named->second == id) return;
  if (m.target) m.target->Release(s);
  s.alive = false;
}

void Graphics::SetOffscreenEnabled(bool on) {
  impl_->offscreen = on;
}
bool Graphics::OffscreenEnabled() const {
  return impl_->offscreen;
}

void Graphics::SetFullscreen(bool on) {
  impl_->display.SetFullscreen(on);
}
bool Graphics::Fullscreen() const {
  return impl_->display.Fullscreen();
}

int Graphics::WindowWidth() const {
  return impl_->display.Width(impl_->viewW);
}
int Graphics::WindowHeight() const {
  return impl_->display.Height(impl_->viewH);
}
int Graphics::DisplayWidth() const {
  return impl_->display.ScreenWidth(impl_->viewW);
}
int Graphics::DisplayHeight() const {
  return impl_->display.ScreenHeight(impl_->viewH);
}

Point Graphics::WindowToView(double px, double py) const {
  const Impl& m = *impl_;
  // The output is measured in its own pixels, which on a high-density display can differ from the
  // window's units. Both stay 0 when there is no target.
  int ow = 0, oh = 0;
  if (m.target) m.target->OutputSize(ow, oh);
  return m.display.ToView(px, py, m.viewW, m.viewH, ow, oh);
}

void Graphics::HandleResize() {
  RedrawWhole();
}

std::string Graphics::LoadError() const {
  return impl_->sprites.LoadError();
}

void Graphics::WaitForPictures() {
  impl_->sprites.WaitForAll();
}

bool Graphics::SetWindowIcon(const std::string& path) {
  return impl_->display.SetIcon(path);
}

// Drops the finished lines but keeps the fonts, so text can still be measured and the next
// DrawText makes its lines again.
void Graphics::FlushTextCache() {
  impl_->text.ClearCache(impl_->target.get());
}
std::size_t Graphics::TextCacheSize() const {
  return impl_->text.CacheSize();
}

}  // namespace nubo
