// Reads a .pptx package back into plain data, for tests and tools: the
// slide size, the slides in order with their layouts, and each slide's
// shapes: name, kind, placeholder, place, paragraphs of runs with their
// sizes and colours, for an embedded object its program id, the embedded
// package and its picture, and for a chart its part and its data's
// workbook.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/presentation/geometry.h"

namespace tabulyx::office::presentation {

struct PptxRun {
  std::string text;             // a line break reads as "\v"
  std::optional<double> size;   // points
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::string color;            // "FF0000", a theme colour ("tx1"), or empty
  std::string typeface;         // of a:latin
  std::string baseline;         // "30000", "-25000" or empty
};

struct PptxParagraph {
  std::string alignment;  // "l", "ctr", "r", ... or empty
  std::vector<PptxRun> runs;
  std::optional<double> end_size;  // of a:endParaRPr
  std::string Text() const;
};

struct PptxShape {
  std::string element;   // "sp", "graphicFrame", "pic", ...
  std::uint32_t id = 0;
  std::string name;
  bool text_box = false;
  bool placeholder = false;
  std::string placeholder_type;  // "obj" when the file names none
  std::optional<std::uint32_t> placeholder_index;
  std::optional<Box> box;        // points; none when the layout places it
  std::string vertical;          // bodyPr/@vert
  std::vector<PptxParagraph> paragraphs;
  // An embedded object.
  std::string prog_id;
  std::string embedded_part;
  std::string embedded_content_type;
  std::string embedded_bytes;
  std::string picture_part;
  std::string picture_bytes;
  // A chart: its part and XML; its data's workbook is the embedded part.
  std::string chart_part;
  std::string chart_xml;

  // The paragraphs' texts joined by "\r".
  std::string Text() const;
};

struct PptxSlide {
  std::string part_name;
  std::uint32_t id = 0;
  std::string layout_part;
  std::string layout_type;
  std::vector<PptxShape> shapes;
};

struct PptxPresentation {
  std::string main_content_type;
  double slide_width = 0;   // points
  double slide_height = 0;
  std::vector<PptxSlide> slides;
  std::vector<std::string> part_names;
};

// Fails, naming the part, for a package that is not a readable presentation.
Status ReadPptx(std::string bytes, PptxPresentation& presentation);
Status ReadPptxFile(std::u16string_view path, PptxPresentation& presentation);

}  // namespace tabulyx::office::presentation
