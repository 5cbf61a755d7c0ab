// The formatting of a cell, as Excel's Range properties set it: number
// format, font, interior colour, alignment, borders and the named style it
// is based on. Cells hold an index into the workbook's FormatTable, where
// each distinct format is kept once (the styles part's cellXfs).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabulyx::office::spreadsheet {

// 0xRRGGBB; nullopt is automatic (the font) or no fill (the interior).
using Rgb = std::optional<std::uint32_t>;

enum class HorizontalAlignment : std::uint8_t { General, Left, Center, Right };
enum class VerticalAlignment : std::uint8_t { Bottom, Center, Top };
enum class BorderLine : std::uint8_t { None, Thin };  // thin continuous, or none
// Where the text sits on the line: Excel's superscript and subscript effects.
enum class FontPosition : std::uint8_t { Baseline, Superscript, Subscript };

struct Font {
  std::string name = "Arial";
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;  // single
  bool strike = false;
  Rgb color;
  FontPosition position = FontPosition::Baseline;
  friend bool operator==(const Font&, const Font&) = default;
};

struct Alignment {
  HorizontalAlignment horizontal = HorizontalAlignment::General;
  VerticalAlignment vertical = VerticalAlignment::Bottom;
  int orientation = 0;  // degrees, -90 to 90 (90: read upwards)
  bool wrap = false;
  int indent = 0;       // levels, 0 to 250
  bool shrink = false;  // shrink to fit
  friend bool operator==(const Alignment&, const Alignment&) = default;
};

struct Borders {
  BorderLine left = BorderLine::None;
  BorderLine top = BorderLine::None;
  BorderLine bottom = BorderLine::None;
  BorderLine right = BorderLine::None;
  friend bool operator==(const Borders&, const Borders&) = default;
};

// Some parts of a font, set over another: a run's own parts over its
// cell's font, or the font parts of a format change.
struct FontOverrides {
  std::optional<std::string> name;
  std::optional<double> size;  // points
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strike;
  std::optional<Rgb> color;
  std::optional<FontPosition> position;

  // `font` with these parts set.
  Font On(Font font) const;
  // Empty when Excel takes every part set; else what is wrong.
  std::string Problem() const;
  friend bool operator==(const FontOverrides&, const FontOverrides&) = default;
};

// The number format every cell starts with.
inline constexpr std::string_view kGeneralFormat = "General";

struct CellFormat {
  std::string number_format = std::string(kGeneralFormat);
  Font font;
  Rgb fill;
  Alignment alignment;
  Borders borders;
  int style = 0;  // the named style (0: "Normal")
  friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

// A change to some parts of a format, applied cell by cell to a range;
// fields left empty keep each cell's own value.
struct FormatChange {
  std::optional<std::string> number_format;
  std::optional<std::string> font_name;
  std::optional<double> font_size;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strike;
  std::optional<Rgb> font_color;
  std::optional<Rgb> fill;
  std::optional<HorizontalAlignment> horizontal;
  std::optional<VerticalAlignment> vertical;
  std::optional<int> orientation;
  std::optional<bool> wrap;
  std::optional<int> indent;
  std::optional<bool> shrink;
  std::optional<BorderLine> left, top, bottom, right;

  // The parts of the font the change sets.
  FontOverrides FontParts() const {
    return {font_name, font_size, bold, italic, underline, strike, font_color};
  }
  // The changed format. Setting an indent on a cell aligned "general"
  // aligns it left, as Excel does.
  CellFormat ApplyTo(CellFormat format) const;
  // Empty when every value is one Excel accepts; else what is wrong.
  std::string Problem() const;
};

// Every distinct format of a workbook, once; index 0 is the default format.
class FormatTable {
 public:
  FormatTable();
  // The index of `format`, added when new.
  std::uint32_t Intern(const CellFormat& format);
  const CellFormat& operator[](std::uint32_t index) const { return formats_[index]; }
  size_t size() const { return formats_.size(); }

 private:
  struct Hash {
    size_t operator()(const CellFormat& f) const;
  };
  std::vector<CellFormat> formats_;
  std::unordered_map<CellFormat, std::uint32_t, Hash> index_;
};

// Number formats compare as Excel compares them: "general" is "General".
bool IsGeneralFormat(std::string_view code);

}  // namespace tabulyx::office::spreadsheet
