// AdvertControl: starts the advertising service at launch and, on iOS, nudges it once each time
// the app comes back from the background. It stands in the start-up scene and lives across every
// scene, so the service is running before the first interstitial is asked for; a pause does not
// hold it. The clean paid build shows no adverts: there it goes at once and starts nothing.
#pragma once

#include "core/Entity.h"

namespace nubo {

class AdvertControl : public Kind<AdvertControl> {
 public:
  static constexpr const char* kKindName = "AdvertControl";
  static constexpr int kPausedDelay = 5;  // held while the app is in the background

  // iOS: 1 armed, kPausedDelay while the system reports the app paused, then down to 1, when
  // the service's resume routine runs. 0 on every other system: never used.
  int resume_delay = 0;

  void Create() override;
  void Step() override;
};

}  // namespace nubo
