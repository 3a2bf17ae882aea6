#include "platform/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#if defined(_WIN32)
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nubo {
namespace {

std::string TooLargeWhy(std::uintmax_t cap) {
  return "larger than " + ByteCount(cap);
}

// What a whole read gave: reading goes one byte past the cap, so a file that grew while it was
// read is refused as one that was too large from the start.
FileStatus WithinCap(std::string& bytes, std::uintmax_t cap, std::string& why) {
  if (bytes.size() <= cap) return FileStatus::Ok;
  bytes.clear();
  why = TooLargeWhy(cap);
  return FileStatus::TooLarge;
}

#if !defined(_WIN32)
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a fifo";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Opens without blocking: a fifo with no writer would otherwise hold open() for ever. The
// descriptor's own status is the one checked, so a file swapped after a look at its name is
// still seen for what it is.
FileStatus OpenChecked(const std::string& path, std::uintmax_t cap, std::string& why,
                       std::uintmax_t& size, int& fd) {
  fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    why = std::strerror(err);
    if (err == ENOENT || err == ENOTDIR) return FileStatus::Missing;
    // A socket cannot be opened at all: its name still says what stands there.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      why = std::string(KindOf(st.st_mode)) + ", not a file";
      return FileStatus::NotRegular;
    }
    return FileStatus::Failed;
  }
  // Every refusal closes the descriptor and forgets it, so no caller closes it a second time
  // (by then the number may name another thread's file).
  auto refuse = [&](FileStatus status, std::string reason) {
    why = std::move(reason);
    close(fd);
    fd = -1;
    return status;
  };
  struct stat st {};
  if (fstat(fd, &st) != 0) return refuse(FileStatus::Failed, std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    return refuse(FileStatus::NotRegular, std::string(KindOf(st.st_mode)) + ", not a file");
  size = static_cast<std::uintmax_t>(st.st_size);
  if (size > cap) return refuse(FileStatus::TooLarge, TooLargeWhy(cap));
  return FileStatus::Ok;
}

// Reads `fd` to its end or to `limit` bytes, whichever comes first, and closes it. The size the
// file had when opened sizes the first read; one that grows meanwhile is read on.
bool ReadUpTo(int fd, std::uintmax_t limit, std::uintmax_t size, std::string& bytes,
              std::string& why) {
  bytes.resize(static_cast<std::size_t>(std::min(size + 1, limit)));
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got >= limit) break;
      bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(limit, got * 2 + 1)));
    }
    const ssize_t r = read(fd, bytes.data() + got, bytes.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      why = std::strerror(errno);
      close(fd);
      bytes.clear();
      return false;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  close(fd);
  bytes.resize(got);
  return true;
}
#endif

}  // namespace

std::string ByteCount(std::uintmax_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

#if !defined(_WIN32)

FileStatus CheckFile(const std::string& path, std::uintmax_t cap, std::string& why,
                     std::uintmax_t* size) {
  std::uintmax_t n = 0;
  int fd = -1;
  const FileStatus status = OpenChecked(path, cap, why, n, fd);
  if (fd >= 0) close(fd);
  if (size) *size = n;
  return status;
}

FileStatus ReadFileBounded(const std::string& path, std::uintmax_t cap, std::string& bytes,
                           std::string& why) {
  bytes.clear();
  std::uintmax_t size = 0;
  int fd = -1;
  const FileStatus status = OpenChecked(path, cap, why, size, fd);
  if (status != FileStatus::Ok) return status;
  if (!ReadUpTo(fd, cap + 1, size, bytes, why)) return FileStatus::Failed;
  return WithinCap(bytes, cap, why);
}

FileStatus ReadFileHead(const std::string& path, std::uintmax_t cap, std::size_t count,
                        std::string& bytes, std::string& why) {
  bytes.clear();
  std::uintmax_t size = 0;
  int fd = -1;
  const FileStatus status = OpenChecked(path, cap, why, size, fd);
  if (status != FileStatus::Ok) return status;
  return ReadUpTo(fd, count, size, bytes, why) ? FileStatus::Ok : FileStatus::Failed;
}

#else

// Windows has no fifos a path can name in a folder of files, but a path may still name a
// folder or a device ("NUL", "CON"): only a regular file is opened.
FileStatus CheckFile(const std::string& path, std::uintmax_t cap, std::string& why,
                     std::uintmax_t* size) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(fs::path(path), ec);
  if (st.type() == fs::file_type::not_found) {
    why = "No such file or directory";
    return FileStatus::Missing;
  }
  if (ec) {
    why = ec.message();
    return FileStatus::Failed;
  }
  if (st.type() != fs::file_type::regular) {
    why = st.type() == fs::file_type::directory ? "a folder, not a file" : "not a regular file";
    return FileStatus::NotRegular;
  }
  const std::uintmax_t n = fs::file_size(fs::path(path), ec);
  if (ec) {
    why = ec.message();
    return FileStatus::Failed;
  }
  if (size) *size = n;
  if (n > cap) {
    why = TooLargeWhy(cap);
    return FileStatus::TooLarge;
  }
  return FileStatus::Ok;
}

namespace {

// Reads the file to its end or to `limit` bytes, whichever comes first.
bool ReadUpTo(const std::string& path, std::uintmax_t limit, std::string& bytes, std::string& why) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return false;
  }
  char buf[8192];
  while (in && bytes.size() < limit) {
    const std::uintmax_t want = std::min<std::uintmax_t>(sizeof buf, limit - bytes.size());
    in.read(buf, static_cast<std::streamsize>(want));
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    why = "cannot read it";
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace

FileStatus ReadFileBounded(const std::string& path, std::uintmax_t cap, std::string& bytes,
                           std::string& why) {
  bytes.clear();
  const FileStatus status = CheckFile(path, cap, why);
  if (status != FileStatus::Ok) return status;
  if (!ReadUpTo(path, cap + 1, bytes, why)) return FileStatus::Failed;
  return WithinCap(bytes, cap, why);
}

FileStatus ReadFileHead(const std::string& path, std::uintmax_t cap, std::size_t count,
                        std::string& bytes, std::string& why) {
  bytes.clear();
  const FileStatus status = CheckFile(path, cap, why);
  if (status != FileStatus::Ok) return status;
  return ReadUpTo(path, count, bytes, why) ? FileStatus::Ok : FileStatus::Failed;
}

#endif

}  // namespace nubo
