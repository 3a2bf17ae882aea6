// The buttons of the main menu and of the language screen: one row each (core/Button.h), under
// the names the scene layouts place them by.
//
// The menu has two pages in one scene. The main page (BtnMenuPlay, BtnOptions, BtnHighScore,
// BtnLeaderboard) slides in from the left and from below when the scene opens; the options page
// (BtnMusicOnOff, BtnSfxOnOff, BtnMenuControl, BtnZKW, BtnInfo, BtnRate, BtnFollowFB,
// BtnFollowTW, Back) waits below the screen until BtnOptions calls it, and Back sends it away
// again. BtnWebsite and FullScreen stay in their corners on both pages. The language screen
// has Next.
#pragma once

#include <span>

#include "core/Button.h"

namespace nubo {

class KindRegistry;

// Every row, for the kind registry and for tests.
std::span<const ButtonRow> MenuButtonRows();
void RegisterMenuButtons(KindRegistry& registry);

}  // namespace nubo
