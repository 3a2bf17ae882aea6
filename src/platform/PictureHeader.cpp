/*
 * Takes a PNG's width and height from its first 24 bytes and judges whether a picture of that size
 * is accepted. ReadPngSize only fetches those bytes; ParsePngHeader does the checking.
 * PictureSizeProblem works on bare numbers, so it does not matter where they were read.
 */
#include "platform/PictureHeader.h"

#include <algorithm>
#include <fstream>

namespace nubo {

bool ParsePngHeader(std::string_view bytes, int& w, int& h) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 8 bytes of signature, 4 of chunk length, 4 of type and 4 for each side: every index used below
  // stays under 24.
  if (bytes.size() < 24) return false;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // Most significant byte first, so 00 00 03 20 reads as 800.
  auto be32 = [&](std::size_t i) {
    return std::uint32_t{byte(i)} << 24 | std::uint32_t{byte(i + 1)} << 16 |
           std::uint32_t{byte(i + 2)} << 8 | std::uint32_t{byte(i + 3)};
  };
  if (!std::equal(kSignature, kSignature + 8, bytes.begin(),
                  [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
    return false;
  if (be32(8) != 13 || bytes.substr(12, 4) != "IHDR") return false;
  // PNG sizes go up to 2^31 - 1; a larger number is a damaged file.
  const std::uint32_t pw = be32(16), ph = be32(20);
  if (pw == 0 || ph == 0 || pw > INT32_MAX || ph > INT32_MAX) return false;
  // Written only after all checks, so a refused header leaves the caller's values alone.
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

bool ReadPngSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  char head[24];
  if (!in.read(head, sizeof head)) return false;
  return ParsePngHeader(std::string_view(head, sizeof head), w, h);
}

std::string PictureSizeProblem(std::int64_t w, std::int64_t h, int wantW, int wantH) {
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  if ((wantW > 0 && w != wantW) || (wantH > 0 && h != wantH))
    return "a picture of " + size + " pixels, not the " +
           (wantW > 0 ? std::to_string(wantW) : std::string("?")) + " x " +
           (wantH > 0 ? std::to_string(wantH) : std::string("?")) + " its frames make";
  // The sides are tested before the product: 16384 x 1024 just fits the pixel limit, 16384 x 1025
  // does not.
  if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)
    return "a picture of " + size + " pixels, larger than any the game takes (" +
           std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPicturePixels) +
           " in all)";
  return "";
}

}  // namespace nubo
