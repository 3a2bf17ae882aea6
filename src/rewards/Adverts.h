// The game's side of the advertising service: starting it, interstitials, the resume after the
// app comes back from the background, and the view layout a banner would need. Every call the
// game makes to the service goes through here, so each one leaves an `advert` trace line, and
// none reaches the service in the clean paid build, which shows no adverts at all.
//
// The game shows no banners, so no screen space is ever reserved for one.
#pragma once

namespace nubo {

class Game;

// Whether this build shows adverts at all: every build but "Paid_Clean".
bool AdvertsShown(Game& game);
// Starts the service with the publisher identifier and mode 0.
void StartAdverts(Game& game);
// Asks the service to show an interstitial over the game, which goes on without waiting. The
// game-over screen calls this as it opens; the logo scene's end calls it on the phones.
void RequestInterstitial(Game& game);
// The service's resume routine, for the app coming back from the background.
void ResumeAdverts(Game& game);

// Leaves the view as it is: with no banner there is no space to reserve.
void AdvertCalculation(Game& game);
// Restores the standard vertical view layout: a view 960 units high, a port 960 pixels high
// with its top at 0; widths are not touched.
void AdvertCalcultionReset(Game& game);

}  // namespace nubo
