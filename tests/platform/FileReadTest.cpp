/*
 * Checks the bounded file readers against real entries in a temporary folder, and the wording of
 * byte counts. The fixture makes a folder for each test and removes it afterwards; a test fills
 * it, then compares status, bytes and reason with what it expects. Whole reads, head reads and
 * bare checks are held to the same statuses for the same kinds of entry. The folder tests are
 * built only off Windows, while the byte count test is built everywhere.
 */
#include "platform/FileRead.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>

namespace nubo {
namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32)
// Fifos, sockets and device links are what a POSIX folder can hold in a file's place.
class FileReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("nubo_fileread_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  // Links are removed themselves, not followed, so /dev/zero is untouched.
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  void Write(const char* name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a test reads it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  fs::path dir_;
};

// Each of these would hang the start, read without end or read the wrong thing if opened as
// a file: the answer comes at once, with the kind named.
TEST_F(FileReadTest, OnlyARegularFileWithinItsCapIsRead) {
  Write("small", "abc");
  Write("big", std::string(2000, 'x'));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  fs::create_symlink("/dev/zero", Path("zero"));
  fs::create_symlink(Path("nowhere"), Path("dangling"));
  const struct {
    const char* name;
    FileStatus status;
    const char* why;
  } cases[] = {
      {"small", FileStatus::Ok, ""},
      {"big", FileStatus::TooLarge, "larger than 1 KB"},
      {"fifo", FileStatus::NotRegular, "a fifo, not a file"},
      {"folder", FileStatus::NotRegular, "a folder, not a file"},
      {"zero", FileStatus::NotRegular, "a device, not a file"},
      {"dangling", FileStatus::Missing, ""},
      {"absent", FileStatus::Missing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand, so a failed read must empty it to pass.
    std::string bytes = "stale", why;
    EXPECT_EQ(ReadFileBounded(Path(c.name), 1024, bytes, why), c.status);
    // An empty reason in the table means the text is not compared, not that it must be empty.
    if (*c.why) {
      EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(bytes, c.status == FileStatus::Ok ? "abc" : "");
    std::string checkWhy;
    std::uintmax_t size = 0;
    EXPECT_EQ(CheckFile(Path(c.name), 1024, checkWhy, &size), c.status);
    if (c.status == FileStatus::Ok) {
      EXPECT_EQ(size, 3u);
    }
  }
}

TEST_F(FileReadTest, ASocketIsNoFile) {
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = Path("sock");
  // Strictly less leaves room for the ending zero, which copy does not write but the zeroed
  // address already holds.
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  path.copy(addr.sun_path, path.size());
  // Binding creates the socket's entry in the folder; close leaves it there for TearDown to
  // remove.
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::string why;
  EXPECT_EQ(CheckFile(path, 1024, why), FileStatus::NotRegular);
  close(s);
}

// A header is read without the rest of the file, after the same checks as a whole read.
TEST_F(FileReadTest, AHeadIsReadOnlyFromARegularFileWithinItsCap) {
  Write("small", "abcdef");
  Write("big", std::string(2000, 'x'));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  // The cap applies to the file's size, not the count: four bytes of the 2000-byte file are still
  // refused, while asking 100 of a six-byte file gives all six.
  const struct {
    const char* name;
    std::size_t count;
    FileStatus status;
    const char* bytes;
  } cases[] = {
      {"small", 4, FileStatus::Ok, "abcd"},    {"small", 100, FileStatus::Ok, "abcdef"},
      {"small", 0, FileStatus::Ok, ""},        {"big", 4, FileStatus::TooLarge, ""},
      {"fifo", 4, FileStatus::NotRegular, ""}, {"absent", 4, FileStatus::Missing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << ", " << c.count << " bytes");
    std::string bytes = "stale", why;
    EXPECT_EQ(ReadFileHead(Path(c.name), 1024, c.count, bytes, why), c.status) << why;
    EXPECT_EQ(bytes, c.bytes);
  }
}

TEST_F(FileReadTest, AFileAtItsCapReadsWhole) {
  Write("cap", std::string(1024, 'y'));
  std::string bytes, why;
  ASSERT_EQ(ReadFileBounded(Path("cap"), 1024, bytes, why), FileStatus::Ok);
  EXPECT_EQ(bytes.size(), 1024u);
  Write("empty", "");
  // An empty file is Ok, not Missing, and the 1024 bytes left from the read above must go.
  EXPECT_EQ(ReadFileBounded(Path("empty"), 1024, bytes, why), FileStatus::Ok);
  EXPECT_TRUE(bytes.empty());
}

#endif

TEST(ByteCountTest, NamesACapInItsLargestWholeUnit) {
  EXPECT_EQ(ByteCount(1 << 20), "1 MB");
  EXPECT_EQ(ByteCount(64 << 10), "64 KB");
  // 1500 is no whole multiple of 1024, so it stays in bytes rather than being rounded to 1 KB.
  EXPECT_EQ(ByteCount(1500), "1500 bytes");
}

}  // namespace
}  // namespace nubo
