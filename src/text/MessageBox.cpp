#include "text/MessageBox.h"

#include "core/Game.h"
#include "text/MessageBoxCancel.h"
#include "text/MessageBoxOk.h"
#include "text/Messages.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr Colour kTextOutline{251, 71, 0};
constexpr double kTitleTop = 16;  // below the box's top edge, in base units
constexpr double kTextTop = 90;
constexpr double kTextMargin = 20;  // the text wraps this much narrower than the box
constexpr double kLineSep = 40;
constexpr double kTextShadow = 2;

void PlaceButton(Game& game, Handle h, const MessageBox& box) {
  auto* b = game.world.Get<MessageBoxButton>(h);
  if (!b) return;
  const Globals& g = game.g;
  const SpriteInfo& pic = game.graphics().Sprite(box.sprite_index);
  b->x = box.x + b->GetRole().side * pic.w / 4.0 * g.g_GameRatioX;
  b->y = box.y + pic.h / 2.0 * g.g_GameRatioY;
  b->image_xscale = g.g_GameRatioX;
  b->image_yscale = g.g_GameRatioY;
}

}  // namespace

int MessageBoxMessage(int question) {
  switch (question) {
    case kQuestionExit:
      return 44;
    case kQuestionRate:
      return 39;
    default:
      return -1;
  }
}

void MessageBox::Create() {
  depth = kDepth;
  SetSprite(game->Sprite("spr_MessageBox"));
  image_speed = 0;
  Place();
  ok_ = game->world.Create<MessageBoxOk>(x, y)->Self();
  cancel_ = game->world.Create<MessageBoxCancel>(x, y)->Self();
  PlaceButton(*game, ok_, *this);
  PlaceButton(*game, cancel_, *this);
  g().g_MessageBoxResult = 0;
  game->TraceEvent("message_box", {{"question", g().g_MessageBoxTextIndex}});
}

// Centred on the visible area, which is the GUI layer; it has no offset of its own.
void MessageBox::Place() {
  const Graphics& gfx = game->graphics();
  xpos = gfx.GuiWidth() / 2.0;
  ypos = gfx.GuiHeight() / 2.0;
  x = xpos;
  y = ypos;
  image_xscale = g().g_GameRatioX;
  image_yscale = g().g_GameRatioY;
}

void MessageBox::EndStep() {
  // The box and its buttons stay in the middle of the screen whatever moves under them.
  Place();
  PlaceButton(*game, ok_, *this);
  PlaceButton(*game, cancel_, *this);
}

void MessageBox::DrawGui() {
  Graphics& gfx = game->graphics();
  const Globals& g = this->g();
  gfx.DrawRect(0, 0, 4096, 4096, kBlack, 0.7);
  DrawSelf();
  if (g.g_MessageBoxTextIndex == kQuestionNone) return;

  const double rx = g.g_GameRatioX, ry = g.g_GameRatioY;
  const double top = y - gfx.Sprite(sprite_index).h / 2.0 * ry;
  TextStyle title = kTitleStyle;
  title.xscale = rx;
  title.yscale = ry;
  DrawText(*game, x, top + kTitleTop * ry, "Nubo", title);

  const std::string& text = Message(g, MessageBoxMessage(g.g_MessageBoxTextIndex));
  if (text.empty()) return;
  // Wrap width and line spacing are in the text's own units, so on screen both shrink with the
  // box: a small screen shows the same lines at the box's scale.
  TextStyle body{"font0", HAlign::Centre, VAlign::Top, kTextOutline};
  body.sep = kLineSep;
  body.wrap = gfx.Sprite(sprite_index).w - kTextMargin;
  body.xscale = rx;
  body.yscale = ry;
  const double ty = top + kTextTop * ry;
  for (const double dx : {-kTextShadow, kTextShadow})
    for (const double dy : {-kTextShadow, kTextShadow})
      DrawText(*game, x + dx * rx, ty + dy * ry, text, body);
  body.inner = kWhite;
  DrawText(*game, x, ty, text, body);
}

void MessageBoxClearInput(Game& game) {
  game.input().Clear();
  Globals& g = game.g;
  g.g_KeyA = g.g_KeyB = g.g_KeyLeft = g.g_KeyRight = g.g_KeyStart = 0;
}

void MessageBoxDestroy(Game& game) {
  game.input().ClearPointers();
  game.world.DestroyAll<MessageBox>();
  game.world.DestroyAll<MessageBoxButton>();
  MessageBoxClearInput(game);
}

bool MessageBoxOpen(const Game& game) {
  return game.world.Exists<MessageBox>();
}

}  // namespace nubo
