// What a picture file says of itself before a pixel of it is decoded: a PNG's size from its
// header, whether the game takes a picture of that size, and whether its other chunks are of a
// size the decoder may hold. A damaged or swapped picture that claims to be enormous, or carries
// a text of gigabytes beside its pixels, is refused here, before its decoding asks for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nubo {

// No side longer than the largest texture a renderer makes.
inline constexpr int kMaxPictureSide = 16384;
// The largest picture the game draws is 800 x 960; 4096 x 4096 already takes 64 MB decoded.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;
// The game's pictures take 10.7 million pixels in all; a manifest's may take six times that.
inline constexpr std::int64_t kMaxPicturePixelsInAll = std::int64_t{64} << 20;
// The largest picture file the game ships is 632 KB (the fog's frames): fifty times that.
inline constexpr std::uintmax_t kMaxPictureBytes = std::uintmax_t{32} << 20;
// No chunk but the pixels' (IDAT) may hold more than 1 MB: the game's own hold 13 bytes at most,
// and the decoder keeps a copy of every text it meets.
inline constexpr std::uint32_t kMaxPictureChunkBytes = 1u << 20;
// The decoder inflates each compressed chunk (zTXt, iTXt, iCCP) to as much as 8 MB, and keeps
// the texts: a few of them are all a picture may carry.
inline constexpr int kMaxPackedChunks = 4;

// The size from the first bytes of a PNG file: its signature, then the IHDR chunk, which must
// come first and hold 13 bytes. False for anything else, or a side of 0 or beyond 2^31 - 1.
bool ParsePngHeader(std::string_view bytes, int& w, int& h);
// The same from a file's first bytes; false with the reason when the file is not a regular one
// within kMaxPictureBytes, or its header is not a PNG's.
bool ReadPngSize(const std::string& path, int& w, int& h, std::string& why);
// Why a PNG's chunks are not taken, "" when they are: a chunk beside the pixels larger than
// kMaxPictureChunkBytes, or more than kMaxPackedChunks compressed ones. Chunks cut short are left
// to the decoder to find.
std::string PngChunkProblem(std::string_view bytes);
// Why a picture of w x h is not taken, "" when it is: beyond the limits above, or (when
// wantW / wantH are above 0) not the size its frames make.
std::string PictureSizeProblem(std::int64_t w, std::int64_t h, int wantW = 0, int wantH = 0);

}  // namespace nubo
