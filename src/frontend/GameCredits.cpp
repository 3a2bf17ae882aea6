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
// The studio's name, the roles and the names stand over the moon and the clouds low on the
// screen: one panel holds them all, with room above the studio's name inside its rim.
constexpr double kPanelHalfWidth = 220;
constexpr double kPanelAbove = 30, kPanelBelow = 58;  // beyond the studio's top, the last line's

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

Box GameCreditsPanel(double view_width) {
  const double cx = view_width / 2, studio_y = kTitleY + kStudioGap;
  double last_y = studio_y;
  for (const CreditRole& role : kCreditRoles) {
    last_y += kHeadingGap;
    for (const char* name : role.names)
      if (name) last_y += kNameGap;
  }
  return {cx - kPanelHalfWidth, studio_y - kPanelAbove, cx + kPanelHalfWidth, last_y + kPanelBelow};
}

void GameCredits::Draw() {
  const double w = game->graphics().ViewWidth(), cx = w / 2;
  double line_y = kTitleY;
  DrawText(*game, cx, line_y, "Nubo", kLargeStyle);
  line_y += kStudioGap;
  const Box panel = GameCreditsPanel(w);
  DrawTextPanel(*game, panel.left, panel.top, panel.right, panel.bottom);
  DrawText(*game, cx, line_y, kStudioName, kLargeStyle);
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
