// The text of the whole report file: the prologue and every table.
#include "text/report_text.h"

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "text/quote.h"
#include "text/render_error.h"
#include "text/table_layout.h"
#include "text/table_writer.h"

namespace tabulyx::text {
namespace {

// A 2 GiB file: far past any real report, and short of exhausting memory
// when empty cells of many large tables pile up.
constexpr std::size_t kMaxReportCharacters = std::size_t{1} << 30;

}  // namespace

std::u16string BuildReportText(std::u16string_view tables_xml, const TextSettings& settings) {
  xml::Document doc;
  const xml::ParseResult parsed = doc.Load(tables_xml);
  if (!parsed) {
    // An unreadable report must not pass for an empty one.
    RaiseRenderError(u"CDocument::SetupDocument",
                     u"The Tables XML could not be read: " + com::Widen(parsed.Describe()));
  }
  std::u16string out;
  out += kLineBreak;  // keeps the first text off the byte-order mark's line
  AppendQuoted(out, doc.SelectSingleNode("/Document/DataSet").AttributeOr("Description"));
  out += kLineBreak;
  AppendQuoted(out, doc.SelectSingleNode("/Document").AttributeOr("Description"));
  out += kLineBreak;
  out += kLineBreak;
  for (xml::Node table : doc.SelectNodes("/Document/Tables/Table")) {
    WriteTable(LayOutTable(table, settings), settings, out);
    if (out.size() > kMaxReportCharacters) {
      RaiseRenderError(u"CDocument::SetupDocument", u"The report is too large to write: more than " +
                                                        DecimalText(kMaxReportCharacters) + u" characters");
    }
  }
  return out;
}

}  // namespace tabulyx::text
