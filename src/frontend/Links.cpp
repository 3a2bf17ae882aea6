/*
 * Builds link strings from constants in the settings and keeps no state. The account id is
 * percent-encoded before it is appended, so none of its characters can be read as URL syntax.
 */
#include "frontend/Links.h"

#include "frontend/Settings.h"

namespace nubo {

std::string StoreLink(OsKind os) {
  switch (os) {
    case OsKind::Windows:
    case OsKind::Linux:
      return settings::kStoreWeb;
    case OsKind::Android:
      return settings::kStoreAndroid;
    case OsKind::IOS:
      return settings::kStoreIOS;
    case OsKind::MacOS:
      return settings::kStoreMacOS;
    case OsKind::Tizen:
      break;
  }
  return "";
}

std::string TwitterFollowLink() {
  return std::string(settings::kTwitterFollowIntent) + PercentEncode(settings::kTwitterUserId);
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // The nibble lookups need an unsigned value: a negative char would shift to a negative index.
    // Byte 0xE9 gives 14 and 9, hence "%E9".
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace nubo
