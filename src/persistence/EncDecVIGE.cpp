#include "persistence/EncDecVIGE.h"

#ifndef NUBO_GAME_ID
#error "NUBO_GAME_ID: the game identifier comes from the build"
#endif

namespace nubo {

std::string EncDecVIGE(std::string_view text, std::string_view key, int mode) {
  std::string out(text);
  if (key.empty()) return out;
  for (std::size_t p = 0; p < out.size(); ++p) {
    const unsigned c = static_cast<unsigned char>(text[p]);
    const unsigned k = static_cast<unsigned char>(key[p % key.size()]);
    out[p] = static_cast<char>(mode == 1 ? (c + k) % 256 : (256 + c - k) % 256);
  }
  return out;
}

const std::string& CipherKey() {
  static const std::string key = NUBO_GAME_ID;
  return key;
}

}  // namespace nubo
