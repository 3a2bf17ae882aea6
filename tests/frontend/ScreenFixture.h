// The screens around the game, run as the program runs them: start-up, then straight into the
// scene under test, with its layout and its entry.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "WholeGame.h"
#include "core/FadeOut.h"
#include "frontend/MenuBackdrop.h"

namespace nubo::test {

inline void OpenScene(WholeGame& game, int scene) {
  game->firstScene = scene;
  game->Start(SCENE_Init);
}

// Runs frames until the scene's fade-in is over; the number of frames it took.
inline int RunUntilFadedIn(WholeGame& game) {
  int frames = 0;
  while (FadeInProgress(*game) && frames < 200) {
    game.Frames(1);
    ++frames;
  }
  return frames;
}

// The field as last drawn, a colour a pixel.
class FieldPicture {
 public:
  explicit FieldPicture(Graphics& gfx) : w_(gfx.ViewWidth()), h_(gfx.ViewHeight()) {
    pixels_.reserve(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) pixels_.push_back(gfx.ColourAt(x, y));
  }
  int Width() const { return w_; }
  int Height() const { return h_; }
  Colour At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) +
                   static_cast<std::size_t>(x)];
  }

 private:
  int w_, h_;
  std::vector<Colour> pixels_;
};

// The box around every pixel (its right and bottom one past the last) of `a` that `keep`
// holds; none when there is no such pixel.
template <class Keep>
std::optional<Box> PixelsBox(const FieldPicture& a, Keep keep) {
  std::optional<Box> box;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      if (!keep(x, y)) continue;
      if (!box) box = Box{double(x), double(y), double(x + 1), double(y + 1)};
      box->left = std::min(box->left, double(x));
      box->top = std::min(box->top, double(y));
      box->right = std::max(box->right, double(x + 1));
      box->bottom = std::max(box->bottom, double(y + 1));
    }
  return box;
}

// The box around every pixel where two pictures of the field differ.
inline std::optional<Box> ChangedBox(const FieldPicture& a, const FieldPicture& b) {
  return PixelsBox(a, [&](int x, int y) {
    const Colour p = a.At(x, y), q = b.At(x, y);
    return p.r != q.r || p.g != q.g || p.b != q.b;
  });
}

// A screen opened, faded in and drawn on black: without the sky behind it, nothing on the
// field moves but what the test changes.
inline void OpenOnBlack(WholeGame& game, int scene) {
  OpenScene(game, scene);
  RunUntilFadedIn(game);
  game->world.DestroyAll<MenuBackdrop>();
  game.Frames(1);
}

// `inner` lies inside `outer` with at least `room` to spare on every side.
inline ::testing::AssertionResult Inside(const Box& inner, const Box& outer, double room = 0) {
  if (inner.left >= outer.left + room && inner.top >= outer.top + room &&
      inner.right <= outer.right - room && inner.bottom <= outer.bottom - room)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << inner.left << ", " << inner.top << ")-(" << inner.right << ", " << inner.bottom
         << ") is not " << room << " inside (" << outer.left << ", " << outer.top << ")-("
         << outer.right << ", " << outer.bottom << ")";
}

inline InputEvent PointerUp(double x, double y, int device = 0) {
  InputEvent e = PointerDown(x, y, device);
  e.type = InputEvent::Type::PointerUp;
  return e;
}

inline InputEvent TextTyped(const std::string& text) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = text;
  return e;
}

inline InputEvent KeyUp(Key k) {
  InputEvent e = KeyDown(k);
  e.type = InputEvent::Type::KeyUp;
  return e;
}

}  // namespace nubo::test
