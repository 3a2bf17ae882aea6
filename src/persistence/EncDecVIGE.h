// The save file's cipher: a byte-wise shift by a repeating key. It keeps casual hands off the
// enciphered copies of scores and names; it protects nothing (every value also stands in the file
// in plain text), so its key is no secret: the decimal text of the game identifier.
#pragma once

#include <string>
#include <string_view>

namespace nubo {

// Mode 1 enciphers a UTF-8 text character by character: each code point c becomes the byte
// (c + k) mod 256, where k is the key's byte at the same position, the key repeated from its
// first byte; a byte that starts no well-formed character counts as a character of its own
// value. Mode 0 deciphers such a text, one byte a character: (256 + c - k) mod 256, given back
// as UTF-8. Both results have as many characters as `text`; every character below U+0100 comes
// back, one from U+0100 on comes back reduced modulo 256 (only the enciphered copies of names,
// which are never read back). An empty key leaves the text as it is.
//
// Files written before the cipher counted characters hold byte-shifted copies of names. Nothing
// reads those copies, and the only enciphered values that are read (scores and counts) are
// digits, where a byte and a character are the same: old files read exactly as before.
std::string EncDecVIGE(std::string_view text, std::string_view key, int mode);

// The decimal text of the game identifier, set when the game is built (NUBO_GAME_ID).
const std::string& CipherKey();

}  // namespace nubo
