// Drawing, as the game sees it: pictures, text and primitives into the field, the GUI layer on
// top, read-back and screenshots. Graphics keeps the draw state and the GUI layer's scale and
// hands every draw to one back end (DrawTarget.h), chosen when the window opens: with a graphics
// card the field is an off-screen texture of SDL2's accelerated renderer, letter-boxed into the
// window; without one it is drawn on the processor (SoftCanvas) and shown through the window's
// own surface; headless it is drawn on the processor and shown nowhere, or skipped altogether.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Manifest.h"
#include "platform/Types.h"

namespace nubo {

using SpriteId = int;  // -1: none
using FontId = int;    // -1: none
inline constexpr SpriteId kNoSprite = -1;
inline constexpr FontId kNoFont = -1;

struct SpriteInfo {
  std::string name;
  int frames = 1;
  int w = 0, h = 0;       // one frame, pixels = field units
  double ox = 0, oy = 0;  // origin within a frame
  Box bbox;               // collision box relative to the frame's top-left
  double speed = 1;       // default animation speed, frames per game frame
};

struct Vertex {
  float x = 0, y = 0;
  Colour colour = kWhite;
  float alpha = 1;
  float u = 0, v = 0;  // texture coordinates 0..1 within the frame, for textured strips
};

struct GraphicsConfig {
  bool window = false;  // false: headless, drawn on the processor's canvas, no window
  bool draw = true;     // false: every drawing call returns at once
  bool fullscreen = false;
  bool vsync = true;
  int width = 640, height = 960;  // field (view) size in units
  // The window's first size; 0: the field's size, shrunk to fit the display's usable area.
  int windowWidth = 0, windowHeight = 0;
  std::string title = "Nubo";
  // The window's renderer: "auto" takes the accelerated one unless the machine has no graphics
  // device or its OpenGL is itself a software rasteriser (llvmpipe, softpipe, ...), which costs a
  // whole core; then the field is drawn on the processor's canvas and shown straight in the
  // window. "accelerated" and "software" force either.
  std::string renderer = "auto";
  // On the canvas, every frame drawn only where it changed is drawn whole as well and compared:
  // DrawingFault names the first pixel that differs. Slow; for tests and for hunting a fault.
  bool checkDrawing = false;
};

class Graphics {
 public:
  Graphics();
  // The renderer that draws and why it was chosen: ("opengl", "a graphics card: ..."),
  // ("software", "headless"), ...
  const std::string& RendererName() const;
  const std::string& RendererReason() const;
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  bool Open(const GraphicsConfig& config, std::string& error);
  void Close();
  bool Drawing() const;  // false when opened with draw = false, or while skipping
  // Skips drawing for a while (a headless run draws only the frames it takes pictures of).
  void SetSkipDrawing(bool skip);
  // The game is about to take a picture of the field: this frame and the next frames - 1 are
  // drawn even while skipping.
  void HoldField(int frames);

  // Loads every sprite and font of the manifest; a missing file, or one that is not a picture,
  // fails with its name. Only the pictures' sizes are read here: their pixels are decoded on a
  // thread of their own (or at once, by the first drawing that needs them), and without drawing
  // never. A picture that turns out unreadable then draws nothing and shows in LoadError.
  bool LoadAssets(const Manifest& manifest, const std::string& assetDir, std::string& error);
  // The first picture that could not be decoded so far, with its reason; "" when none.
  std::string LoadError() const;
  // Every picture decoded and ready to draw.
  void WaitForPictures();

  SpriteId FindSprite(std::string_view name) const;
  const SpriteInfo& Sprite(SpriteId id) const;
  int SpriteCount() const;
  FontId FindFont(std::string_view name) const;

  // Frame. Begin clears the field; End shows it (window) and keeps it for read-back.
  void BeginFrame(Colour clear = kBlack);
  void EndFrame();
  // With an SDL renderer: the runs of copies and shapes in the last whole frame that share one
  // texture and one blend mode, each of which the renderer sends as one draw. 0 on the canvas.
  int DrawBatches() const;
  // Field pixels drawn for the last frame shown: on the canvas only those that may have changed,
  // with an SDL renderer every one.
  long PixelsRedrawn() const;
  // The next frame is drawn and shown whole, as after the window lost what it showed.
  void RedrawWhole();
  // What the drawings from now on belong to (an entity's kind), named by a drawing fault.
  void SetDrawOwner(const char* who);
  // With checkDrawing: the first pixel where drawing only what changed differed from drawing
  // everything, and what drew there; "" while none has.
  std::string DrawingFault() const;

  // Layers: the field (scene units, the view) and the GUI layer (GUI units, drawn on top).
  void BeginGui();
  void EndGui();
  void SetGuiSize(int w, int h);
  int GuiWidth() const;
  int GuiHeight() const;
  // The view: the part of the scene shown, in scene units. The field texture (the off-screen
  // drawing surface) always has the view's size, so setting the view makes it anew.
  void SetViewSize(int w, int h);  // 640 x 960 by default
  int ViewWidth() const;
  int ViewHeight() const;
  // The port: the window area the view is meant to fill, in pixels; the view's size by default.
  // The view is letter-boxed into the whole window whatever the port says, so a port that
  // differs from the window moves nothing on screen.
  void SetPortSize(int w, int h);
  int PortWidth() const;
  int PortHeight() const;
  // The port's top edge in the window, in pixels; 0 by default. Like the port's size it moves
  // nothing on screen.
  void SetPortTop(int y);
  int PortTop() const;

