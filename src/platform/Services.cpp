#include "platform/Services.h"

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
    for (char c : input.TypedText()) {
      // Control characters never enter a name.
      if (static_cast<unsigned char>(c) < 0x20) continue;
      if (text_.size() < kMaxBytes) text_ += c;
    }
    // A character cut in half by the length limit goes whole.
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0xC0) text_.pop_back();
  }
  if (input.KeyPressed(Key::Backspace) || input.KeyPressed(Key::Delete)) {
    if (selected_) text_.clear();
    else PopCharacter(text_);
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
  const double w = gfx.GuiWidth(), h = gfx.GuiHeight();
  gfx.BeginGui();
  gfx.DrawRect(0, 0, w, h, kBlack, 0.6);
  const double bx = w * 0.08, by = h * 0.36, bw = w * 0.84, bh = h * 0.2;
  gfx.DrawRect(bx, by, bx + bw, by + bh, Colour{29, 33, 64}, 0.95);
  gfx.DrawRect(bx, by, bx + bw, by + bh, Colour{246, 201, 53}, 1, true);
  const FontId old = gfx.Font();
  gfx.SetFont(font);
  gfx.SetHAlign(HAlign::Centre);
  gfx.SetVAlign(VAlign::Middle);
  gfx.SetColour(kWhite);
  gfx.DrawText(bx + bw / 2, by + bh * 0.28, prompt_);
  const double tw = gfx.TextWidth(text_);
  const double ty = by + bh * 0.68;
  if (selected_) gfx.DrawRect(bx + bw / 2 - tw / 2 - 4, ty - 20, bx + bw / 2 + tw / 2 + 4, ty + 20, Colour{61, 123, 224});
  gfx.SetColour(Colour{255, 216, 0});
  gfx.DrawText(bx + bw / 2, ty, text_);
  gfx.DrawRect(bx + bw / 2 + tw / 2 + 4, ty - 16, bx + bw / 2 + tw / 2 + 7, ty + 16, kWhite);
  gfx.SetColour(kWhite);
  gfx.SetFont(old);
  gfx.EndGui();
}

void GameService::LogIn() { calls_.push_back("login"); }

void GameService::PostScore(const std::string& board, long long score) {
  calls_.push_back("post_score " + board + " " + std::to_string(score));
}

void GameService::ShowLeaderboards() { calls_.push_back("show_leaderboards"); }

void AdService::Start(const std::string& publisherId, int mode) {
  started_ = true;
  calls_.push_back("start " + publisherId + " " + std::to_string(mode));
}

void AdService::ShowInterstitial() { calls_.push_back("show_interstitial"); }

void AdService::Resume() { calls_.push_back("resume"); }

}  // namespace nubo
