// A picture's size as its header gives it, and the sizes the game takes.
#include "platform/PictureHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace nubo {
namespace {

// PNG stores its numbers with the highest byte first: 64 becomes 00 00 00 40. The braces build the
// string from four chars, so zero bytes are kept where a C string would end at the first.
std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// The first 24 bytes of a PNG: 8 of signature, 4 of length, 4 of type and 4 each of width and
// height. Type and length can be replaced to make a header that must be refused.
std::string Head(std::uint32_t w, std::uint32_t h, std::string type = "IHDR",
                 std::uint32_t length = 13) {
  return "\x89PNG\r\n\x1a\n" + Be32(length) + type + Be32(w) + Be32(h);
}

// The size is taken only when all 24 bytes are there and in order. The case cut to 23 bytes lacks
// just the last byte of the height. 0x7fffffff is the largest size PNG allows and also the largest
// 32-bit int, so one more could not be returned in w.
TEST(PictureHeader, ReadsTheSizeOnlyFromAWholeFirstHeaderChunk) {
  const struct {
    const char* what;
    std::string bytes;
    bool ok;
    int w = 0, h = 0;
  } cases[] = {
      {"a brick", Head(64, 32), true, 64, 32},
      {"huge but a PNG size", Head(20000, 20000), true, 20000, 20000},
      {"the largest PNG size", Head(0x7fffffff, 1), true, 0x7fffffff, 1},
      {"beyond a PNG size", Head(0x80000000u, 1), false},
      {"no width", Head(0, 32), false},
      {"another chunk first", Head(64, 32, "tEXt"), false},
      {"a header of another length", Head(64, 32, "IHDR", 14), false},
      {"cut short", Head(64, 32).substr(0, 23), false},
      {"no signature", "GIF89a" + Head(64, 32).substr(6), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int w = 0, h = 0;
    EXPECT_EQ(ParsePngHeader(c.bytes, w, h), c.ok);
    // On failure only the result is checked; what w and h then hold is left open.
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

// A whole chunk of `length` data bytes. Its checksum is always 0, so these cases pass only while
// PngChunkProblem leaves checksums alone.
std::string Chunk(const std::string& type, std::uint32_t length) {
  return Be32(length) + type + std::string(length, 'x') + Be32(0);
}

// Beside its pixels a picture may carry a few chunks of a modest size: the decoder keeps a copy of
// every text, and inflates each compressed one to as much as 8 MB.
TEST(PictureHeader, TakesChunksBesideThePixelsOfAModestSizeAndNumber) {
  // Completes the header chunk: 5 more bytes bring its data to the 13 it declares, and 4 stand for
  // the checksum. The chunks of each case then start at byte 33.
  const std::string head = Head(64, 32) + std::string(5, '\0') + Be32(0);
  const std::string end = Chunk("IEND", 0);
  const struct {
    const char* what;
    std::string chunks;
    const char* problem;
  } cases[] = {
      {"the game's own", Chunk("bKGD", 6) + Chunk("IDAT", 8192) + Chunk("IDAT", 100), ""},
      {"pixels of any size", Chunk("IDAT", 3 << 20), ""},
      {"a text of 1 MB", Chunk("tEXt", 1 << 20), ""},
      {"a text of 1 MB and a byte", Chunk("tEXt", (1 << 20) + 1),
       "a chunk of 1048577 bytes (tEXt), more than the 1 MB any chunk but the pixels' may hold"},
      {"a large chunk of no known kind", Chunk("abCd", 2 << 20), "a chunk of 2097152 bytes (abCd)"},
      {"four compressed", Chunk("zTXt", 9) + Chunk("iTXt", 9) + Chunk("iCCP", 9) + Chunk("zTXt", 9),
       ""},
      {"five compressed",
       Chunk("zTXt", 9) + Chunk("iTXt", 9) + Chunk("iCCP", 9) + Chunk("zTXt", 9) + Chunk("iTXt", 9),
       "more than 4 compressed chunks (zTXt, iTXt, iCCP) beside the pixels"},
      {"what follows the end", end + Chunk("tEXt", 2 << 20), ""},
      // The decoder says what is wrong with a file cut short or a length past any.
      {"a chunk cut short", Be32(100) + "tEXt" + "xx", ""},
      {"a length past any", Be32(0x80000000u) + "tEXt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string problem = PngChunkProblem(head + c.chunks + end);
    // An empty `problem` means the picture is taken. It needs its own comparison, since find("")
    // succeeds in any string and would let every message pass.
    if (*c.problem)
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    else
      EXPECT_EQ(problem, "");
  }
}

// The first pair is the picture's size, the second the size its frames make, where 0 or nothing
// means not given. Both 4096 x 4096 and 16384 x 1024 come to 16777216 pixels and pass; 4097 x 4096
// has 4096 more and fails, and 16385 x 1 fails on its side alone.
TEST(PictureHeader, TakesAPictureOfItsFramesSizeWithinTheLimits) {
  EXPECT_EQ(PictureSizeProblem(64, 32, 64, 32), "");
  EXPECT_EQ(PictureSizeProblem(800, 960), "");
  EXPECT_EQ(PictureSizeProblem(4096, 4096), "");
  EXPECT_EQ(PictureSizeProblem(16384, 1024), "");
  EXPECT_EQ(PictureSizeProblem(384, 32, 0, 32), "");  // only the height given
  // This size also breaks the limits, as the case without frames below shows, but the message
  // names the mismatch with the frames.
  EXPECT_EQ(PictureSizeProblem(20000, 20000, 64, 32),
            "a picture of 20000 x 20000 pixels, not the 64 x 32 its frames make");
  EXPECT_NE(PictureSizeProblem(128, 32, 64, 32), "");
  EXPECT_NE(PictureSizeProblem(64, 33, 0, 32), "");
  EXPECT_NE(PictureSizeProblem(20000, 20000), "");
  EXPECT_NE(PictureSizeProblem(16385, 1), "");
  EXPECT_NE(PictureSizeProblem(4097, 4096), "");
  EXPECT_NE(PictureSizeProblem(0x7fffffff, 0x7fffffff), "");
}

}  // namespace
}  // namespace nubo
