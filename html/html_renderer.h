// The HTML renderer (CHtmlRenderer): one render of a Tables XML into pages
// with the renderer's settings: the style sheet, the model, the pages.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "document/document.h"
#include "html/html_error.h"
#include "html/page_writer.h"
#include "html/render_settings.h"
#include "html/report_pages.h"
#include "html/style_sheet.h"

namespace tabulyx::html {

// What a render needs from its deliverable.
struct RendererServices {
  SheetResourceLookup sheets;                                         // built-in style sheets
  // A word of the string table as written into the pages of a report with
  // this LocaleId (contents heading, column titles, "top", chart notes).
  std::function<std::u16string(std::uint32_t id, std::int32_t locale_id)> document_string;
  // Formats a message of the string table (the cause of a load failure).
  std::function<std::u16string(std::uint32_t id, const framework::Inserts&)> format_message;
  std::function<HtmlStatus(const document::Document&, const document::Table&, PageWriter&)> write_grid;
  std::function<HtmlStatus(const document::Document&, const document::Table&, PageWriter&, const PictureFolder&)>
      write_charts;
};

class HtmlRenderer {
 public:
  explicit HtmlRenderer(RendererServices services) : services_(std::move(services)) {}

  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }

  // Renders `tables_xml` to `target` (a file, or a string). The sheet is
  // read first when it is embedded; a document that does not load fails
  // with message 2018 and the reason; the pages as WriteReport.
  HtmlStatus Render(std::u16string_view tables_xml, const PageTarget& target);

  // The sheet text of the current settings (the renderer's Css property).
  HtmlStatus GetCss(std::u16string& text) const;

 private:
  RendererServices services_;
  RenderSettings settings_;
};

// Error while parsing the table XML: %1.
inline constexpr std::uint32_t kMsgParseFailed = 2018;

}  // namespace tabulyx::html
