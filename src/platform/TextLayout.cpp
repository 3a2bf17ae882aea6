#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/DrawTarget.h"
#include "platform/FileRead.h"
#include "platform/Utf8.h"

namespace nubo {
namespace {

// A cache's key: the font and the wrap width as their bytes, then the text; a number written
// out in digits costs more than the look-up it keys.
std::string CacheKey(FontId font, double wrap, std::string_view text) {
  std::string key(sizeof font + sizeof wrap, '\0');
  std::memcpy(key.data(), &font, sizeof font);
  std::memcpy(key.data() + sizeof font, &wrap, sizeof wrap);
  key.append(text);
  return key;
}

constexpr std::size_t kTextCacheLimit = 768;

// The largest font the game ships is the Chinese fallback, of 3.9 MB, and its files take 4.7 MB
// together; each font file is kept whole while the game runs.
constexpr std::uintmax_t kMaxFontBytes = std::uintmax_t{32} << 20;
constexpr std::uintmax_t kMaxFontBytesInAll = std::uintmax_t{64} << 20;

// A stretch of a text line drawn in one font.
struct TextRun {
  TTF_Font* font;
  std::string text;
};

// The line cut into runs by the font that has each letter: the font itself where it can.
std::vector<TextRun> FontRuns(TTF_Font* font, const std::vector<TTF_Font*>& fallbacks,
                              const std::string& text) {
  std::vector<TextRun> runs;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const Uint32 cp = Utf8Decode(text, i);
    TTF_Font* f = font;
    if (cp > 0xffff || !TTF_GlyphIsProvided32(font, cp))
      for (TTF_Font* fb : fallbacks)
        if (TTF_GlyphIsProvided32(fb, cp)) {
          f = fb;
          break;
        }
    if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
    runs.back().text.append(text, start, i - start);
  }
  return runs;
}

}  // namespace

TextLayout::~TextLayout() {
  CloseFonts();
}

TTF_Font* TextLayout::Open(const std::string& path, int size, std::string& why) {
  auto file = files_.find(path);
  if (file == files_.end()) {
    std::string bytes;
    if (ReadFileBounded(path, kMaxFontBytes, bytes, why) != FileStatus::Ok) return nullptr;
    if (fileBytes_ + bytes.size() > kMaxFontBytesInAll) {
      why = "the manifest's fonts together pass " + ByteCount(kMaxFontBytesInAll) +
            ", more than the game writes with";
      return nullptr;
    }
    fileBytes_ += bytes.size();
    file = files_.emplace(path, std::move(bytes)).first;
  }
  const std::string& bytes = file->second;
  TTF_Font* font =
      TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size);
  if (!font) why = TTF_GetError();
  return font;
}

bool TextLayout::LoadFonts(const Manifest& manifest, const std::string& dir, std::string& error) {
  widths_.clear();  // a font loaded again under its name may measure otherwise
  std::string why;
  for (const FontEntry& e : manifest.fonts) {
    const std::string path = dir + "/" + e.path;
    TTF_Font* f = Open(path, e.size, why);
    if (!f) {
      error = path + ": cannot load font (" + why + ")";
      return false;
    }
    FontRec rec{e.name, f, TTF_FontLineSkip(f), {}};
    for (const FontEntry& fb : manifest.fallbacks) {
      const std::string fbPath = dir + "/" + fb.path;
      TTF_Font* other = Open(fbPath, e.size, why);
      // At the size whose capitals stand as tall as the font's own, so that a fallback letter
      // does not tower over its neighbours.
      int mainCap = 0, otherCap = 0, skip = 0;
      if (other && TTF_GlyphMetrics32(f, 'H', &skip, &skip, &skip, &mainCap, &skip) == 0 &&
          TTF_GlyphMetrics32(other, 'H', &skip, &skip, &skip, &otherCap, &skip) == 0 &&
          otherCap > 0 && mainCap > 0 && mainCap != otherCap) {
        const int size =
            std::max(1, static_cast<int>(std::lround(e.size * mainCap / double(otherCap))));
        if (TTF_Font* sized = Open(fbPath, size, why)) {
          TTF_CloseFont(other);
          other = sized;
        }
      }
      if (!other) {
        TTF_CloseFont(f);
        for (TTF_Font* open : rec.fallbacks) TTF_CloseFont(open);
        error = fbPath + ": cannot load font (" + why + ")";
        return false;
      }
      // The game's fonts are all heavy: a fallback without a bold face of its own (the CJK
      // one) is emboldened, so a name in Chinese is not a thin line among black letters.
      const char* style = TTF_FontFaceStyleName(other);
      if (!style || !std::strstr(style, "Bold")) TTF_SetFontStyle(other, TTF_STYLE_BOLD);
      rec.fallbacks.push_back(other);
    }
    fontByName_[e.name] = static_cast<FontId>(fonts_.size());
    fonts_.push_back(std::move(rec));
  }
  return true;
}

void TextLayout::CloseFonts() {
  for (auto& f : fonts_) {
    if (f.font) TTF_CloseFont(f.font);
    for (TTF_Font* fb : f.fallbacks) TTF_CloseFont(fb);
  }
  fonts_.clear();
  fontByName_.clear();
  widths_.clear();
  files_.clear();
  fileBytes_ = 0;
}

