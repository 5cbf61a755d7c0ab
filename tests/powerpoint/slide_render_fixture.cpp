/*
 * Builds the tests' inputs and runs the PowerPoint renderer on them. SimpleReport writes Tables
 * XML, and SlideProperties patches the deliverable's default properties. RenderSlides hands both
 * to powerpoint::TableRender inside a fresh SlideRender and keeps any ScriptError. It then saves
 * the active presentation to bytes and reads them back into saved. Layouts, Kinds, TextBoxes and
 * ObjectOf only inspect that read-back copy, so they see what a saved file holds.
 */
#include "tests/powerpoint/slide_render_fixture.h"

#include <gtest/gtest.h>

#include "framework/office/html_clipboard_copy.h"
#include "framework/office/html_plain_text.h"
#include "framework/office/locale_number.h"
#include "platform/com/bstr.h"
#include "platform/office/presentation/pptx_writer.h"
#include "powerpoint/table_render.h"
#include "tests/support/document_words.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {

com::Variant SlideExportCallbacks::ConvertLocaleStringToDouble(const std::u16string& text) {
  // Parses with the locale id most recently passed to SetExportLcid, or with the member's default
  // before any call.
  return framework::ConvertLocaleStringToDouble(text, static_cast<com::LCID>(lcid_));
}

void SlideExportCallbacks::CopyHtmlToClipboard(const std::u16string& html) {
  (void)framework::CopyHtmlToClipboard(html);
}

std::u16string SlideExportCallbacks::GetTextFromHtml(const std::u16string& html) {
  // The same xml::Document member is reused for every conversion made through this object.
  return framework::TextFromHtml(html, text_document_);
}

std::u16string SlideProperties(const Changes& changes) {
  std::string xml = ReadBytes(std::string(TABULYX_SOURCE_DIR) + "/deliverables/slidewright/resources/properties.xml");
  for (const auto& [name, value] : changes) {
    // Each change is found by its name element. An unknown name fails the test and is skipped,
    // leaving the other values as they were.
    const size_t at = xml.find("<name>" + name + "</name>");
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos) continue;
    // The first CDATA section after the name is taken as that property's value. Only its contents
    // are replaced, so the value goes in unescaped.
    const size_t start = xml.find("<![CDATA[", at) + 9;
    const size_t end = xml.find("]]>", start);
    xml.replace(start, end - start, value);
  }
  return com::Widen(xml);
}

std::vector<std::string> SlideRender::Layouts() const {
  std::vector<std::string> layouts;
  for (const auto& slide : saved.slides) layouts.push_back(slide.layout_type);
  return layouts;
}

std::vector<std::string> SlideRender::Kinds() const {
  std::vector<std::string> kinds;
  for (const auto& slide : saved.slides) {
    const office::presentation::PptxShape* object = ObjectOf(slide);
    // A slide with no graphic frame is a "title" slide. A frame with a chart part is a chart, and
    // any other frame is a table.
    kinds.push_back(!object ? "title" : object->chart_part.empty() ? "table" : "chart");
  }
  return kinds;
}

std::unique_ptr<SlideRender> RenderSlides(const std::string& tables_xml, const Changes& changes,
                                          const std::string& design) {
  auto render = std::make_unique<SlideRender>();
  // An empty design means a new presentation; otherwise the template file at that path is opened.
  office::Status opened = design.empty() ? render->powerpoint.AddPresentation(true)
                                         : render->powerpoint.OpenPresentation(com::Widen(design), false, true, true);
  EXPECT_TRUE(opened.ok()) << opened.message();
  // On failure no renderer runs, so saved stays empty and no error is recorded.
  if (!opened.ok()) return render;
  try {
    powerpoint::TableRender renderer(SlideProperties(changes), render->exporter, render->powerpoint,
                                     SourceDocumentWords("slidewright"));
    renderer.Render(com::Widen(tables_xml));
  } catch (const script::ScriptError& error) {
    render->error = error;
  }
  std::string bytes;
  // The deck is saved to bytes and read back, so the assertions run on the parsed file rather than
  // on the live deck.
  const office::Status saved = office::presentation::PptxBytes(render->deck(), bytes);
  EXPECT_TRUE(saved.ok()) << saved.message();
  const office::Status read = office::presentation::ReadPptx(std::move(bytes), render->saved);
  EXPECT_TRUE(read.ok()) << read.message();
  return render;
}

