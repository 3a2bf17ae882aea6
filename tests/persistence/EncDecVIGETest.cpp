#include "persistence/EncDecVIGE.h"

#include <gtest/gtest.h>

#include <string>

namespace nubo {
namespace {

// Every character below U+0100, written in UTF-8, comes back; the enciphered text holds one
// byte a character.
TEST(EncDecVIGE, EveryCharacterBelow256ComesBackUnderEveryKeyByte) {
  std::string all;
  for (unsigned c = 0; c < 256; ++c) {
    if (c < 0x80) {
      all += static_cast<char>(c);
    } else {
      all += static_cast<char>(0xC0 | c >> 6);
      all += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  for (const std::string& key : {CipherKey(), std::string("0"), std::string("9"),
                                 std::string("\xff\x01"), std::string("13579")}) {
    const std::string enciphered = EncDecVIGE(all, key, 1);
    ASSERT_EQ(enciphered.size(), 256u) << "one byte a character";
    EXPECT_EQ(EncDecVIGE(enciphered, key, 0), all) << key;
  }
}

TEST(EncDecVIGE, ShiftsCharactersByTheKeyRepeatedFromItsFirstByte) {
  // "12" shifts by 49, 50, 49, 50, ...; a sum past 255 wraps round.
  EXPECT_EQ(EncDecVIGE("AAAAA", "12", 1), "rsrsr");
  EXPECT_EQ(EncDecVIGE("0", "12345", 1), "a") << "a key longer than the text";
  // U+00F0 is two bytes in UTF-8 and one character: it shifts once, by the key's first byte.
  EXPECT_EQ(EncDecVIGE("\xC3\xB0\xC3\xB0", "12", 1), "\x21\x22");
  EXPECT_EQ(EncDecVIGE("\x21\x22", "12", 0), "\xC3\xB0\xC3\xB0");
  // U+0100 and past come back reduced modulo 256: "Ā" (U+0100) as U+0000, "€" (U+20AC) as "¬".
  EXPECT_EQ(EncDecVIGE(EncDecVIGE("\xC4\x80\xE2\x82\xAC", "12", 1), "12", 0),
            std::string("\0\xC2\xAC", 3));
}

TEST(EncDecVIGE, ASixteenCharacterAccentedNameGivesSixteenCharacters) {
  const std::string name = "ÀÉÎÕÜàéîõüçñøåæß";  // 16 characters, 32 bytes
  ASSERT_EQ(name.size(), 32u);
  const std::string enciphered = EncDecVIGE(name, CipherKey(), 1);
  EXPECT_EQ(enciphered.size(), 16u);
  EXPECT_EQ(EncDecVIGE(enciphered, CipherKey(), 0), name);
}

TEST(EncDecVIGE, EncipheredScoresUseOnlyCodes96To114) {
  // Digits 48..57 shifted by digit key bytes 48..57.
  for (const std::string& key :
       {CipherKey(), std::string("0000"), std::string("9999"), std::string("0123456789")}) {
    for (const char* score : {"0", "100000", "9999999999", "1234567890", "5"}) {
      for (char c : EncDecVIGE(score, key, 1)) {
        const int code = static_cast<unsigned char>(c);
        EXPECT_GE(code, 96) << score << " under " << key;
        EXPECT_LE(code, 114) << score << " under " << key;
      }
    }
  }
}

TEST(EncDecVIGE, TheEmptyTextStaysEmpty) {
  EXPECT_EQ(EncDecVIGE("", CipherKey(), 1), "");
  EXPECT_EQ(EncDecVIGE("", CipherKey(), 0), "");
}

TEST(EncDecVIGE, TheKeyIsTheGameIdentifierInDecimalDigits) {
  const std::string& key = CipherKey();
  ASSERT_FALSE(key.empty());
  for (char c : key) EXPECT_TRUE(c >= '0' && c <= '9') << key;
}

}  // namespace
}  // namespace nubo
