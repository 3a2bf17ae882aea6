#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Utf8.h"

namespace nubo {
namespace {

// C0 controls, DEL and the C1 controls (U+0080 to U+009F).
bool IsControl(std::string_view ch) {
  const auto b0 = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1) return b0 < 0x20 || b0 == 0x7F;
  return ch.size() == 2 && b0 == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

constexpr int kCaretBlink = 30;               // frames on, then as many off
constexpr double kBaseW = 640, kBaseH = 960;  // the layout the box is drawn for
constexpr double kTitleTop = 16;              // the prompt's top, below the box's top edge
constexpr double kFieldTop = 170;             // the entered text's middle, below it
constexpr double kFieldHalfW = 220, kFieldHalfH = 34;
constexpr Colour kNavy{29, 33, 64};
constexpr Colour kTitleInner{255, 216, 0}, kTitleOutline{251, 71, 0};
constexpr Colour kSelection{61, 123, 224};

// The game's outlined title: four copies on the diagonals in the outline colour, then the
// text itself.
void OutlinedText(Graphics& gfx, double x, double y, const std::string& text, double radius,
                  Colour inner, Colour outline, double scale) {
  gfx.SetColour(outline);
  for (const double dx : {-radius, radius})
    for (const double dy : {-radius, radius})
      gfx.DrawText(x + dx, y + dy, text, -1, -1, scale, scale);
  gfx.SetColour(inner);
  gfx.DrawText(x, y, text, -1, -1, scale, scale);
}

}  // namespace

int TextDialog::Open(const std::string& prompt, const std::string& defaultText,
                     std::size_t maxLength) {
  open_ = true;
  maxLength_ = maxLength;
  prompt_ = prompt;
  text_ = Utf8Prefix(defaultText, maxLength);
  selected_ = !text_.empty();
  composition_.clear();
  frames_ = 0;
  answer_.reset();
  return ++request_;
}

void TextDialog::Insert(std::string_view typed) {
  if (typed.empty()) return;
  if (selected_) text_.clear();
  selected_ = false;
  std::size_t length = Utf8Length(text_);
  // Whole characters only, so the length limit never leaves half of one behind.
  for (std::size_t i = 0; i < typed.size();) {
    const std::size_t n = Utf8SequenceAt(typed, i);
    if (n == 0) {
      ++i;
      continue;
    }
    const std::string_view ch = typed.substr(i, n);
    i += n;
    // Control characters (a pasted line break among them) never enter a name.
    if (IsControl(ch)) continue;
    if (length >= maxLength_) break;
    text_.append(ch);
    ++length;
  }
}

void TextDialog::SetLook(const Graphics& gfx, const Look& look) {
  look_ = look;
  boxW_ = boxH_ = buttonW_ = fieldW_ = fieldH_ = 0;
  if (look.box == kNoSprite || look.ok == kNoSprite || look.cancel == kNoSprite) return;
  boxW_ = gfx.Sprite(look.box).w;
  boxH_ = gfx.Sprite(look.box).h;
  buttonW_ = gfx.Sprite(look.ok).w;
  if (look.field == kNoSprite) return;
  fieldW_ = gfx.Sprite(look.field).w;
  fieldH_ = gfx.Sprite(look.field).h;
}

TextDialog::Layout TextDialog::LayoutFor(double guiW, double guiH) const {
  Layout l;
  l.cx = guiW / 2;
  l.cy = guiH / 2;
  // The game's boxes shrink with a small screen and never grow on a large one.
  l.scale = std::min({1.0, guiW / kBaseW, guiH / kBaseH});
  l.boxW = (boxW_ > 0 ? boxW_ : kBaseW * 0.84) * l.scale;
  l.boxH = (boxH_ > 0 ? boxH_ : kBaseH * 0.3) * l.scale;
  l.top = l.cy - l.boxH / 2;
  l.fieldY = l.top + kFieldTop * l.scale;
  l.fieldHalfW = (fieldW_ > 0 ? fieldW_ / 2 : kFieldHalfW) * l.scale;
  l.fieldHalfH = (fieldH_ > 0 ? fieldH_ / 2 : kFieldHalfH) * l.scale;
  // On the box's lower edge, a quarter of its width either side of the middle, as the
  // question box has them.
  l.okX = l.cx - l.boxW / 4;
  l.cancelX = l.cx + l.boxW / 4;
  l.buttonsY = l.top + l.boxH;
  l.buttonR = (buttonW_ > 0 ? buttonW_ : 80) / 2 * l.scale;
  return l;
}

void TextDialog::Update(const Input& input, double toGuiX, double toGuiY, double guiW,
                        double guiH) {
  if (!open_) return;
  ++frames_;
  if (input.PointerPressed(0)) {
    const Layout l = LayoutFor(guiW, guiH);
    const double px = input.PointerX(0) * toGuiX, py = input.PointerY(0) * toGuiY;
    const auto over = [&](double bx) { return Distance(px - bx, py - l.buttonsY) <= l.buttonR; };
    if (over(l.okX) || over(l.cancelX)) {
      answer_ = Answer{request_, over(l.okX), text_};
      open_ = false;
      composition_.clear();
      return;
    }
  }
  for (const InputEvent& e : input.FrameEvents()) {
    if (e.type == InputEvent::Type::Compose) {
      composition_ = e.text;
    } else if (e.type == InputEvent::Type::Text) {
      // A committed text ends the composition it came from.
      composition_.clear();
      Insert(e.text);
    }
  }
  if (!composition_.empty()) return;
  if (input.KeyHeld(Key::Ctrl) && input.KeyPressed(Key::V)) Insert(clipboard_);
  if (input.KeyPressed(Key::Backspace) || input.KeyPressed(Key::Delete)) {
    if (selected_)
      text_.clear();
    else
      Utf8PopBack(text_);
    selected_ = false;
  }
  // A pad has no keys to type with, but answers as on the question boxes: A takes the text as
  // it stands (the proposed name), B cancels.
  bool padA = false, padB = false;
  for (int pad = 0; pad < Input::kPads; ++pad) {
    padA |= input.PadPressed(pad, PadButton::A);
    padB |= input.PadPressed(pad, PadButton::B);
  }
  if (input.KeyPressed(Key::Return) || padA) {
    answer_ = Answer{request_, true, text_};
    open_ = false;
  } else if (input.KeyPressed(Key::Escape) || padB) {
    answer_ = Answer{request_, false, text_};
    open_ = false;
  }
}

std::optional<TextDialog::Answer> TextDialog::TakeAnswer() {
  auto a = answer_;
  answer_.reset();
  return a;
}

void TextDialog::Draw(Graphics& gfx, FontId font) const {
  if (!open_) return;
  // The overlay has its own look, and the game's next text must still come out as the game
  // set it up: every drawing setting it changes goes back afterwards.
  const FontId oldFont = gfx.Font();
  const HAlign oldH = gfx.GetHAlign();
  const VAlign oldV = gfx.GetVAlign();
  const Colour oldColour = gfx.GetColour();
  const double oldAlpha = gfx.GetAlpha();
  const Blend oldBlend = gfx.CurrentBlend();
  gfx.SetAlpha(1);
  gfx.SetBlend(Blend::Normal);
  const double w = gfx.GuiWidth(), h = gfx.GuiHeight();
  gfx.BeginGui();
  gfx.DrawRect(0, 0, w, h, kBlack, 0.7);
  const Layout l = LayoutFor(w, h);
  const bool pictures = boxW_ > 0;
  if (pictures) {
    gfx.DrawSprite(look_.box, 0, l.cx, l.cy, l.scale, l.scale);
  } else {
    gfx.DrawRect(l.cx - l.boxW / 2, l.top, l.cx + l.boxW / 2, l.top + l.boxH, kNavy, 0.95);
    gfx.DrawRect(l.cx - l.boxW / 2, l.top, l.cx + l.boxW / 2, l.top + l.boxH, kTitleInner, 1, true);
  }
  gfx.SetHAlign(HAlign::Centre);
  gfx.SetVAlign(VAlign::Top);
  gfx.SetFont(look_.title >= 0 ? look_.title : font);
  OutlinedText(gfx, l.cx, l.top + kTitleTop * l.scale, prompt_, 4 * l.scale * 0.7071, kTitleInner,
               kTitleOutline, l.scale);

  // The entered text on a dark field of its own, under the prompt: the box's inset well, or a
  // plain framed rectangle without the pictures.
  const double fx = l.fieldHalfW, fy = l.fieldHalfH;
  if (pictures && fieldW_ > 0) {
    gfx.DrawSprite(look_.field, 0, l.cx, l.fieldY, l.scale, l.scale);
  } else {
    gfx.DrawRect(l.cx - fx, l.fieldY - fy, l.cx + fx, l.fieldY + fy, kNavy, 0.85);
    gfx.DrawRect(l.cx - fx, l.fieldY - fy, l.cx + fx, l.fieldY + fy, Colour{201, 203, 230}, 1,
                 true);
  }
  gfx.SetFont(font);
  gfx.SetVAlign(VAlign::Middle);
  // What the input method is composing stands at the caret, underlined, in place of a
  // selection it is about to replace.
  const std::string shown = selected_ && !composition_.empty() ? std::string() : text_;
  const double k = l.scale;
  const double tw = gfx.TextWidth(shown) * k, cw = gfx.TextWidth(composition_) * k;
  const double ty = l.fieldY;
  // A name wider than the field is shown from its end, where the caret is.
  const double left = std::min(l.cx - (tw + cw) / 2, l.cx + fx - 12 * k - tw - cw);
  gfx.SetHAlign(HAlign::Left);
  if (selected_ && composition_.empty())
    gfx.DrawRect(left - 4 * k, ty - 20 * k, left + tw + 4 * k, ty + 20 * k, kSelection);
  gfx.SetColour(kTitleInner);
  gfx.DrawText(left, ty, shown, -1, -1, k, k);
  if (!composition_.empty()) {
    gfx.SetColour(kWhite);
    gfx.DrawText(left + tw, ty, composition_, -1, -1, k, k);
    gfx.DrawRect(left + tw, ty + 16 * k, left + tw + cw, ty + 18 * k, kWhite);
  }
  if ((frames_ / kCaretBlink) % 2 == 0)
    gfx.DrawRect(left + tw + cw + 4 * k, ty - 18 * k, left + tw + cw + 8 * k, ty + 18 * k, kWhite);

  if (pictures) {
    gfx.DrawSprite(look_.ok, 0, l.okX, l.buttonsY, l.scale, l.scale);
    gfx.DrawSprite(look_.cancel, 0, l.cancelX, l.buttonsY, l.scale, l.scale);
  }
  gfx.EndGui();
  gfx.SetFont(oldFont);
  gfx.SetHAlign(oldH);
  gfx.SetVAlign(oldV);
  gfx.SetColour(oldColour);
  gfx.SetAlpha(oldAlpha);
  gfx.SetBlend(oldBlend);
}

void GameService::LogIn() {
  logInAsked_ = true;
  calls_.push_back("login");
}

void GameService::PostScore(const std::string& board, long long score, PostAnswer answer) {
  calls_.push_back("post_score " + board + " " + std::to_string(score));
  waiting_.push_back(std::move(answer));
}

void GameService::Update() {
  if (logInAsked_) loggedIn_ = true;
  logInAsked_ = false;
  // An answer may post again; that post is answered at the next call.
  std::vector<PostAnswer> due;
  due.swap(waiting_);
  const bool posted = !settings_.gameServicePostsFail;
  for (PostAnswer& answer : due)
    if (answer) answer(posted);
}

void GameService::ShowLeaderboards() {
  calls_.push_back("show_leaderboards");
}

void AdService::Start(const std::string& publisherId, int mode) {
  started_ = true;
  calls_.push_back("start " + publisherId + " " + std::to_string(mode));
}

void AdService::ShowInterstitial() {
  calls_.push_back("show_interstitial");
}

void AdService::Resume() {
  calls_.push_back("resume");
}

}  // namespace nubo
