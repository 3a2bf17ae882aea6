#include "platform/Services.h"

#include <string_view>

namespace nubo {
namespace {

// Drops the last whole UTF-8 character.
void PopCharacter(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

// Bytes in the UTF-8 character that `lead` starts; 0 when no character starts with it.
std::size_t CharacterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F).
bool IsControl(std::string_view ch) {
  const auto b0 = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1) return b0 < 0x20 || b0 == 0x7F;
  return ch.size() == 2 && b0 == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

}  // namespace

int TextDialog::Open(const std::string& prompt, const std::string& defaultText) {
  open_ = true;
  selected_ = !defaultText.empty();
  prompt_ = prompt;
  text_ = defaultText;
  answer_.reset();
  return ++request_;
}

void TextDialog::Update(const Input& input) {
  if (!open_) return;
  if (!input.TypedText().empty()) {
    if (selected_) text_.clear();
    selected_ = false;
    // Whole characters only, so the length limit never leaves half of one behind.
    const std::string& typed = input.TypedText();
    for (std::size_t i = 0; i < typed.size();) {
      const std::size_t n = CharacterLength(static_cast<unsigned char>(typed[i]));
      bool whole = n > 0 && i + n <= typed.size();
      for (std::size_t k = 1; whole && k < n; ++k)
        whole = (static_cast<unsigned char>(typed[i + k]) & 0xC0) == 0x80;
      if (!whole) {
        ++i;
        continue;
      }
      const std::string_view ch(typed.data() + i, n);
      i += n;
      // Control characters never enter a name.
      if (IsControl(ch)) continue;
      if (text_.size() + n > kMaxBytes) break;
      text_.append(ch);
    }
  }
  if (input.KeyPressed(Key::Backspace) || input.KeyPressed(Key::Delete)) {
    if (selected_)
      text_.clear();
    else
      PopCharacter(text_);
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
  const double tw = gfx.TextWidth(text_);
  const double ty = by + bh * 0.68;
  if (selected_)
    gfx.DrawRect(bx + bw / 2 - tw / 2 - 4, ty - 20, bx + bw / 2 + tw / 2 + 4, ty + 20,
                 Colour{61, 123, 224});
  gfx.SetColour(Colour{255, 216, 0});
  gfx.DrawText(bx + bw / 2, ty, text_);
  gfx.DrawRect(bx + bw / 2 + tw / 2 + 4, ty - 16, bx + bw / 2 + tw / 2 + 7, ty + 16, kWhite);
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
