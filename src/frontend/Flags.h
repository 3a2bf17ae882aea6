// Flags: one flag of the language screen, standing for the language `idx` (0 English to
// 9 Czech). The flags take their numbers in the order the layout makes them, and the picture
// of their language with it.
//
// The selected language's flag is bright, the others grey. A touch on a grey flag selects its
// language; a touch on the bright one confirms it and leaves for the menu. The English flag
// also writes the screen's title and reads the menu flags: left and right walk through the
// languages, A confirms.
#pragma once

#include "core/Entity.h"

namespace nubo {

class Flags : public Kind<Flags> {
 public:
  static constexpr const char* kKindName = "Flags";
  static constexpr int kLanguages = 10;

  int idx = 0;

  void Create() override;
  void Step() override;
  void Timer(int n) override;
  void Draw() override;
  void PointerPressed(const PointerEvent& e) override;
};

// The flag picture of a language number; null outside 0 to 9.
const char* FlagPicture(int idx);

}  // namespace nubo
