/*
 * Vets a PNG from its raw bytes before any pixel is decoded. ParsePngHeader and PngChunkProblem
 * read numbers through the same big-endian helper, while PictureSizeProblem works on a size
 * already known. The two Problem functions return text for the caller to put after the file's
 * path, and an empty string means accepted.
 */
#include "platform/PictureHeader.h"

#include <algorithm>

#include "platform/FileRead.h"
#include "platform/Utf8.h"

namespace nubo {

namespace {

std::uint32_t Be32(std::string_view bytes, std::size_t i) {
  // Plain char may be signed: without the cast 0x89 would widen to 0xffffff89 and swamp the other
  // bytes.
  auto byte = [&](std::size_t at) { return std::uint32_t{static_cast<unsigned char>(bytes[at])}; };
  return byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3);
}

}  // namespace

bool ParsePngHeader(std::string_view bytes, int& w, int& h) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 8 bytes of signature, 4 each of length, type, width and height: the read at 20 ends exactly at
  // 24.
  if (bytes.size() < 24) return false;
  auto be32 = [&](std::size_t i) { return Be32(bytes, i); };
  if (!std::equal(kSignature, kSignature + 8, bytes.begin(),
                  [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
    return false;
  if (be32(8) != 13 || bytes.substr(12, 4) != "IHDR") return false;
  // PNG sizes go up to 2^31 - 1; a larger number is a damaged file.
  const std::uint32_t pw = be32(16), ph = be32(20);
  if (pw == 0 || ph == 0 || pw > INT32_MAX || ph > INT32_MAX) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

bool ReadPngSize(const std::string& path, int& w, int& h, std::string& why) {
  std::string head;
  const FileStatus status = ReadFileHead(path, kMaxPictureBytes, 24, head, why);
  if (status == FileStatus::NotRegular || status == FileStatus::TooLarge) return false;
  // Replaces any other reason and is set on success too, so it counts only when the result is
  // false.
  why = "missing or not a PNG picture";
  return status == FileStatus::Ok && ParsePngHeader(head, w, h);
}

std::string PngChunkProblem(std::string_view bytes) {
  int packed = 0;
  // After the signature, each chunk: its length, its type, its data and a checksum.
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = Be32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (type == "IEND" || length > INT32_MAX) break;
    if (type != "IDAT" && length > kMaxPictureChunkBytes)
      return "a chunk of " + std::to_string(length) + " bytes (" + Escaped(type) +
             "), more than the " + ByteCount(kMaxPictureChunkBytes) +
             " any chunk but the pixels' may hold";
    // The count rises only for these three types, and the fifth such chunk is refused.
    if ((type == "zTXt" || type == "iTXt" || type == "iCCP") && ++packed > kMaxPackedChunks)
      return "more than " + std::to_string(kMaxPackedChunks) +
             " compressed chunks (zTXt, iTXt, iCCP) beside the pixels";
    // 12 is length, type and checksum: a 13-byte IHDR at 8 leads to 33.
    at += std::size_t{12} + length;
  }
  return "";
}

std::string PictureSizeProblem(std::int64_t w, std::int64_t h, int wantW, int wantH) {
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  if ((wantW > 0 && w != wantW) || (wantH > 0 && h != wantH))
    return "a picture of " + size + " pixels, not the " +
           (wantW > 0 ? std::to_string(wantW) : std::string("?")) + " x " +
           (wantH > 0 ? std::to_string(wantH) : std::string("?")) + " its frames make";
  // Sides are bounded before multiplying, so the product cannot overflow; 16384 x 1024 just
  // passes, 16384 x 1025 does not.
  if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)
    return "a picture of " + size + " pixels, larger than any the game takes (" +
           std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPicturePixels) +
           " in all)";
  return "";
}

}  // namespace nubo
