// The text of the whole report file: the prologue and every table.
#include "text/report_text.h"

#include "platform/com/bstr.h"
#include "platform/ui/progress.h"
#include "tables_xml/table_count.h"
#include "platform/xml/subtree_stream.h"
#include "text/quote.h"
#include "tables_xml/render_error.h"
#include "text/table_layout.h"
#include "text/table_writer.h"

namespace tabulyx::text {

using tables_xml::DecimalText;
using tables_xml::RaiseRenderError;
namespace {

// A 2 GiB file: far past any real report, and short of exhausting memory
// when empty cells of many large tables pile up.
constexpr std::size_t kMaxReportCharacters = std::size_t{1} << 30;

}  // namespace

namespace {

// The four lines before the tables: a line break (keeps the first text off
// the byte-order mark's line), the quoted data set and document
// descriptions, and an empty line.
std::u16string Prologue(const std::u16string& data_set_description, const std::u16string& document_description) {
  std::u16string out;
  out += kLineBreak;
  AppendQuoted(out, data_set_description);
  out += kLineBreak;
  AppendQuoted(out, document_description);
  out += kLineBreak;
  out += kLineBreak;
  return out;
}

}  // namespace

std::u16string BuildReportText(std::u16string_view tables_xml, const TextSettings& settings) {
  // The report is read table by table, so a large one never stands in
  // memory as one tree; each table is laid out and dropped.
  enum Path : size_t { kDocument, kDataSet, kTable };
  const std::vector<xml::SubtreePath> paths = {
      {"Document", true}, {"Document/DataSet", true}, {"Document/Tables/Table", false}};
  std::u16string document_description;
  std::u16string data_set_description;
  bool seen_data_set = false;
  bool data_set_after_tables = false;
  size_t tables = 0;
  std::u16string out;
  // Counted only for someone watching: it costs a pass over the text.
  const size_t total_tables = ui::ProgressShown() ? tables_xml::CountTables(tables_xml) : 0;
  const xml::ParseResult parsed = xml::ReadSubtrees(tables_xml, paths, [&](size_t path, const xml::Document& doc) {
    xml::Node element = doc.DocumentElement();
    if (path == kDocument) {
      document_description = element.AttributeOr("Description");
      return;
    }
    if (path == kDataSet) {
      if (!seen_data_set) data_set_description = element.AttributeOr("Description");
      data_set_after_tables = data_set_after_tables || (!seen_data_set && tables > 0);
      seen_data_set = true;
      return;
    }
    // The prologue goes first; a data set that only follows the tables is
    // put in front at the end.
    if (tables == 0) out = Prologue(data_set_description, document_description);
    WriteTable(LayOutTable(element, settings), settings, out);
    ui::ReportProgress(u"Writing table", ++tables, total_tables);
    if (out.size() > kMaxReportCharacters) {
      RaiseRenderError(u"CDocument::SetupDocument", u"The report is too large to write: more than " +
                                                        DecimalText(kMaxReportCharacters) + u" characters");
    }
  });
  if (!parsed) {
    // An unreadable report must not pass for an empty one.
    RaiseRenderError(u"CDocument::SetupDocument",
                     u"The Tables XML could not be read: " + com::Widen(parsed.Describe()));
  }
  if (tables == 0) return Prologue(data_set_description, document_description);
  if (data_set_after_tables) {
    const size_t old_length = Prologue(u"", document_description).size();
    out.replace(0, old_length, Prologue(data_set_description, document_description));
  }
  return out;
}

}  // namespace tabulyx::text
