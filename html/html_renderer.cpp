// One render: sheet, model, pages.
#include "html/html_renderer.h"

#include "document/loader.h"
#include "platform/com/bstr.h"

namespace tabulyx::html {

HtmlStatus HtmlRenderer::GetCss(std::u16string& text) const {
  return html::GetCss(settings_.presentation_style, settings_.css_location, services_.sheets, text);
}

HtmlStatus HtmlRenderer::Render(std::u16string_view tables_xml, const PageTarget& target) {
  ReportPagesServices pages;
  // The sheet is read before parsing, so a missing or unreadable CSS file stops the render before
  // the XML is loaded.
  if (settings_.embed_css) {
    if (auto failure = GetCss(pages.sheet_text)) return failure;
  }
  document::LoadResult loaded = document::LoadDocument(tables_xml);
  if (!loaded.document) {
    const document::LoadError& error = *loaded.error;
    std::u16string detail = error.reader_text;
    // A formatted cause replaces the reader text, but only when a formatter is supplied.
    if (error.cause && services_.format_message) detail = services_.format_message(error.cause->id, error.cause->inserts);
    if (!error.cause && error.line > 0) {
      detail += u" (line " + com::Widen(std::to_string(error.line));
      if (error.column > 0) detail += u", column " + com::Widen(std::to_string(error.column));
      detail += u")";
    }
    return HtmlError{error.code, kMsgParseFailed, {detail}};
  }
  const document::Document& doc = *loaded.document;
  // These lambdas capture doc by reference. doc lives in the local loaded, so they are valid only
  // until WriteReport returns.
  if (services_.document_string)
    pages.load_string = [&](std::uint32_t id) { return services_.document_string(id, doc.locale_id); };
  if (services_.write_grid)
    pages.write_grid = [&](const document::Table& table, PageWriter& w) { return services_.write_grid(doc, table, w); };
  if (services_.write_charts)
    pages.write_charts = [&](const document::Table& table, PageWriter& w, const PictureFolder& pictures) {
      return services_.write_charts(doc, table, w, pictures);
    };
  return WriteReport(doc, settings_, pages, target);
}

}  // namespace tabulyx::html
