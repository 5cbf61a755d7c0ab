#include "platform/chart/chart_fonts.h"

#include <pango/pangocairo.h>

#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/chart/line_breaking.h"

namespace tabulyx::chart {
namespace {

// Liberation Sans (metric twin of Arial) first; fontconfig falls back to a
// CJK font such as WenQuanYi Micro Hei for characters it lacks.
constexpr const char* kFamilies = "Liberation Sans,DejaVu Sans,WenQuanYi Micro Hei,Noto Sans CJK SC,sans-serif";

struct RoleFont {
  double pixels;
  PangoWeight weight;
  PangoStyle style;
};

constexpr std::array<RoleFont, kTextRoleCount> kRoleFonts = {{
    {15, PANGO_WEIGHT_BOLD, PANGO_STYLE_NORMAL},    // title
    {12, PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL},  // axis title
    {11, PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL},  // tick label
    {11.5, PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL},  // legend
    {11, PANGO_WEIGHT_BOLD, PANGO_STYLE_NORMAL},    // slice label
    {12, PANGO_WEIGHT_NORMAL, PANGO_STYLE_ITALIC},  // note
}};

// Characters whose width does not depend on their neighbours beyond
// kerning (which only narrows): Latin, Greek, Cyrillic, punctuation,
// symbols and the ideographic scripts. Other scripts are shaped whole.
bool MeasuresAlone(char32_t c) {
  if (c < 0x20) return false;
  if (c >= 0x0300 && c <= 0x036F) return false;  // combining marks
  return c < 0x0590 || (c >= 0x1E00 && c <= 0x2BFF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

cairo_font_options_t* ChartFontOptions() {
  cairo_font_options_t* options = cairo_font_options_create();
  // Grey antialiasing (the picture is quantised to a palette; coloured
  // subpixel fringes would not survive), slight hinting for crisp small
  // text, whole-pixel advances so measured widths add up.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  return options;
}

class FontKit final : public TextMeasurer {
 public:
  FontKit() {
    map_ = pango_cairo_font_map_new();
    cairo_font_options_t* options = ChartFontOptions();
    measure_context_ = pango_font_map_create_context(map_);
    draw_context_ = pango_font_map_create_context(map_);
    pango_cairo_context_set_font_options(measure_context_, options);
    pango_cairo_context_set_font_options(draw_context_, options);
    cairo_font_options_destroy(options);
    measure_layout_ = pango_layout_new(measure_context_);
    for (int i = 0; i < kTextRoleCount; ++i) {
      fonts_[i] = pango_font_description_from_string(kFamilies);
      pango_font_description_set_absolute_size(fonts_[i], kRoleFonts[i].pixels * PANGO_SCALE);
      pango_font_description_set_weight(fonts_[i], kRoleFonts[i].weight);
      pango_font_description_set_style(fonts_[i], kRoleFonts[i].style);
      // A line is as tall as the tallest of the fonts it may fall back to.
      line_heights_[i] = std::max(Shaped("Ag", static_cast<TextRole>(i)).height,
                                  Shaped("\xE4\xB8\xAD", static_cast<TextRole>(i)).height);
    }
  }
  ~FontKit() override {
    for (auto* font : fonts_) pango_font_description_free(font);
    g_object_unref(measure_layout_);
    g_object_unref(measure_context_);
    g_object_unref(draw_context_);
    g_object_unref(map_);
  }

  double Width(std::string_view utf8, TextRole role) const override {
    double width = 0;
    for (std::string_view c : SplitCodePoints(utf8)) {
      const char32_t code = CodePointOf(c);
      if (!MeasuresAlone(code)) return WholeWidth(utf8, role);
      const std::uint64_t key = (static_cast<std::uint64_t>(role) << 32) | code;
      auto found = advances_.find(key);
      if (found == advances_.end()) found = advances_.emplace(key, Shaped(c, role).width).first;
      width += found->second;
    }
    return width;
  }

  double LineHeight(TextRole role) const override { return line_heights_[static_cast<int>(role)]; }

  PangoLayout* NewDrawLayout(cairo_t* cr, TextRole role, std::string_view utf8) const {
    pango_cairo_update_context(cr, draw_context_);
    PangoLayout* layout = pango_layout_new(draw_context_);
    pango_layout_set_font_description(layout, fonts_[static_cast<int>(role)]);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
  }

  int UnknownGlyphs(std::string_view utf8, TextRole role) const {
    Shaped(utf8, role);
    return pango_layout_get_unknown_glyphs_count(measure_layout_);
  }

 private:
  struct Size {
    double width;
    double height;
  };

  Size Shaped(std::string_view utf8, TextRole role) const {
    pango_layout_set_font_description(measure_layout_, fonts_[static_cast<int>(role)]);
    pango_layout_set_text(measure_layout_, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(measure_layout_, nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
  }

  double WholeWidth(std::string_view utf8, TextRole role) const {
    std::string key(1, static_cast<char>('0' + static_cast<int>(role)));
    key.append(utf8);
    auto found = whole_widths_.find(key);
    if (found != whole_widths_.end()) return found->second;
    if (whole_widths_.size() > 4096) whole_widths_.clear();
    const double width = Shaped(utf8, role).width;
    whole_widths_.emplace(std::move(key), width);
    return width;
  }

  PangoFontMap* map_ = nullptr;
  PangoContext* measure_context_ = nullptr;
  PangoContext* draw_context_ = nullptr;
  PangoLayout* measure_layout_ = nullptr;
  std::array<PangoFontDescription*, kTextRoleCount> fonts_{};
  std::array<double, kTextRoleCount> line_heights_{};
  mutable std::unordered_map<std::uint64_t, double> advances_;
  mutable std::unordered_map<std::string, double> whole_widths_;
};

FontKit& ThreadFontKit() {
  thread_local FontKit kit;
  return kit;
}

}  // namespace

const TextMeasurer& ThreadTextMeasurer() { return ThreadFontKit(); }

void DrawText(cairo_t* cr, TextRole role, std::string_view utf8, Rgb colour, const TextPlacement& where) {
  if (utf8.empty()) return;
  FontKit& kit = ThreadFontKit();
  cairo_save(cr);
  cairo_translate(cr, where.x, where.y);
  if (where.degrees != 0) cairo_rotate(cr, -where.degrees * M_PI / 180.0);
  PangoLayout* layout = kit.NewDrawLayout(cr, role, utf8);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double width = static_cast<double>(logical.width) / PANGO_SCALE;
  const double height = kit.LineHeight(role);
  const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  const double own_height = static_cast<double>(logical.height) / PANGO_SCALE;
  // Lines of one role share a height; a line set in a shorter font sits on
  // the baseline a taller one would have.
  double dx = -where.anchor_x * width;
  double dy = -where.anchor_y * height + (height - own_height) / 2;
  if (where.degrees == 0) {
    // Whole pixels keep unrotated text sharp.
    double ux = dx, uy = dy + baseline;
    cairo_user_to_device(cr, &ux, &uy);
    ux = std::round(ux);
    uy = std::round(uy);
    cairo_device_to_user(cr, &ux, &uy);
    dx = ux;
    dy = uy - baseline;
  }
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
  cairo_move_to(cr, dx, dy);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_restore(cr);
}

int UnknownGlyphCount(std::string_view utf8, TextRole role) { return ThreadFontKit().UnknownGlyphs(utf8, role); }

}  // namespace tabulyx::chart