FontId TextLayout::Find(std::string_view name) const {
  auto it = fontByName_.find(std::string(name));
  return it == fontByName_.end() ? kNoFont : it->second;
}

double TextLayout::LineSkip(FontId font, double sep) const {
  if (sep >= 0) return sep;
  return Rec(font) ? Rec(font)->lineSkip : 16;
}

double TextLayout::LineWidth(FontId font, const std::string& text) const {
  TTF_Font* f = Font(font);
  if (!f || text.empty()) return 0;
  // Shaping a line costs more than drawing it, and the heads-up display and the hints measure
  // the same few lines every frame.
  const std::string key = CacheKey(font, 0, text);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  double total = 0;
  for (const TextRun& run : FontRuns(f, Rec(font)->fallbacks, text)) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) total += w;
  }
  if (widths_.size() >= kTextCacheLimit) widths_.clear();
  return widths_[key] = total;
}

std::vector<std::string> TextLayout::Lines(FontId font, std::string_view text, double wrap) {
  // Measuring words is the dear part of wrapping, and the same texts are drawn every frame
  // (an outlined text five times a frame).
  const std::string key = CacheKey(font, wrap, text);
  if (auto it = breaks_.find(key); it != breaks_.end()) return it->second;
  if (breaks_.size() >= kTextCacheLimit) breaks_.clear();
  return breaks_[key] = BreakLines(font, text, wrap);
}

std::vector<std::string> TextLayout::BreakLines(FontId font, std::string_view text,
                                                double wrap) const {
  std::vector<std::string> lines;
  std::string current;
  auto breakLine = [&] {
    lines.push_back(current);
    current.clear();
  };
  std::vector<std::string> hard;
  {
    std::string part;
    for (char ch : text) {
      if (ch == '#' || ch == '\n') {
        hard.push_back(part);
        part.clear();
      } else if (ch != '\r') {
        part += ch;
      }
    }
    hard.push_back(part);
  }
  for (const std::string& para : hard) {
    if (wrap < 0 || LineWidth(font, para) <= wrap) {
      lines.push_back(para);
      continue;
    }
    // Words stay whole; a word wider than the wrap width gets a line of its own.
    std::size_t i = 0;
    while (i <= para.size()) {
      std::size_t sp = para.find(' ', i);
      if (sp == std::string::npos) sp = para.size();
      std::string word = para.substr(i, sp - i);
      std::string trial = current.empty() ? word : current + " " + word;
      if (!current.empty() && LineWidth(font, trial) > wrap) {
        breakLine();
        current = word;
      } else {
        current = trial;
      }
      i = sp + 1;
    }
    breakLine();
  }
  return lines;
}

const TextLine* TextLayout::Line(FontId font, const std::string& text, DrawTarget& target) {
  if (!Font(font) || text.empty()) return nullptr;
  std::string key = std::to_string(font) + '\x1f' + text;
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    use_.splice(use_.begin(), use_, it->second.use);
    return &it->second;
  }
  SDL_Surface* s = Render(*Rec(font), text);
  if (!s) return nullptr;
  TextLine line;
  line.pixels = target.FromSurface(s);
  line.w = s->w;
  line.h = s->h;
  SDL_FreeSurface(s);
  if (!line.pixels.Any()) return nullptr;
  if (lines_.size() >= kTextCacheLimit) {
    auto old = lines_.find(use_.back());
    target.Free(old->second.pixels);
    lines_.erase(old);
    use_.pop_back();
  }
  use_.push_front(key);
  line.use = use_.begin();
  return &(lines_[key] = line);
}

// One line in white, its runs side by side on the font's own baseline and within its height,
// so a line with a fallback letter stands exactly where the same line without it would.
SDL_Surface* TextLayout::Render(const FontRec& rec, const std::string& text) {
  const SDL_Color white{255, 255, 255, 255};
  const std::vector<TextRun> runs = FontRuns(rec.font, rec.fallbacks, text);
  if (runs.size() == 1 && runs[0].font == rec.font)
    return TTF_RenderUTF8_Blended(rec.font, text.c_str(), white);
  std::vector<SDL_Surface*> parts;
  int width = 0;
  for (const TextRun& run : runs) {
    SDL_Surface* part = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
    parts.push_back(part);
    if (part) width += part->w;
  }
  const int height = TTF_FontHeight(rec.font), ascent = TTF_FontAscent(rec.font);
  SDL_Surface* line =
      width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                : nullptr;
  int x = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    SDL_Surface* part = parts[k];
    if (!part) continue;
    if (line) {
      SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
      const int dy = ascent - TTF_FontAscent(runs[k].font);
      SDL_Rect from{0, dy < 0 ? -dy : 0, part->w, part->h};
      SDL_Rect to{x, dy < 0 ? 0 : dy, part->w, part->h};
      SDL_BlitSurface(part, &from, line, &to);
    }
    x += part->w;
    SDL_FreeSurface(part);
  }
  return line;
}

void TextLayout::ClearCache(DrawTarget* target) {
  breaks_.clear();
  widths_.clear();
  if (target)
    for (auto& [key, line] : lines_) target->Free(line.pixels);
  lines_.clear();
  use_.clear();
}

}  // namespace nubo
