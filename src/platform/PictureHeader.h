// What a picture file says of itself before a pixel of it is decoded: a PNG's size from its
// header, and whether the game takes a picture of that size. A damaged or swapped picture that
// claims to be enormous is refused here, before its decoding asks for gigabytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nubo {

// No side longer than the largest texture a renderer makes.
inline constexpr int kMaxPictureSide = 16384;
// The largest picture the game draws is 800 x 960; 4096 x 4096 already takes 64 MB decoded.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

// The size from the first bytes of a PNG file: its signature, then the IHDR chunk, which must
// come first and hold 13 bytes. False for anything else, or a side of 0 or beyond 2^31 - 1.
bool ParsePngHeader(std::string_view bytes, int& w, int& h);
// The same from a file's first bytes; false when it cannot be read.
bool ReadPngSize(const std::string& path, int& w, int& h);
// Why a picture of w x h is not taken, "" when it is: beyond the limits above, or (when
// wantW / wantH are above 0) not the size its frames make.
std::string PictureSizeProblem(std::int64_t w, std::int64_t h, int wantW = 0, int wantH = 0);

}  // namespace nubo
