#include "text/MessageBoxButton.h"

#include "audio/Sfx.h"
#include "core/Game.h"
#include "text/MessageBox.h"

namespace nubo {

bool MessageBoxAnswered(const Game& game) {
  bool answered = false;
  game.world.ForEach<MessageBoxButton>(
      [&](const MessageBoxButton& b) { answered |= b.destroy >= 0; });
  return answered;
}

void MessageBoxButton::Create() {
  depth = kDepth;
  SetSprite(game->Sprite(GetRole().picture));
  image_speed = 0;
  born_ = game->Frame();
}

// The pointer reports field units; the button stands in the GUI layer.
bool MessageBoxButton::PointerOver() const {
  const Input& in = game->input();
  const Graphics& gfx = game->graphics();
  const double px = in.PointerX(0) * gfx.GuiWidth() / gfx.ViewWidth();
  const double py = in.PointerY(0) * gfx.GuiHeight() / gfx.ViewHeight();
  return Bounds().Contains(px, py);
}

void MessageBoxButton::Step() {
  if (destroy > 0) --destroy;
  if (destroy == 0) {
    MessageBoxDestroy(*game);
    return;
  }
  // A press in the frame the box opened belongs to the screen that opened it.
  const bool hears = game->Frame() != born_;
  const Role& role = GetRole();
  const Input& in = game->input();
  if (hears && g().*role.flag && released == 1) Press();
  if (!in.AnyPointerHeld() || in.KeyReleased(role.key) || (in.PointerReleased(0) && PointerOver()))
    released = 1;
  if (!hears || released != 1) return;
  if (in.PointerPressed(0) && PointerOver())
    Press();
  else if (in.KeyPressed(role.key))
    KeyAnswer();
}

bool MessageBoxButton::Answer() {
  // One answer per box: a second press while it closes would change the answer under an asker
  // that may already have acted on the first.
  if (MessageBoxAnswered(*game)) return false;
  Globals& g = this->g();
  g.g_MessageBoxResult = GetRole().answer;
  game->TraceEvent("message_box",
                   {{"question", g.g_MessageBoxTextIndex}, {"answer", g.g_MessageBoxResult}});
  return true;
}

void MessageBoxButton::Press() {
  if (!Answer()) return;
  MessageBoxClearInput(*game);
  PlaySfx(*game, GetRole().sound);
  destroy = kCloseDelay;
  image_index = 1;  // shown pressed until the box closes
}

void MessageBoxButton::KeyAnswer() {
  if (!Answer()) return;
  game->input().ClearPointers();
  Game& gm = *game;  // this button is gone once the box is
  MessageBoxDestroy(gm);
  PlaySfx(gm, GetRole().sound);
}

void MessageBoxButton::DrawGui() {
  DrawSelf();
}

}  // namespace nubo
