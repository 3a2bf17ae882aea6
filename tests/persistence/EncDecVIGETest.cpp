#include "persistence/EncDecVIGE.h"

#include <gtest/gtest.h>

#include <string>

namespace nubo {
namespace {

TEST(EncDecVIGE, EveryByteComesBackUnderEveryKeyByte) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  for (const std::string& key : {CipherKey(), std::string("0"), std::string("9"),
                                 std::string("\xff\x01"), std::string("13579")}) {
    const std::string enciphered = EncDecVIGE(all, key, 1);
    ASSERT_EQ(enciphered.size(), all.size());
    EXPECT_NE(enciphered, all);
    EXPECT_EQ(EncDecVIGE(enciphered, key, 0), all) << key;
  }
}

TEST(EncDecVIGE, ShiftsByTheKeyRepeatedFromItsFirstByte) {
  // "12" shifts by 49, 50, 49, 50, ...; a sum past 255 wraps round.
  EXPECT_EQ(EncDecVIGE("AAAAA", "12", 1), "rsrsr");
  EXPECT_EQ(EncDecVIGE("\xf0\xf0", "12", 1), "\x21\x22");
  EXPECT_EQ(EncDecVIGE("\x21\x22", "12", 0), "\xf0\xf0");
  EXPECT_EQ(EncDecVIGE("0", "12345", 1), "a") << "a key longer than the text";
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
