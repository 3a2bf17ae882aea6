#include "frontend/GameCredits.h"

#include "audio/Sfx.h"
#include "core/FadeOut.h"
#include "core/Game.h"
#include "frontend/Credits.h"
#include "frontend/ScreenTap.h"
#include "text/TextPanel.h"
#include "text/TextStyle.h"

namespace nubo {
namespace {

constexpr double kTitleY = 64;
constexpr double kStudioGap = 96;   // from the title to the studio's name
constexpr double kHeadingGap = 64;  // from the line above to a role's heading
constexpr double kNameGap = 40;     // between the lines under a heading
// The roles and names stand on the clouds low on the screen: one panel holds them all.
constexpr double kPanelHalfWidth = 220;
constexpr double kPanelAbove = 18, kPanelBelow = 58;  // beyond the first line's top, the last's

constexpr TextStyle kLargeStyle{
    "font1", HAlign::Centre, VAlign::Top, {255, 216, 0}, {251, 71, 0}, 2, 2};
constexpr TextStyle kNameStyle{"font0", HAlign::Centre, VAlign::Top, kWhite, kBlack, 2, 2};

}  // namespace

void LeaveScreenOnTap(Game& game, int& one_time) {
  if (one_time != 0 || FadeInProgress(game) || !ScreenTappedOrConfirmed(game)) return;
  PlaySfx(game, "snd_MenuOk");
  RequestSceneChange(game, SCENE_MainMenu);
  one_time = 1;
}

void GameCredits::Step() {
  LeaveScreenOnTap(*game, one_time);
}

void GameCredits::Draw() {
  const double cx = game->graphics().ViewWidth() / 2.0;
  double line_y = kTitleY;
  DrawText(*game, cx, line_y, "Nubo", kLargeStyle);
  line_y += kStudioGap;
  DrawText(*game, cx, line_y, kStudioName, kLargeStyle);
  double last_y = line_y;
  for (const CreditRole& role : kCreditRoles) {
    last_y += kHeadingGap;
    for (const char* name : role.names)
      if (name) last_y += kNameGap;
  }
  DrawTextPanel(*game, cx - kPanelHalfWidth, line_y + kHeadingGap - kPanelAbove,
                cx + kPanelHalfWidth, last_y + kPanelBelow);
  for (const CreditRole& role : kCreditRoles) {
    line_y += kHeadingGap;
    TextStyle heading = kNameStyle;
    heading.outline = role.outline;
    DrawText(*game, cx, line_y, role.heading, heading);
    for (const char* name : role.names) {
      if (!name) break;
      line_y += kNameGap;
      DrawText(*game, cx, line_y, name, kNameStyle);
    }
  }
}

}  // namespace nubo
