// The links the menu opens, made from the settings (frontend/Settings.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/System.h"

namespace nubo {

// The app's store page for the system: the web page of the Google Play store on Windows (and
// the desktops that follow it), the store's own link on Android, the App Store on iOS, the Mac
// App Store on macOS; "" where the game has no store page.
std::string StoreLink(OsKind os);
// Twitter's web intent that follows the makers' account.
std::string TwitterFollowLink();
// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string PercentEncode(std::string_view text);

}  // namespace nubo
