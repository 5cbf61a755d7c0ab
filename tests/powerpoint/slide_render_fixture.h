// Renders Tables XML with the PowerPoint renderer into a presentation of the
// engine's PowerPoint (new, or from a design template), with an export
// object whose clipboard is the process's, and reads the saved
// presentation back.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "excel/export_callbacks.h"
#include "platform/office/powerpoint/application.h"
#include "platform/office/presentation/pptx_reader.h"
#include "platform/script/script_error.h"
#include "platform/xml/dom.h"

namespace tabulyx::testing {

using Changes = std::vector<std::pair<std::string, std::string>>;

class SlideExportCallbacks final : public excel::ExportCallbacks {
 public:
  void SetExportLcid(std::int32_t lcid) override { lcid_ = lcid; }
  com::Variant ConvertLocaleStringToDouble(const std::u16string& text) override;
  void CopyHtmlToClipboard(const std::u16string& html) override;
  std::u16string GetTextFromHtml(const std::u16string& html) override;

 private:
  std::int32_t lcid_ = 2048;
  xml::Document text_document_;
};

// The deliverable's default settings with `changes` ("Name", "value").
std::u16string SlideProperties(const Changes& changes = {});

struct SlideRender {
  SlideExportCallbacks exporter;
  office::powerpoint::Application powerpoint;
  std::optional<script::ScriptError> error;        // what Render raised
  office::presentation::PptxPresentation saved;     // the presentation saved and read back

  office::presentation::Presentation& deck() { return powerpoint.ActivePresentation()->document(); }
  // The saved slides' layout types in order ("title", "titleOnly", "obj", ...).
  std::vector<std::string> Layouts() const;
  // What each saved slide holds: "title" (no object), "table" (a
  // worksheet object) or "chart".
  std::vector<std::string> Kinds() const;
};

// Renders into a new presentation, or an untitled copy of the design
// template file `design`, and saves it; a render error is kept.
std::unique_ptr<SlideRender> RenderSlides(const std::string& tables_xml, const Changes& changes = {},
                                          const std::string& design = "");

// The shapes of a saved slide that are text boxes.
std::vector<const office::presentation::PptxShape*> TextBoxes(const office::presentation::PptxSlide& slide);
// The slide's embedded object (worksheet or chart), or null.
const office::presentation::PptxShape* ObjectOf(const office::presentation::PptxSlide& slide);

// A report of tables built from a side and a top variable of categories
// (each "Name" or "Name:Type"; a leading "!" hides it), one cell item
// "Count", values 100 * (row + 1) + (column + 1); `table_extra` goes into
// each Table element, `attributes` into its start tag.
std::string SimpleReport(int tables, const std::vector<std::string>& side, const std::vector<std::string>& top,
                         const std::string& table_extra = "", const std::string& attributes = "");

}  // namespace tabulyx::testing
