// The presentation part of a saved presentation: the design's own part
// with the presentation's slide list and slide size put in. Everything
// else of the design's part (masters, notes and handout masters, default
// text style, extensions) stays as the design has it; custom shows and
// sections, which name slides that may be gone, are left out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/office/office_status.h"

namespace tabulyx::office::presentation {

struct SlideListEntry {
  std::uint32_t id = 0;
  std::string relationship_id;
};

struct SlideSize {
  double width = 0;   // points
  double height = 0;
  friend bool operator==(const SlideSize&, const SlideSize&) = default;
};

// Fails only when the design's part does not parse (it was read before).
Status PresentationPartXml(const std::string& design_xml, const std::vector<SlideListEntry>& slides, SlideSize size,
                           SlideSize design_size, std::string& xml);

}  // namespace tabulyx::office::presentation
