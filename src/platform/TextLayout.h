// Text for Graphics: the fonts with their fallbacks for letters a font lacks, measuring, breaking
// a text into lines at `#` and at a wrap width, and the two caches that keep the same texts from
// being measured and rendered every frame: the lines a text breaks into, and each rendered line
// as a picture of the drawing back end. Measuring needs no back end, so a run that never draws
// still lays its texts out as one that does.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Manifest.h"
#include "platform/SpriteTable.h"

namespace nubo {

class DrawTarget;

// One line of text rendered in white, as a picture of the back end that draws it.
struct TextLine {
  Pixels pixels;
  int w = 0, h = 0;
  std::list<std::string>::iterator use;
};

class TextLayout {
 public:
  TextLayout() = default;
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Opens the manifest's fonts, each with the fallback fonts at a matching size.
  bool LoadFonts(const Manifest& manifest, const std::string& dir, std::string& error);
  void CloseFonts();
  FontId Find(std::string_view name) const;
  bool Has(FontId font) const { return Font(font) != nullptr; }

  // sep < 0: the font's own line height.
  double LineSkip(FontId font, double sep) const;
  double LineWidth(FontId font, const std::string& text) const;
  // The lines the text is broken into; wrap < 0 never wraps.
  std::vector<std::string> Lines(FontId font, std::string_view text, double wrap);
  // The line rendered by the back end, from the cache when it was drawn lately; nullptr for an
  // empty line or one that cannot be rendered.
  const TextLine* Line(FontId font, const std::string& text, DrawTarget& target);
  // Gives every rendered line back to the back end that made it (nullptr: none was made).
  void ClearCache(DrawTarget* target);
  std::size_t CacheSize() const { return lines_.size(); }

 private:
  struct FontRec {
    std::string name;
    TTF_Font* font = nullptr;
    int lineSkip = 0;
    // The same size in the fallback fonts, tried in turn for a letter the font lacks: a name
    // typed in Cyrillic or Chinese shows as it was typed.
    std::vector<TTF_Font*> fallbacks;
  };
  const FontRec* Rec(FontId id) const {
    return id >= 0 && id < static_cast<int>(fonts_.size()) ? &fonts_[static_cast<std::size_t>(id)]
                                                           : nullptr;
  }
  TTF_Font* Font(FontId id) const { return Rec(id) ? Rec(id)->font : nullptr; }
  std::vector<std::string> BreakLines(FontId font, std::string_view text, double wrap) const;
  static SDL_Surface* Render(const FontRec& rec, const std::string& text);
  // A font file at a size, opened from its bytes, read once and kept as long as the fonts made
  // from them; nullptr with the reason.
  TTF_Font* Open(const std::string& path, int size, std::string& why);

  std::unordered_map<std::string, std::string> files_;  // the font files' bytes, by path
  std::uintmax_t fileBytes_ = 0;                        // their sizes together
  std::vector<FontRec> fonts_;
  std::unordered_map<std::string, FontId> fontByName_;
  std::unordered_map<std::string, TextLine> lines_;
  std::unordered_map<std::string, std::vector<std::string>> breaks_;  // Lines' answers
  mutable std::unordered_map<std::string, double> widths_;            // LineWidth's
  std::list<std::string> use_;                                        // most recent first
};

}  // namespace nubo
