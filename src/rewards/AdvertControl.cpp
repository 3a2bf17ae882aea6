#include "rewards/AdvertControl.h"

#include "core/Game.h"
#include "rewards/Adverts.h"

namespace nubo {

void AdvertControl::Create() {
  if (!AdvertsShown(*game)) {
    Destroy();
    return;
  }
  persistent = true;
  freezable = false;
  visible = false;
  StartAdverts(*game);
  resume_delay = game->system().Os() == OsKind::IOS ? 1 : 0;
}

void AdvertControl::Step() {
  if (resume_delay <= 0) return;
  if (game->system().Suspended()) {
    resume_delay = kPausedDelay;
  } else if (resume_delay > 1) {
    // The service is nudged a few frames after the app is back, once the system has settled.
    if (--resume_delay == 1) ResumeAdverts(*game);
  }
}

}  // namespace nubo
