// Scene changes through a fade: FadeOut covers the screen in the fade colour, waits two frames
// and switches scene; the new scene's FadeIn uncovers it. Also the fade globals and the way
// every caller asks for a scene change.
#pragma once

#include <optional>

#include "core/Entity.h"
#include "platform/Types.h"

namespace nubo {

class FadeOut : public Kind<FadeOut> {
 public:
  static constexpr const char* kKindName = "FadeOut";
  double alpha = 0;
  void Create() override;
  void Step() override;
  void Timer(int n) override;
  void DrawGui() override;
};

// Sets the fade globals at start-up.
void Fade_Init(Game& game);
// Asks for a change to `scene` through a fade, optionally in a new colour.
void RequestSceneChange(Game& game, int scene, std::optional<Colour> colour = std::nullopt);
// A fade is in progress while a FadeIn or a FadeOut exists.
bool FadeInProgress(const Game& game);
// Draws the fade rectangle over the whole GUI layer.
void DrawFade(Game& game, double alpha);

}  // namespace nubo
