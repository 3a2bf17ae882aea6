#include "persistence/EncDecVIGE.h"

#include "platform/Utf8.h"

#ifndef NUBO_GAME_ID
#error "NUBO_GAME_ID: the game identifier comes from the build"
#endif

namespace nubo {
namespace {

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string EncDecVIGE(std::string_view text, std::string_view key, int mode) {
  if (key.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size() * (mode == 1 ? 1 : 2));
  std::size_t p = 0;
  for (std::size_t i = 0; i < text.size(); ++p) {
    const unsigned k = static_cast<unsigned char>(key[p % key.size()]);
    if (mode == 1) {
      // A character, however many bytes it takes, shifts once: the cipher counts what the
      // player typed, not how it is encoded.
      const std::uint32_t c = Utf8Decode(text, i);
      out += static_cast<char>((c + k) % 256);
    } else {
      const unsigned c = static_cast<unsigned char>(text[i++]);
      AppendUtf8(out, (256 + c - k) % 256);
    }
  }
  return out;
}

const std::string& CipherKey() {
  static const std::string key = NUBO_GAME_ID;
  return key;
}

}  // namespace nubo
