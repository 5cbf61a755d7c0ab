/*
 * Renders a worksheet range as a PNG picture. DrawCellPicture picks a resolution that keeps each
 * side within 8192 pixels and shrinks the cells to fit the requested size. It sizes a Cairo
 * surface to the drawn cells only, then has one Painter draw in passes: the background and
 * gridlines, the merged areas, and then fills, borders and texts. Each pass covers all stored
 * cells before the next begins. The Painter reuses one Pango layout for every text, resetting its
 * text, attributes, width and alignment per cell.
 */
#include "platform/office/cellpicture/cell_picture.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/office/cellpicture/cell_grid.h"
#include "platform/office/cellpicture/png_encoder.h"
#include "platform/office/spreadsheet/number_display.h"
#include "platform/office/spreadsheet/rich_string.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::cellpicture {
namespace {

using spreadsheet::CellFormat;
using spreadsheet::CellKind;
using spreadsheet::CellRange;
using spreadsheet::Font;
using spreadsheet::HorizontalAlignment;
using spreadsheet::VerticalAlignment;
using spreadsheet::Worksheet;

// Caps the resolution so that neither side of the picture needs more pixels than this.
constexpr int kMaxPictureSide = 8192;      // pixels
constexpr double kTextPadding = 1.5;       // points: Excel's 2 pixels inside the cell edges
constexpr double kIndentStep = 7.5;        // points per indent level
constexpr std::uint32_t kGridlineColour = 0xD4D4D4;
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontDescriptionDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

void SetColour(cairo_t* cr, std::uint32_t rgb) {
  // Each byte becomes a fraction of 255: 0x336699 gives 0.2, 0.4 and 0.6.
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void FillRect(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t rgb) {
  SetColour(cr, rgb);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr);
}

// An edge moved to the middle of the last pixel before it, so that a
// one-pixel line covers whole pixels instead of greying two half ones, and
// a cell's right and bottom lines lie on its own last pixels as in Excel
// (the picture's first edge on its first pixel).
void SnapToPixel(cairo_t* cr, double& x, double& y) {
  cairo_user_to_device(cr, &x, &y);
  // A device edge at 10.0 goes to 9.5, the middle of pixel 9; at 10.3 it goes to 10.5. The 1e-6
  // keeps 10.0000001 at 9.5, and the max keeps an edge at 0 on the first pixel.
  x = std::max(0.5, std::ceil(x - 1e-6) - 0.5);
  y = std::max(0.5, std::ceil(y - 1e-6) - 0.5);
  cairo_device_to_user(cr, &x, &y);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  SnapToPixel(cr, x0, y0);
  SnapToPixel(cr, x1, y1);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> Describe(const Font& font, double size_factor = 1) {
  std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> d(pango_font_description_new());
  pango_font_description_set_family(d.get(), font.name.c_str());
  // At least 1 point, so a tiny or zero size still lays out.
  pango_font_description_set_absolute_size(d.get(), std::max(1.0, font.size * size_factor) * PANGO_SCALE);
  pango_font_description_set_weight(d.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d.get(), font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

void Insert(PangoAttrList* list, PangoAttribute* attribute, guint start, guint end) {
  attribute->start_index = start;
  attribute->end_index = end;
  pango_attr_list_insert(list, attribute);
}

// The attributes of `font` over bytes [start, end) of the layout's text.
void AddFont(PangoAttrList* list, const Font& font, guint start, guint end) {
  const bool shifted = font.position != spreadsheet::FontPosition::Baseline;
  // Superscript and subscript text is drawn at 66% of the font size.
  Insert(list, pango_attr_font_desc_new(Describe(font, shifted ? 0.66 : 1).get()), start, end);
  const std::uint32_t rgb = font.color.value_or(0);
  Insert(list,
         pango_attr_foreground_new(static_cast<guint16>(((rgb >> 16) & 0xFF) * 257),
                                   static_cast<guint16>(((rgb >> 8) & 0xFF) * 257), static_cast<guint16>((rgb & 0xFF) * 257)),
         start, end);
  if (font.underline) Insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
  if (font.strike) Insert(list, pango_attr_strikethrough_new(TRUE), start, end);
  if (shifted) {
    // An 11-point superscript rises 3.63 points; a subscript drops 1.65.
    const double rise = font.size * (font.position == spreadsheet::FontPosition::Superscript ? 0.33 : -0.15);
    Insert(list, pango_attr_rise_new(static_cast<int>(rise * PANGO_SCALE)), start, end);
  }
}

// What a cell shows: its text, and whether it is a number (numbers align
// right under General and turn into "#" where they do not fit).
struct Shown {
  std::string text;
  bool number = false;
};

// A cell shows at most its first 1,024 characters, as Excel does (it holds
// up to 32,767): longer texts are never laid out whole.
constexpr size_t kMaxShownCharacters = 1024;

// The first `count` characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count) {
  size_t at = 0;
  // Each step passes a lead byte and then its continuation bytes (10xxxxxx), so "é" (two bytes)
  // counts as one character. Shorter text comes back whole.
  for (size_t characters = 0; at < text.size() && characters < count; ++characters) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

Shown ShownValue(const Worksheet& sheet, int row, int column, const CellFormat& format) {
  const spreadsheet::CellValue value = sheet.ValueAt(row, column);
  switch (value.kind) {
    case spreadsheet::CellValue::Kind::Number:
      return {spreadsheet::DisplayedNumber(value.number, format.number_format), true};
    case spreadsheet::CellValue::Kind::Text:
      return {value.text.size() > kMaxShownCharacters ? FirstCharacters(value.text, kMaxShownCharacters) : value.text,
              false};
    case spreadsheet::CellValue::Kind::Empty:
      break;
  }
  // An empty cell shows nothing, and Text skips it.
  return {};
}

struct Rect {
  double x0, y0, x1, y1;
};

class Painter {
 public:
  Painter(cairo_t* cr, const Worksheet& sheet, const CellGrid& grid, double line_width)
      : cr_(cr), sheet_(sheet), grid_(grid), line_width_(line_width), layout_(pango_cairo_create_layout(cr)) {
    PangoContext* context = pango_layout_get_context(layout_.get());
    // The drawing is in points: 72 units to the inch.
    pango_cairo_context_set_resolution(context, 72);
    // Unhinted outlines, so text keeps its shape at any scale and the
    // same sheet draws the same pixels everywhere.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Without this, the layout keeps metrics from before the new resolution and font options.
    pango_layout_context_changed(layout_.get());
  }

  Rect AreaOf(const CellRange& area) const {
    const CellRange& range = grid_.range();
    // A merge that reaches past the range is cut to it, so the edge lookups stay inside the grid's
    // vectors.
    const int c0 = std::max(area.first_column, range.first_column), c1 = std::min(area.last_column, range.last_column);
    const int r0 = std::max(area.first_row, range.first_row), r1 = std::min(area.last_row, range.last_row);
    return {grid_.Left(c0), grid_.Top(r0), grid_.Right(c1), grid_.Bottom(r1)};
  }

  void Background(std::uint32_t fill, bool gridlines) {
    FillRect(cr_, 0, 0, grid_.width(), grid_.height(), fill);
    if (!gridlines) return;
    SetColour(cr_, kGridlineColour);
    cairo_set_line_width(cr_, line_width_);
    const CellRange& range = grid_.range();
    // Only right and bottom edges are drawn, each snapped onto the cell's own last pixels.
    for (int c = range.first_column; c <= range.last_column; ++c) Line(cr_, grid_.Right(c), 0, grid_.Right(c), grid_.height());
    for (int r = range.first_row; r <= range.last_row; ++r) Line(cr_, 0, grid_.Bottom(r), grid_.width(), grid_.Bottom(r));
  }

  // A merged area shows as one cell: its fill (or white) covers the
  // gridlines inside it.
  void MergedArea(const CellRange& area, const CellFormat& format) {
    const Rect r = AreaOf(area);
    FillRect(cr_, r.x0, r.y0, r.x1, r.y1, format.fill.value_or(kWhite));
  }

  void Fill(int row, int column, const CellFormat& format) {
    // Cells without a fill keep the background. Merged cells were already filled by MergedArea.
    if (!format.fill || sheet_.IsMerged(row, column)) return;
    FillRect(cr_, grid_.Left(column), grid_.Top(row), grid_.Right(column), grid_.Bottom(row), *format.fill);
  }

  void Borders(int row, int column, const CellFormat& format) {
    const spreadsheet::Borders& b = format.borders;
    if (b == spreadsheet::Borders{}) return;
    const double x0 = grid_.Left(column), x1 = grid_.Right(column), y0 = grid_.Top(row), y1 = grid_.Bottom(row);
    // A merged area shows the borders of its outer edges only.
    const CellRange area = sheet_.MergeArea(row, column);
    SetColour(cr_, 0);
    cairo_set_line_width(cr_, line_width_);
    // Square caps extend each line by half its width, so the corners of a box meet.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    // Any style other than None draws the same thin black line. A side is drawn only on the
    // matching outer edge of the merge area.
    if (b.left != spreadsheet::BorderLine::None && column == area.first_column) Line(cr_, x0, y0, x0, y1);
    if (b.right != spreadsheet::BorderLine::None && column == area.last_column) Line(cr_, x1, y0, x1, y1);
    if (b.top != spreadsheet::BorderLine::None && row == area.first_row) Line(cr_, x0, y0, x1, y0);
    if (b.bottom != spreadsheet::BorderLine::None && row == area.last_row) Line(cr_, x0, y1, x1, y1);
  }

  void Text(int row, int column, const CellFormat& format) {
    Shown shown = ShownValue(sheet_, row, column, format);
    if (shown.text.empty()) return;
    const CellRange area = sheet_.MergeArea(row, column);
    const Rect box = AreaOf(area);
    const spreadsheet::Alignment& alignment = format.alignment;
    HorizontalAlignment horizontal = alignment.horizontal;
    if (horizontal == HorizontalAlignment::General) {
      horizontal = shown.number ? HorizontalAlignment::Right : HorizontalAlignment::Left;
    }
    // Orientations of 45 degrees and more count as 90, and −45 and less as −90; 30 stays
    // horizontal.
    const int turned = alignment.orientation >= 45 ? 90 : alignment.orientation <= -45 ? -90 : 0;
    // Turned text never wraps.
    const bool wrap = alignment.wrap && turned == 0;
    const double indent = alignment.indent * kIndentStep;

    PangoLayout* layout = layout_.get();
    // Rich runs apply to text only; a number is drawn in the cell font.
    SetText(layout, shown.text, format.font, shown.number ? nullptr : sheet_.RichTextAt(row, column));
    // Width and alignment are reset because the layout still carries the last cell's.
    pango_layout_set_width(layout, -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    // For a 48-point box with indent level 1: 48 − 3 − 7.5 = 37.5 points, and never below 1.
    const double inner_width = std::max(1.0, box.x1 - box.x0 - 2 * kTextPadding - indent);
    if (wrap) {
      pango_layout_set_width(layout, static_cast<int>(inner_width * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
      pango_layout_set_alignment(layout, horizontal == HorizontalAlignment::Center  ? PANGO_ALIGN_CENTER
                                         : horizontal == HorizontalAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                                    : PANGO_ALIGN_LEFT);
    }
    double width = 0, height = 0;
    Extents(layout, width, height);
    // The indent does not count against the fit here: the test compares the text with the box less
    // its padding.
    if (shown.number && turned == 0 && !wrap && width > inner_width + indent) {
      // A number that does not fit shows as a row of "#", as in Excel.
      SetText(layout, "#", format.font, nullptr);
      double one = 0;
      Extents(layout, one, height);
      // With 37.5 points inside and "#" 5.5 points wide, six marks are shown; at least one always
      // is.
      const int count = one > 0 ? std::max(1, static_cast<int>(inner_width / one)) : 1;
      SetText(layout, std::string(static_cast<size_t>(count), '#'), format.font, nullptr);
      Extents(layout, width, height);
    }

    cairo_save(cr_);
    Rect clip = box;
    // Only an unwrapped, horizontal text in a single cell may overflow. Left-aligned text runs
    // right, right-aligned text runs left, and any other alignment runs both ways. Numbers stay
    // clipped to their own cell.
    if (!wrap && turned == 0 && !shown.number && area.IsSingleCell()) {
      const TextSpan span = OverflowSpan(sheet_, grid_.range(), row, column,
                                         horizontal != HorizontalAlignment::Left,
                                         horizontal != HorizontalAlignment::Right);
      clip.x0 = grid_.Left(span.first_column);
      clip.x1 = grid_.Right(span.last_column);
    }
    cairo_rectangle(cr_, clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
    cairo_clip(cr_);
    // Along the line: the horizontal alignment (for turned text the
    // vertical one); across it: the other.
    const double along = turned == 0 ? box.x1 - box.x0 : box.y1 - box.y0;
    const double across = turned == 0 ? box.y1 - box.y0 : box.x1 - box.x0;
    double x = 0, y = 0;
    if (turned == 0) {
      // For right-aligned text 20 points wide in a 48-point box without indent: 48 − 1.5 − 20 =
      // 26.5.
      x = horizontal == HorizontalAlignment::Right    ? along - kTextPadding - indent - width
          : horizontal == HorizontalAlignment::Center ? (along - width) / 2
                                                      : kTextPadding + indent;
      // Wrapped text is aligned by the layout within inner_width, so only the left offset is set
      // here.
      if (wrap) x = kTextPadding + (horizontal == HorizontalAlignment::Right ? 0 : indent);
      // Top and bottom use half the padding; centred text splits the spare height.
      y = alignment.vertical == VerticalAlignment::Top      ? kTextPadding / 2
          : alignment.vertical == VerticalAlignment::Center ? (across - height) / 2
                                                            : across - height - kTextPadding / 2;
      cairo_translate(cr_, box.x0 + x, box.y0 + y);
    } else {
      // Reading upwards (90) starts at the bottom; downwards at the top.
      const bool from_start = (turned == 90) == (alignment.vertical == VerticalAlignment::Bottom);
      const double start = alignment.vertical == VerticalAlignment::Center ? (along - width) / 2
                           : from_start                                    ? kTextPadding
                                                                           : along - width - kTextPadding;
      const double side = horizontal == HorizontalAlignment::Left    ? kTextPadding
                          : horizontal == HorizontalAlignment::Right ? across - height - kTextPadding
                                                                     : (across - height) / 2;
      if (turned == 90) {
        // Rotating by −90 degrees makes the layout run up from the box's bottom edge.
        cairo_translate(cr_, box.x0 + side, box.y1 - start);
        cairo_rotate(cr_, -M_PI / 2);
      } else {
        // Rotating by +90 degrees puts the layout's height to the left of the origin, so the
        // origin moves right by that height.
        cairo_translate(cr_, box.x0 + side + height, box.y0 + start);
        cairo_rotate(cr_, M_PI / 2);
      }
    }
    // The layout must see the new transform before it is shown.
    pango_cairo_update_layout(cr_, layout);
    pango_cairo_show_layout(cr_, layout);
    // Drops the clip and the transform before the next cell.
    cairo_restore(cr_);
  }

 private:
  // The text in the cell's font, or in the runs of a rich text.
  static void SetText(PangoLayout* layout, const std::string& text, const Font& cell_font,
                      const spreadsheet::RichString* runs) {
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    PangoAttrList* list = pango_attr_list_new();
    if (runs) {
      guint at = 0;
      for (const spreadsheet::ShownRun& run : spreadsheet::ShownRuns(*runs, cell_font)) {
        // Runs cover the whole cell text while the shown text may be cut to 1,024 characters.
        // Clamping keeps every attribute within the text laid out.
        const guint end = std::min<guint>(at + static_cast<guint>(run.text.size()), static_cast<guint>(text.size()));
        AddFont(list, run.font, at, end);
        at = end;
      }
    } else {
      AddFont(list, cell_font, 0, static_cast<guint>(text.size()));
    }
    pango_layout_set_attributes(layout, list);
    // The layout keeps its own reference to the list, so this drops only the local one.
    pango_attr_list_unref(list);
  }

  static void Extents(PangoLayout* layout, double& width, double& height) {
    PangoRectangle logical;
    // Logical extents include line spacing, which the placement above relies on.
    pango_layout_get_extents(layout, nullptr, &logical);
    width = static_cast<double>(logical.width) / PANGO_SCALE;
    height = static_cast<double>(logical.height) / PANGO_SCALE;
  }

  cairo_t* cr_;
  const Worksheet& sheet_;
  const CellGrid& grid_;
  double line_width_;
  std::unique_ptr<PangoLayout, GObjectDeleter> layout_;
};

}  // namespace

CellRange ShownRange(const Worksheet& sheet) {
  const std::optional<CellRange> used = sheet.UsedRange();
  // Always from A1 to the used range's last row and column; a sheet with no used range gives A1
  // alone.
  return used ? CellRange{1, 1, used->last_row, used->last_column} : CellRange::Cell(1, 1);
}

Status DrawCellPicture(const Worksheet& sheet, const CellRange& range, const CellPictureOptions& options,
                       std::string& png) {
  // The negated test also rejects NaN.
  if (!(options.width > 0 && options.height > 0 && options.pixels_per_point > 0)) {
    return Status::Failure(com::E_INVALIDARG, "A picture of cells needs a width and a height");
  }
  if (!range.IsValid()) return Status::Failure(com::E_INVALIDARG, "The range to draw is not a range of the sheet");
  double resolution = options.pixels_per_point;
  // A 5,000-point width at 2 pixels per point would need 10,000 pixels, so the resolution drops to
  // 8192 / 5000 = 1.6384.
  resolution = std::min({resolution, kMaxPictureSide / options.width, kMaxPictureSide / options.height});
  const int pixel_width = std::max(1, static_cast<int>(std::lround(options.width * resolution)));
  const int pixel_height = std::max(1, static_cast<int>(std::lround(options.height * resolution)));

  const CellGrid grid(sheet, range);
  double scale = 1;
  // The scale only shrinks: a grid 600 points wide in a 400-point picture scales by 2/3, and a
  // smaller grid keeps its size.
  if (grid.width() > 0) scale = std::min(scale, options.width / grid.width());
  if (grid.height() > 0) scale = std::min(scale, options.height / grid.height());

  // Only the cells are drawn; the rest of the picture is left transparent
  // by the encoder.
  const double device_scale = resolution * scale;
  // The surface covers only the drawn cells: at least one pixel, at most the picture's size.
  const int drawn_width = std::clamp(static_cast<int>(std::ceil(grid.width() * device_scale)), 1, pixel_width);
  const int drawn_height = std::clamp(static_cast<int>(std::ceil(grid.height() * device_scale)), 1, pixel_height);
  std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, drawn_width, drawn_height));
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
  // A context made on a surface that failed reports an error status here.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    return Status::Failure(com::E_OUTOFMEMORY, "No memory for a picture of cells");
  }
  // From here on, user units are points.
  cairo_scale(cr.get(), device_scale, device_scale);
  // Lines one pixel wide (at least 3/4 point) however small the cells are drawn.
  Painter painter(cr.get(), sheet, grid, std::max(0.75, 1 / device_scale));

  const spreadsheet::FormatTable& formats = sheet.workbook().formats();
  // The sheet's base format decides the background; a base format without a fill gives white.
  painter.Background(formats[sheet.base_format()].fill.value_or(kWhite), options.gridlines);
  for (const CellRange& merge : sheet.merges()) {
    if (merge.Overlaps(range)) painter.MergedArea(merge, sheet.FormatAt(merge.first_row, merge.first_column));
  }
  const auto& rows = sheet.rows();
  // Rows are stored from index 0 for row 1, and there are none past rows.size().
  const int last_row = std::min(range.last_row, static_cast<int>(rows.size()));
  auto each_cell = [&](auto paint) {
    for (int r = range.first_row; r <= last_row; ++r) {
      for (const Worksheet::Cell& cell : rows[static_cast<size_t>(r - 1)].cells) {
        if (cell.column < range.first_column || cell.column > range.last_column) continue;
        paint(r, static_cast<int>(cell.column), formats[cell.format]);
      }
    }
  };
  // Separate passes keep every fill under every border and text, so a text running into a
  // neighbour is not painted over by that neighbour's fill.
  each_cell([&](int r, int c, const CellFormat& f) { painter.Fill(r, c, f); });
  each_cell([&](int r, int c, const CellFormat& f) { painter.Borders(r, c, f); });
  each_cell([&](int r, int c, const CellFormat& f) { painter.Text(r, c, f); });
  // The context is destroyed and the surface flushed before its pixels are read.
  cr.reset();
  cairo_surface_flush(surface.get());
  return EncodePng(cairo_image_surface_get_data(surface.get()), drawn_width, drawn_height,
                   cairo_image_surface_get_stride(surface.get()), pixel_width, pixel_height, png);
}

}  // namespace tabulyx::office::cellpicture
