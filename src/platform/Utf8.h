// UTF-8 as the game reads it: one strict reader of a character's bytes, and what the save file,
// the name dialog and the text drawing build on it. A byte that starts no well-formed character
// (an enciphered name can hold any byte) counts as a character of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nubo {

// Bytes of the well-formed character at `s[i]`; 0 when none starts there (stray or cut short,
// overlong, a UTF-16 surrogate, beyond U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i);
// The code point at `s[i]`, moving `i` past it; a stray byte reads as its own value.
std::uint32_t Utf8Decode(std::string_view s, std::size_t& i);
// Characters (code points) in a text.
std::size_t Utf8Length(std::string_view text);
// The first `count` characters of a text.
std::string Utf8Prefix(std::string_view text, std::size_t count);
// Drops the last whole character.
void Utf8PopBack(std::string& s);

// Outside input (a flag's value, a script's line, a path) as a message shows it: no byte of it
// may move the terminal's cursor, ring it or start an escape sequence. Control characters (C0,
// DEL and C1) show as \n, \r, \t or \xHH and \u0085, a byte that starts no well-formed
// character as \xHH, a backslash as two; past `limit` characters the rest is cut to "...".
inline constexpr std::size_t kQuoteLimit = 60;
inline constexpr std::size_t kNoQuoteLimit = static_cast<std::size_t>(-1);
std::string Escaped(std::string_view text, std::size_t limit = kQuoteLimit);
// A path, or a system's message that may hold one, as a player would type it: escaped as
// Escaped does, but whole and with its backslashes as they stand (C:\Users\Zoë, not
// C:\\Users\\Zoë), since there the backslash is a folder's separator, not an escape.
std::string ShownPath(std::string_view path);

}  // namespace nubo
