// What a presentation's design offers a new slide: its layouts, each with
// the placeholders a slide made with it starts with, their places and the
// size their text takes. Read from the master and layout parts of the
// design (the built-in one or a template's).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/presentation/geometry.h"

namespace tabulyx::office::presentation {

struct LayoutPlaceholder {
  std::string type;                    // "title", "ctrTitle", "subTitle", "body", "obj", ... ("obj" when unnamed)
  std::optional<std::uint32_t> index;  // the file's idx, which ties a slide's placeholder to it
  std::string name;                    // "Title 1"
  Box box;                             // the layout's own place, else its master's
  double font_size = 18;               // points, unless a run sets its own
  friend bool operator==(const LayoutPlaceholder&, const LayoutPlaceholder&) = default;
};

struct SlideLayoutDesign {
  std::string part_name;  // "/ppt/slideLayouts/slideLayout1.xml"
  std::string type;       // "title", "titleOnly", "obj", "tx", "blank", ... ("cust" when unnamed)
  std::string name;       // "Title Slide"
  // In the layout's order, without the date, footer, header and slide
  // number placeholders (a new slide does not show them).
  std::vector<LayoutPlaceholder> placeholders;
};

// PowerPoint's layout numbers (PpSlideLayout) as layout types; empty for a
// number that names no layout the engine offers.
std::string_view LayoutTypeOf(int layout);

}  // namespace tabulyx::office::presentation