  // Pictures. Angles in degrees, counterclockwise; frame is wrapped into the sprite's frames.
  void DrawSprite(SpriteId id, double frame, double x, double y, double xscale = 1,
                  double yscale = 1, double angle = 0, Colour tint = kWhite, double alpha = 1);
  // Many copies of one picture in one call to the renderer, each as DrawSprite would draw it;
  // what a particle system draws. Within a batch the copies are drawn in order.
  struct SpriteCopy {
    double frame, x, y, xscale, yscale, angle;
    Colour tint;
    double alpha;
  };
  void DrawSprites(SpriteId id, std::span<const SpriteCopy> copies);
  // Draws a frame stretched to a w x h box whose top-left is (x, y).
  void DrawSpriteStretched(SpriteId id, double frame, double x, double y, double w, double h,
                           Colour tint = kWhite, double alpha = 1);

  // Primitives.
  void DrawRect(double x1, double y1, double x2, double y2, Colour colour, double alpha = 1,
                bool outline = false);
  void DrawCircle(double x, double y, double r, Colour centre, Colour rim, double alpha = 1,
                  bool outline = false);
  void DrawLine(double x1, double y1, double x2, double y2, double width, Colour colour,
                double alpha = 1);
  // A strip: triangles (0,1,2), (1,2,3), ... With a sprite, u and v address its frame.
  void DrawTriangleStrip(std::span<const Vertex> vertices, SpriteId texture = kNoSprite,
                         int frame = 0);
  void DrawTriangleList(std::span<const Vertex> vertices, SpriteId texture = kNoSprite,
                        int frame = 0);
  void SetBlend(Blend blend);
  Blend CurrentBlend() const;
  // Lays a colour over the whole window as the frame is shown, the letter-box bars included,
  // above everything drawn in the frame; the field itself keeps its pixels, so read-backs and
  // copies of the field do not see it. Each call adds one layer for this frame.
  void CoverScreen(Colour colour, double alpha);

  // Text, in the current font, alignment, colour and alpha. `#` breaks a line ("##" leaves an
  // empty one); sep < 0 uses the font's line height; wrap < 0 never wraps.
  void SetFont(FontId font);
  FontId Font() const;
  void SetHAlign(HAlign h);
  void SetVAlign(VAlign v);
  HAlign GetHAlign() const;
  VAlign GetVAlign() const;
  void SetColour(Colour c);
  Colour GetColour() const;
  void SetAlpha(double a);
  double GetAlpha() const;
  void DrawText(double x, double y, std::string_view text, double sep = -1, double wrap = -1,
                double xscale = 1, double yscale = 1, double angle = 0);
  double TextWidth(std::string_view text, double sep = -1, double wrap = -1) const;
  double TextHeight(std::string_view text, double sep = -1, double wrap = -1) const;
  // The lines the text is broken into, after `#` breaks and wrapping.
  std::vector<std::string> TextLines(std::string_view text, double wrap) const;

  // Read-back. Colour of the field pixel drawn last at (x, y) in view units.
  Colour ColourAt(int x, int y);
  // Colour of the window pixel (x, y) as last shown, bars and covers included; black without a
  // window or when the frame shown cannot be read back.
  Colour WindowColourAt(int x, int y);
  // The field as the player saw it, covers included; `covered` false saves the field as drawn.
  bool SaveScreenshot(const std::string& path, bool covered = true);
  // New pictures made at run time; removed with DeleteSprite.
  SpriteId AddSpriteFromFile(const std::string& path, int frames = 1, double ox = 0, double oy = 0);
  SpriteId CopyFieldToSprite();  // needs the off-screen frame buffer on
  // A picture with a size, origin and collision box but nothing to show: masks of invisible
  // entities, and tests. One with a name is defined once: FindSprite finds it, and defining the
  // name again gives the first definition back.
  SpriteId DefineSprite(const SpriteInfo& info);
  void DeleteSprite(SpriteId id);
  void SetOffscreenEnabled(bool on);
  bool OffscreenEnabled() const;

  // Window.
  void SetFullscreen(bool on);
  bool Fullscreen() const;
  int WindowWidth() const;
  int WindowHeight() const;
  int DisplayWidth() const;
  int DisplayHeight() const;
  // Maps a window pixel to view units through the letter-box.
  Point WindowToView(double px, double py) const;
  // The window changed its size, or lost what it showed (uncovered, restored): the next frame
  // is drawn and shown whole.
  void HandleResize();
  // Shows the picture at `path` in the window's title bar and the task bar; false when it
  // cannot be read. Without a window there is nothing to show it on.
  bool SetWindowIcon(const std::string& path);

  // Texture memory is given back when a scene ends; pictures reload on first use.
  void FlushTextCache();
  std::size_t TextCacheSize() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace nubo
