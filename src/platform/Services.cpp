#include "platform/Services.h"

#include <algorithm>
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

constexpr int kCaretBlink = 30;  // frames on, then as many off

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

void TextDialog::Update(const Input& input) {
  if (!open_) return;
  ++frames_;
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
  if (input.KeyPressed(Key::Return)) {
    answer_ = Answer{request_, true, text_};
    open_ = false;
  } else if (input.KeyPressed(Key::Escape)) {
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
  gfx.DrawRect(0, 0, w, h, kBlack, 0.6);
  const double bx = w * 0.08, by = h * 0.36, bw = w * 0.84, bh = h * 0.2;
  gfx.DrawRect(bx, by, bx + bw, by + bh, Colour{29, 33, 64}, 0.95);
  gfx.DrawRect(bx, by, bx + bw, by + bh, Colour{246, 201, 53}, 1, true);
  gfx.SetFont(font);
  gfx.SetHAlign(HAlign::Centre);
  gfx.SetVAlign(VAlign::Middle);
  gfx.SetColour(kWhite);
  gfx.DrawText(bx + bw / 2, by + bh * 0.28, prompt_);
  // What the input method is composing stands at the caret, underlined, in place of a
  // selection it is about to replace.
  const std::string shown = selected_ && !composition_.empty() ? std::string() : text_;
  const double tw = gfx.TextWidth(shown), cw = gfx.TextWidth(composition_);
  const double ty = by + bh * 0.68;
  const double left = bx + bw / 2 - (tw + cw) / 2;
  gfx.SetHAlign(HAlign::Left);
  if (selected_ && composition_.empty())
    gfx.DrawRect(left - 4, ty - 20, left + tw + 4, ty + 20, Colour{61, 123, 224});
  gfx.SetColour(Colour{255, 216, 0});
  gfx.DrawText(left, ty, shown);
  if (!composition_.empty()) {
    gfx.SetColour(kWhite);
    gfx.DrawText(left + tw, ty, composition_);
    gfx.DrawRect(left + tw, ty + 16, left + tw + cw, ty + 18, kWhite);
  }
  if ((frames_ / kCaretBlink) % 2 == 0)
    gfx.DrawRect(left + tw + cw + 4, ty - 16, left + tw + cw + 7, ty + 16, kWhite);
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
