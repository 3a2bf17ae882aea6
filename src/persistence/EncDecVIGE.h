// The save file's cipher: a byte-wise shift by a repeating key. It keeps casual hands off the
// enciphered copies of scores and names; it protects nothing (every value also stands in the file
// in plain text), so its key is no secret: the decimal text of the game identifier.
#pragma once

#include <string>
#include <string_view>

namespace nubo {

// Mode 1 enciphers, each byte (c + k) mod 256; mode 0 deciphers, (256 + c - k) mod 256, where k
// is the key's byte at the same position, the key repeated from its first byte. The result is as
// long as `text`. An empty key leaves the text as it is.
std::string EncDecVIGE(std::string_view text, std::string_view key, int mode);

// The decimal text of the game identifier, set when the game is built (NUBO_GAME_ID).
const std::string& CipherKey();

}  // namespace nubo
