/*
 * Puts each call to the advertising service behind AdvertsShown, so callers need no test of their
 * own, and traces it after the call; the view reset at the end touches only the graphics.
 */
#include "rewards/Adverts.h"

#include <string>

#include "core/Game.h"
#include "rewards/AdvertSettings.h"

namespace nubo {
namespace {

constexpr int kStandardViewHeight = 960;

}  // namespace

bool AdvertsShown(Game& game) {
  return game.system().Config() != "Paid_Clean";
}

void StartAdverts(Game& game) {
  if (!AdvertsShown(game)) return;
  game.services().adverts.Start(std::string(kAdvertPublisherId), kAdvertServiceMode);
  game.TraceEvent("advert", {{"what", "start"}});
}

void RequestInterstitial(Game& game) {
  if (!AdvertsShown(game)) return;
  game.services().adverts.ShowInterstitial();
  game.TraceEvent("advert", {{"what", "interstitial"}});
}

void ResumeAdverts(Game& game) {
  if (!AdvertsShown(game)) return;
  game.services().adverts.Resume();
  game.TraceEvent("advert", {{"what", "resume"}});
}

void AdvertCalculation(Game&) {}

void AdvertCalcultionReset(Game& game) {
  Graphics& gfx = game.graphics();
  // The setters take both dimensions, so the current width is read and handed back.
  gfx.SetViewSize(gfx.ViewWidth(), kStandardViewHeight);
  gfx.SetPortSize(gfx.PortWidth(), kStandardViewHeight);
  gfx.SetPortTop(0);
}

}  // namespace nubo
