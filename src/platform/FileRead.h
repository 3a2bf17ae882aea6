// Reading a file the game did not write itself (the save file and its kept copies, pictures,
// sounds, fonts, manifests, input scripts). Only a regular file is opened, and without blocking:
// a fifo, a device, a socket or a folder in its place is refused with a reason, where opening
// it would hang the start or read for ever. No more than the cap of its kind is ever read, and
// a file over its cap is refused before its bytes are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nubo {

enum class FileStatus {
  Ok,
  Missing,     // no file there (a dangling link included)
  NotRegular,  // a folder, a fifo, a device or a socket
  TooLarge,    // over the cap given
  Failed,      // there, but the system would not open or read it
};

// The file's status with its size checked against `cap`; `size` is its size when known.
// `why` says what is wrong in a few words ("a fifo, not a file", "larger than 1 MB").
FileStatus CheckFile(const std::string& path, std::uintmax_t cap, std::string& why,
                     std::uintmax_t* size = nullptr);
// The whole file into `bytes` when it is a regular file of at most `cap` bytes; a file that
// grows past the cap while it is read is refused too.
FileStatus ReadFileBounded(const std::string& path, std::uintmax_t cap, std::string& bytes,
                           std::string& why);
// The first `count` bytes of a regular file of at most `cap` bytes (all of it when shorter):
// a header, read without reading the rest.
FileStatus ReadFileHead(const std::string& path, std::uintmax_t cap, std::size_t count,
                        std::string& bytes, std::string& why);
// "1 MB", "64 KB", "512 bytes": a cap as a reason names it.
std::string ByteCount(std::uintmax_t bytes);

}  // namespace nubo
