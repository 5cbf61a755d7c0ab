// Formatted text as a cell or a paragraph takes it: lines of runs, each run
// with its own font. What the font leaves unset comes from where the text
// is put (the cell's or paragraph's own font).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabulyx::office {

// Where a run sits on the line (HTML's sup and sub).
enum class TextPosition : std::uint8_t { Baseline, Superscript, Subscript };

struct RunFont {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::u16string name;                 // font family; empty: unset
  double size = 0;                     // points; 0: unset
  std::optional<std::uint32_t> color;  // 0xRRGGBB; unset when absent
  TextPosition position = TextPosition::Baseline;

  friend bool operator==(const RunFont&, const RunFont&) = default;
};

struct RichTextRun {
  std::u16string text;
  RunFont font;

  friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// One line: one cell of a pasted range, or one line of a paragraph.
struct RichTextLine {
  std::vector<RichTextRun> runs;  // never two neighbours with the same font; no empty run

  // The line's text without formatting.
  std::u16string PlainText() const;

  friend bool operator==(const RichTextLine&, const RichTextLine&) = default;
};

using RichText = std::vector<RichTextLine>;

}  // namespace tabulyx::office
