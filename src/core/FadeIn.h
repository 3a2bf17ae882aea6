// FadeIn: created on entering a scene; uncovers the screen, then removes every FadeOut and
// itself, or after g_FadeWhatNext frames starts a new fade-out by itself.
#pragma once

#include "core/Entity.h"

namespace nubo {

class FadeIn : public Kind<FadeIn> {
 public:
  static constexpr const char* kKindName = "FadeIn";
  double alpha = 1;
  void Create() override;
  void Step() override;
  void Timer(int n) override;
  void DrawGui() override;
};

// The entry of every scene but Init: the scene's own number, nothing follows, a fade-in.
void EnterSceneWithFade(Game& game, int scene);

}  // namespace nubo
