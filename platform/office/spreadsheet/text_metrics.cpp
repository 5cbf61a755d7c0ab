/*
 * Measures text in screen pixels at 96 per inch, taking widths from FreeType glyph advances and
 * line heights from font metrics, with fontconfig choosing the font file. Each thread has its own
 * Measurer. It opens one face per name, pixel size, bold and italic, caches each character's
 * advance in that face, and opens a further face for a character the main face lacks. When no font
 * file can be opened, widths and heights are estimated from the pixel size.
 */
#include "platform/office/spreadsheet/text_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace tabulyx::office::spreadsheet {
namespace {

// Converts points to pixels at 96 per inch, at least 1. Example: 11 pt is 14.67 pixels, rounded to
// 15.
int PixelSize(double points) { return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }

// One face at one pixel size, with the advances measured so far.
struct SizedFace {
  FT_Face face = nullptr;
  int pixels = 0;
  std::array<int, 128> ascii;  // -1: not measured yet
  std::unordered_map<char32_t, int> others;
  SizedFace() { ascii.fill(-1); }
  ~SizedFace() {
    if (face) FT_Done_Face(face);
  }
};

class Measurer {
 public:
  Measurer() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  // Faces are released while the FreeType library they were opened from still exists.
  ~Measurer() {
    faces_.clear();
    fallbacks_.clear();
    if (library_) FT_Done_FreeType(library_);
  }

  // The face for the font; null when no font file can be found.
  SizedFace* Face(const Font& font) {
    const auto key = std::make_tuple(font.name, PixelSize(font.size), font.bold, font.italic);
    // A null result is cached too, so a font that cannot be found is looked up only once.
    auto [at, added] = faces_.try_emplace(key);
    if (added) at->second = Open(font.name, PixelSize(font.size), font.bold, font.italic, 0);
    return at->second.get();
  }

  // The advance of one character, measured in the face or a fallback face.
  int Advance(SizedFace& sized, const Font& font, char32_t c) {
    if (c < 128 && sized.ascii[c] >= 0) return sized.ascii[c];
    if (c >= 128) {
      if (auto found = sized.others.find(c); found != sized.others.end()) return found->second;
    }
    // Index 0 means the face has no glyph for c. Characters below 0x20 are not sent to a fallback,
    // so they measure with the face's missing-glyph advance.
    FT_UInt glyph = FT_Get_Char_Index(sized.face, c);
    FT_Face face = sized.face;
    if (glyph == 0 && c >= 0x20) {
      if (SizedFace* fallback = Fallback(font, sized.pixels, c)) {
        face = fallback->face;
        glyph = FT_Get_Char_Index(face, c);
      }
    }
    int advance = 0;
    // advance.x is in 26.6 fixed point, and adding 32 before the shift rounds to the nearest
    // pixel. Example: 544 is 8.5 pixels and gives 9. A failed load caches 0.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (c < 128) sized.ascii[c] = advance;
    else sized.others.emplace(c, advance);
    return advance;
  }

 private:
  std::unique_ptr<SizedFace> Open(const std::string& family, int pixels, bool bold, bool italic, char32_t needs) {
    if (!library_) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // For a fallback, fontconfig is asked for a face of the same family, weight and slant that
    // covers the character.
    if (needs) {
      FcCharSet* charset = FcCharSetCreate();
      FcCharSetAddChar(charset, needs);
      FcPatternAddCharSet(pattern, FC_CHARSET, charset);
      FcCharSetDestroy(charset);
    }
    // The config and default substitutions must run before FcFontMatch, which expects a fully
    // substituted pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    std::unique_ptr<SizedFace> sized;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      auto candidate = std::make_unique<SizedFace>();
      // A face that opens but cannot be set to the pixel size is dropped along with candidate,
      // whose destructor closes it.
      if (FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &candidate->face) == 0 &&
          FT_Set_Pixel_Sizes(candidate->face, 0, static_cast<FT_UInt>(pixels)) == 0) {
        candidate->pixels = pixels;
        sized = std::move(candidate);
      }
    }
    FcPatternDestroy(match);
    return sized;
  }

  SizedFace* Fallback(const Font& font, int pixels, char32_t c) {
    const auto key = std::make_tuple(font.name, pixels, font.bold, font.italic, c);
    auto [at, added] = fallbacks_.try_emplace(key);
    if (added) at->second = Open(font.name, pixels, font.bold, font.italic, c);
    return at->second.get();
  }

  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<SizedFace>> faces_;
  std::map<std::tuple<std::string, int, bool, bool, char32_t>, std::unique_ptr<SizedFace>> fallbacks_;
};

Measurer& ThreadMeasurer() {
  // thread_local gives every thread its own FreeType library and caches, so TextWidth and
  // LineHeight share no state between threads.
  thread_local Measurer measurer;
  return measurer;
}

// Decodes the next character of valid UTF-8 (the model keeps text valid).
char32_t NextChar(std::string_view& text) {
  const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
  char32_t c = b(0);
  size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  // A sequence cut short by the end of the text is read as a single byte, so the loop still
  // advances.
  if (length > text.size()) length = 1;
  if (length == 2) c = ((c & 0x1F) << 6) | (b(1) & 0x3F);
  if (length == 3) c = ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  if (length == 4) c = ((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  text.remove_prefix(length);
  return c;
}

}  // namespace

int TextWidth(const Font& font, std::string_view line) {
  Measurer& measurer = ThreadMeasurer();
  SizedFace* face = measurer.Face(font);
  int width = 0;
  while (!line.empty()) {
    const char32_t c = NextChar(line);
    // Without any font file, an average character is about half the size.
    width += face ? measurer.Advance(*face, font, c) : PixelSize(font.size) / 2;
  }
  return width;
}

int LineHeight(const Font& font) {
  const int pixels = PixelSize(font.size);
  SizedFace* face = ThreadMeasurer().Face(font);
  double em_height = 1.15;
  if (face) {
    // Windows lays out lines by the OS/2 table's win ascent and descent.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face->face, FT_SFNT_OS2));
        os2 && face->face->units_per_EM) {
      // Example: a win ascent and descent that sum to 2300 on a 2048-unit em give 1.123.
      em_height = static_cast<double>(os2->usWinAscent + os2->usWinDescent) / face->face->units_per_EM;
    } else if (face->face->units_per_EM) {
      em_height = static_cast<double>(face->face->height) / face->face->units_per_EM;
    }
  }
  // The tiny subtraction keeps a product that is exact in decimal from rounding up through
  // floating-point error. Example: 15 pixels at the default 1.15 gives 17.25, whose ceiling is 18,
  // plus 2 makes 20.
  return static_cast<int>(std::ceil(pixels * em_height - 1e-9)) + 2;
}

int MaxDigitWidth(const Font& font) {
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit) widest = std::max(widest, TextWidth(font, std::string_view(&digit, 1)));
  return widest;
}

}  // namespace tabulyx::office::spreadsheet
