// The design a presentation is made from, as a package read into memory:
// the built-in design, or a design template (.potx, .pptx and their
// macro-enabled and slide show kinds) opened as an untitled copy. Its
// master, layouts, theme and every other part are written back as they
// are; its own slides are kept as parts until they are deleted.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/package/relationships.h"
#include "platform/office/presentation/slide_design.h"

namespace tabulyx::office::presentation {

// A part of the design, with its relationships, as the file holds it.
struct DesignPart {
  std::string name;  // "/ppt/theme/theme1.xml"
  std::string content_type;
  std::string bytes;
  std::vector<package::Relationship> relationships;
};

// One of the design's own slides.
struct DesignSlide {
  std::string part_name;        // "/ppt/slides/slide1.xml"
  std::string relationship_id;  // of the presentation part
  std::uint32_t slide_id = 0;   // p:sldId/@id
};

struct DesignPackage {
  // "/ppt/presentation.xml" and its relationships (slides included).
  std::string presentation_part;
  std::string presentation_xml;
  std::vector<package::Relationship> presentation_relationships;
  // Every other part of the file by case-folded name (the document
  // properties and a thumbnail included; the writer takes what it needs).
  std::unordered_map<std::string, DesignPart> parts;
  std::vector<DesignSlide> slides;
  std::vector<SlideLayoutDesign> layouts;  // of the first master, in its order
  double slide_width = 720;   // points
  double slide_height = 540;
  double text_font_size = 18;  // a text box's text, from the presentation's default text style

  const DesignPart* Part(std::string_view name) const;
  // The layout a slide of layout type `type` is made with: the first layout
  // of that type; "obj" and "tx" stand in for each other; failing those the
  // first whose placeholders fit (a title, then for "title" a subtitle, for
  // "obj" and "tx" a body or object, for "titleOnly" nothing else), then
  // the first with a title, then the master's first layout. Null when the
  // master has no layout.
  const SlideLayoutDesign* LayoutFor(std::string_view type) const;
};

// Reads a presentation or template package. Refused, saying why: bytes
// that are not an Office Open XML presentation (a legacy .ppt/.pot file is
// named as such), a presentation without slide master or layouts.
Status ReadDesignPackage(std::string bytes, DesignPackage& design);

// The built-in design: a 4:3 slide (720 x 540 points), a master with
// title and body text styles, the title, title only and title and content
// layouts, the Office theme with Arial. Read from a package made in memory,
// so it is the same as any template to the rest of the engine.
const std::string& BuiltInDesignBytes();

}  // namespace tabulyx::office::presentation
