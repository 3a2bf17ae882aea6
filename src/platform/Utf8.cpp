/*
 * Walks text one character at a time, with Utf8SequenceAt as the one judge of what is well formed.
 * Decoding, counting, cutting and escaping ask it for a length and take an answer of 0 as a single
 * byte, so they agree on where characters start even in broken text. Utf8PopBack works from the
 * end instead and looks at bit patterns alone. Nothing is kept between calls.
 */
#include "platform/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace nubo {

// Needs i < s.size(), as the lead byte is read unchecked.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // overlong forms
    if (c == 0xED) hi = 0x9F;  // UTF-16 surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;  // overlong forms
    if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end of a character cut
  // short.
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

std::uint32_t Utf8Decode(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const std::size_t n = Utf8SequenceAt(s, i);
  if (n <= 1) {
    ++i;
    return lead;
  }
  // The shift leaves the lead's payload bits: 0x1f, 0x0f or 0x07 for n = 2, 3 or 4. So C3 AB gives
  // 3, then 3 << 6 | 0x2B = 0xEB.
  std::uint32_t cp = lead & (0x7f >> n);
  for (std::size_t k = 1; k < n; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  i += n;
  return cp;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  // The least step of 1 carries the loop over a stray byte, whose length is 0.
  for (std::size_t i = 0; i < text.size(); ++count)
    i += std::max<std::size_t>(1, Utf8SequenceAt(text, i));
  return count;
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n)
    i += std::max<std::size_t>(1, Utf8SequenceAt(text, i));
  return std::string(text.substr(0, i));
}

void Utf8PopBack(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes look like 10xxxxxx; the first byte of another form is removed too, and
    // ends the loop.
    if ((c & 0xC0) != 0x80) break;
  }
}

namespace {

std::string Escape(std::string_view text, std::size_t limit, bool doubleBackslash) {
  std::string out;
  auto hex = [&](const char* form, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, form, value);
    out += buf;
  };
  std::size_t shown = 0, i = 0;
  // The limit counts characters read, not characters written: a stray byte counts once though it
  // shows as four.
  for (; i < text.size() && shown < limit; ++shown) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = Utf8SequenceAt(text, i);
    if (n == 0) {
      hex("\\x%02X", c);
      ++i;
      continue;
    }
    if (n > 1) {
      std::size_t at = i;
      const std::uint32_t cp = Utf8Decode(text, at);
      // C1 controls are well-formed two-byte characters, so the tests on single bytes below would
      // never meet them.
      if (cp >= 0x80 && cp <= 0x9F)
        hex("\\u%04X", cp);
      else
        out.append(text.substr(i, n));
      i += n;
      continue;
    }
    ++i;
    if (c == '\\')
      out += doubleBackslash ? "\\\\" : "\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c < 0x20 || c == 0x7F)
      hex("\\x%02X", c);
    else
      out += static_cast<char>(c);
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace

std::string Escaped(std::string_view text, std::size_t limit) {
  return Escape(text, limit, true);
}

std::string ShownPath(std::string_view path) {
  return Escape(path, kNoQuoteLimit, false);
}

}  // namespace nubo
