// The game's settings: the addresses of the outside world it links to. One place, so that a
// new store page or account changes one line.
#pragma once

namespace nubo::settings {

// The app's store page, one per system the game is sold on.
inline constexpr const char* kStoreWeb =
    "https://play.google.com/store/apps/details?id=org.nubo.game";
inline constexpr const char* kStoreAndroid = "market://details?id=org.nubo.game";
inline constexpr const char* kStoreIOS = "itms-apps://itunes.apple.com/app/id1000000001";
inline constexpr const char* kStoreMacOS = "macappstore://itunes.apple.com/app/id1000000002";

// The makers' pages.
inline constexpr const char* kFacebookPage = "https://www.facebook.com/nubo.game";
// The makers' account on Twitter, by its numeric identifier, and the web intent that follows a
// user by identifier (the identifier goes in percent-encoded).
inline constexpr const char* kTwitterUserId = "1000000003";
inline constexpr const char* kTwitterFollowIntent = "https://twitter.com/intent/follow?user_id=";
inline constexpr const char* kWebSite = "https://nubo.example.org";

}  // namespace nubo::settings