std::vector<const office::presentation::PptxShape*> TextBoxes(const office::presentation::PptxSlide& slide) {
  std::vector<const office::presentation::PptxShape*> boxes;
  for (const auto& shape : slide.shapes) {
    if (shape.text_box) boxes.push_back(&shape);
  }
  return boxes;
}

const office::presentation::PptxShape* ObjectOf(const office::presentation::PptxSlide& slide) {
  for (const auto& shape : slide.shapes) {
    if (shape.element == "graphicFrame") return &shape;
  }
  return nullptr;
}

namespace {

std::string Variable(const std::string& name, const std::vector<std::string>& elements) {
  std::string list, headings;
  for (std::string element : elements) {
    std::string attributes;
    // A leading "!" adds ShownOnTable="false". The "!" is stripped before the type is split off,
    // so "!E2" becomes element E2 of type Category.
    if (!element.empty() && element[0] == '!') {
      attributes += " ShownOnTable=\"false\"";
      element = element.substr(1);
    }
    std::string type = "Category";
    // "Name:Type" sets the element type. For example, "B:Base" gives name B, type Base and label
    // "Label B".
    if (const size_t colon = element.find(':'); colon != std::string::npos) {
      type = element.substr(colon + 1);
      element = element.substr(0, colon);
    }
    list += "<Element Name=\"" + element + "\" Label=\"Label " + element + "\" Type=\"" + type + "\"" + attributes +
            "/>";
    headings += "<Heading Name=\"" + element + "\"/>";
  }
  // The axis gets a heading for the variable and one sub-axis holding the elements, labelled
  // "Variable " followed by the name.
  return "<AxisHeadings><Heading Name=\"" + name + "\"/></AxisHeadings><SubAxes><Axis Name=\"" + name +
         "\" Label=\"Variable " + name + "\"><Elements>" + list + "</Elements><ElementHeadings>" + headings +
         "</ElementHeadings></Axis></SubAxes>";
}

}  // namespace

std::string SimpleReport(int tables, const std::vector<std::string>& side, const std::vector<std::string>& top,
                         const std::string& table_extra, const std::string& attributes) {
  std::string xml = "<Document Description=\"The document\" LocaleId=\"1033\"><DataSet Description=\"The data set\"/>"
                    "<Tables>";
  for (int t = 1; t <= tables; ++t) {
    std::string rows;
    // One row per side element, with attributes c1, c2, ... for the top elements. E1 against M2
    // holds 100 * 1 + 2 = 102, and every table repeats the same values.
    for (size_t r = 0; r < side.size(); ++r) {
      rows += "<row";
      for (size_t c = 0; c < top.size(); ++c)
        rows += " c" + std::to_string(c + 1) + "=\"" + std::to_string(100 * (r + 1) + c + 1) + "\"";
      rows += "/>";
    }
    // Tables are named T1, T2, ... and described "Table 1", "Table 2", ...; the side variable is
    // always A and the top one G.
    xml += "<Table Name=\"T" + std::to_string(t) + "\" Description=\"Table " + std::to_string(t) +
           "\" IsPopulated=\"true\"" + attributes + "><Axes><Axis Name=\"Side\">" + Variable("A", side) +
           "</Axis><Axis Name=\"Top\">" + Variable("G", top) +
           "</Axis></Axes><CellItems><CellItem Type=\"Count\" Decimals=\"0\"/></CellItems><CellValues><Layer>" + rows +
           "</Layer></CellValues>" + table_extra + "</Table>";
  }
  return xml + "</Tables></Document>";
}

}  // namespace tabulyx::testing
