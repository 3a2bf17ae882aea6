// Helpers for the platform tests: a temporary asset folder, tiny PNG, WAV and Ogg files written
// by hand (the tests of the layers above may not reach SDL, so nothing here decodes or encodes
// through it), and a headless platform opened on such a folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Portable.h"
#include "platform/Platform.h"

namespace nubo {

inline void PrintTo(const Colour& c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

}  // namespace nubo

namespace nubo::test {

namespace fs = std::filesystem;

// A folder of its own for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    const std::string made = MakeTempDir("nubo-test-");
    if (!made.empty())
      path_ = made;
    else
      ADD_FAILURE() << "cannot make a temporary folder";
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Dir() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

// Little- and big-endian bytes for the file writers below.
inline void PutLe(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
inline void PutBe(std::string& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// An RGBA picture, transparent until painted.
struct Picture {
  struct Pixel {
    Colour c{0, 0, 0};
    std::uint8_t a = 0;
  };
  Picture(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(w * h)) {}
  Picture& Fill(int x0, int y0, int x1, int y1, Colour c, std::uint8_t a = 255) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) px[static_cast<std::size_t>(y * w + x)] = {c, a};
    return *this;
  }
  Picture& Fill(Colour c) { return Fill(0, 0, w, h, c); }

  // PNG with a zlib stream of stored (uncompressed) deflate blocks: every reader takes it.
  std::string Png() const {
    std::string raw;
    for (int y = 0; y < h; ++y) {
      raw += '\0';  // filter: none
      for (int x = 0; x < w; ++x) {
        const Pixel& p = px[static_cast<std::size_t>(y * w + x)];
        raw += static_cast<char>(p.c.r);
        raw += static_cast<char>(p.c.g);
        raw += static_cast<char>(p.c.b);
        raw += static_cast<char>(p.a);
      }
    }
    std::string z = "\x78\x01";
    std::size_t at = 0;
    do {
      const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
      z += static_cast<char>(at + n == raw.size() ? 1 : 0);
      PutLe(z, n, 2);
      PutLe(z, ~n & 0xffff, 2);
      z.append(raw, at, n);
      at += n;
    } while (at < raw.size());
    std::uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) {
      s1 = (s1 + c) % 65521;
      s2 = (s2 + s1) % 65521;
    }
    PutBe(z, (s2 << 16) | s1);

    std::string ihdr;
    PutBe(ihdr, static_cast<std::uint32_t>(w));
    PutBe(ihdr, static_cast<std::uint32_t>(h));
    ihdr +=
        std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
  }

  int w, h;
  std::vector<Pixel> px;

 private:
  static void Chunk(std::string& out, const char* type, const std::string& data) {
    PutBe(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : body) {
      crc ^= c;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    out += body;
    PutBe(out, ~crc);
  }
};

// A silent PCM WAV of `frames` sample frames. `extraChunk` puts an odd-sized chunk before the
// format, as editors that add tags do.
inline std::string Wav(int rate, int channels, int bits, std::uint32_t frames,
                       bool extraChunk = false) {
  const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
  std::string body = "WAVE";
  if (extraChunk) {
    body += "LIST";
    PutLe(body, 5, 4);
    body += std::string("INFOx", 5);
    body += '\0';  // pad to an even size
  }
  body += "fmt ";
  PutLe(body, 16, 4);
  PutLe(body, 1, 2);  // PCM
  PutLe(body, static_cast<std::uint64_t>(channels), 2);
  PutLe(body, static_cast<std::uint64_t>(rate), 4);
  PutLe(body, static_cast<std::uint64_t>(rate) * block, 4);
  PutLe(body, block, 2);
  PutLe(body, static_cast<std::uint64_t>(bits), 2);
  body += "data";
  PutLe(body, frames * block, 4);
  body += std::string(frames * block, '\0');
  std::string wav = "RIFF";
  PutLe(wav, body.size(), 4);
  return wav + body;
}

// The frame of an Ogg Vorbis stream that lengths are read from: an identification header page
// and a last page whose granule position is the stream's sample count. Nothing decodes it.
inline std::string Ogg(std::uint32_t rate, std::uint64_t samples) {
  auto page = [](int type, std::uint64_t granule, std::uint32_t seq, const std::string& packet) {
    std::string p = "OggS";
    p += '\0';
    p += static_cast<char>(type);
    PutLe(p, granule, 8);
    PutLe(p, 0x4e55424f, 4);  // stream serial
    PutLe(p, seq, 4);
    const std::size_t crcAt = p.size();
    PutLe(p, 0, 4);
    std::string lacing;
    std::size_t left = packet.size();
    while (left >= 255) {
      lacing += static_cast<char>(255);
      left -= 255;
    }
    lacing += static_cast<char>(left);
    p += static_cast<char>(lacing.size());
    p += lacing + packet;
    std::uint32_t crc = 0;
    for (unsigned char c : p) {
      crc ^= static_cast<std::uint32_t>(c) << 24;
      for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) p[crcAt + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
    return p;
  };
  std::string id = "\x01vorbis";
  PutLe(id, 0, 4);  // version
  id += '\x02';     // channels
  PutLe(id, rate, 4);
  PutLe(id, 0, 4);  // bit rates: maximum, nominal, minimum
  PutLe(id, 128000, 4);
  PutLe(id, 0, 4);
  id += '\xb8';  // block sizes
  id += '\x01';  // framing
  // Audio pages in between carry granules of their own; only the last one tells the length.
  return page(2, 0, 0, id) + page(0, samples / 2, 1, std::string(300, 'a')) +
         page(4, samples, 2, std::string(40, 'b'));
}

// The game's own fonts, so text is measured and drawn with what players see.
inline void CopyFonts(const TempDir& dir) {
  const fs::path from = NUBO_ASSET_DIR;
  fs::copy(from / "fonts.manifest", dir.File("fonts.manifest"));
  fs::copy(from / "fonts", dir.File("fonts"), fs::copy_options::recursive);
}

// A platform without window or sound device on `dir`; `error` gets why it did not open.
inline std::unique_ptr<Platform> OpenHeadless(const std::string& dir, bool draw,
                                              std::string& error) {
  auto p = std::make_unique<Platform>();
  PlatformConfig c;
  c.window = false;
  c.draw = draw;
  c.audio = false;
  c.assetDir = dir;
  error.clear();
  if (!p->Open(c, error)) return nullptr;
  return p;
}

// A window of w x h drawn on the processor's canvas, on the assets of `dir` ("": the checkout's),
// for whichever video driver the test sets.
inline PlatformConfig CanvasWindow(int w, int h, const std::string& dir = "") {
  PlatformConfig c;
  c.window = true;
  c.renderer = "software";
  if (!dir.empty()) c.assetDir = dir;
  c.windowWidth = w;
  c.windowHeight = h;
  return c;
}

}  // namespace nubo::test
