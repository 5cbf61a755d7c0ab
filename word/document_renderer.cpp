// Assembling the document.
#include "word/document_renderer.h"

#include <functional>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/com/variant.h"
#include "platform/office/wordprocessing/selection.h"
#include "platform/office/wordprocessing/table_of_contents.h"
#include "platform/script/script_error.h"
#include "platform/ui/progress.h"
#include "platform/xml/subtree_stream.h"
#include "tables_xml/render_error.h"
#include "tables_xml/table_count.h"
#include "word/bookmark_places.h"

namespace tabulyx::word {
namespace {

namespace wp = office::wordprocessing;

constexpr char16_t kSource[] = u"CDocument.RenderTables";

// The folder or URL prefix of element pictures, ending in a separator
// ("/", "\" or the "=" of a query); this system's separator is added.
std::u16string ImageFolder(std::u16string location) {
  if (!location.empty() && !location.ends_with(u'/') && !location.ends_with(u'\\') && !location.ends_with(u'='))
    location += u'/';
  return location;
}

}  // namespace

// With a null `exporter`, the member `local_` serves the callbacks instead. `version_` owns the
// version object built from the application's version code; the context only points at it.
DocumentRenderer::DocumentRenderer(office::word::Application& application, excel::ExportCallbacks* exporter,
                                   excel::DocumentWordLookup words)
    : application_(application), words_(std::move(words)) {
  context_.application = &application;
  context_.exporter = exporter ? exporter : &local_;
  context_.chart_can_be_created = true;
  context_.word_version = WordVersionCode(application.Version());
  version_ = MakeWordVersion(context_.word_version, exporter);
  context_.version = version_.get();
  context_.styles = &styles_;
  // A report without a LocaleId is written in the user's language.
  context_.words = LoadWordWords(words_, 0);
}

// SurveyTitle is placed first because ContentsPage is put after it. Export is placed last, at the
// end of the document. A bookmark that already exists is left where it is.
void DocumentRenderer::EnsureBookmarks() {
  wp::Document& doc = *context_.document;
  if (!doc.BookmarkExists(kSurveyTitle)) {
    if (wp::Paragraph* first = doc.body().FirstParagraph())
      (void)doc.AddBookmark(kSurveyTitle, wp::Span::At({first, 0}));
  }
  if (context_.properties->create_table_of_contents && !doc.BookmarkExists(kContentsPage))
    AddBookmarkAfter(doc, kContentsPage, kSurveyTitle);
  if (!doc.BookmarkExists(kExport)) AddBookmarkAtEnd(doc, kExport);
}

void DocumentRenderer::WriteTitle(const std::u16string& name, const std::u16string& description) {
  wp::Document& doc = *context_.document;
  wp::Selection& sel = doc.selection();
  SelectBookmark(doc, kSurveyTitle);
  if (!name.empty()) {
    (void)sel.SetStyle(styles_.GetStyle("Survey Name"));
    (void)sel.TypeText(com::Narrow(name));
    (void)sel.TypeParagraph();
    (void)sel.TypeParagraph();
  }
  if (!description.empty()) {
    (void)sel.SetStyle(styles_.GetStyle("Survey Description"));
    (void)sel.TypeText(com::Narrow(description));
    (void)sel.TypeParagraph();
    (void)sel.TypeParagraph();
  }
}

// Builds a 2×2 table at Export, merges the left column and asks whether row 2 still has a second
// cell. The table is deleted afterwards. The answer becomes odd_table_behaviour, which shifts
// every merge and cell place in the heading traversal.
bool DocumentRenderer::MergedCellProbe() {
  wp::Document& doc = *context_.document;
  wp::Selection& sel = doc.selection();
  SelectBookmark(doc, kExport);
  wp::Table* probe = nullptr;
  bool odd = false;
  if (doc.AddTable(sel.range(), 2, 2, &probe).ok()) {
    if (wp::Cell* top = probe->CellAt(1, 1); top && probe->CellAt(2, 1)) (void)probe->Merge(*top, *probe->CellAt(2, 1));
    // Word refuses the cell when the merged one no longer counts in row 2.
    odd = probe->CellAt(2, 2) == nullptr;
    sel.Select(wp::Span::At(doc.DeleteTable(probe)));
  }
  (void)doc.AddBookmark(kExport, sel.range());
  return odd;
}

// Export is removed before the break is typed and added again after it, so the break lies before
// the insertion point.
void DocumentRenderer::InsertPageBreak() {
  wp::Document& doc = *context_.document;
  SelectBookmark(doc, kExport);
  (void)doc.DeleteBookmark(kExport);
  (void)doc.selection().InsertBreak(wp::BreakType::Page);
  (void)doc.AddBookmark(kExport, doc.selection().range());
}

void DocumentRenderer::RenderTable(xml::Node table, bool first) {
  const WordProperties& properties = *context_.properties;
  application_.screen_updating = false;
  // The first table gets no break, so a document never starts with an empty page.
  if (!first && properties.printing_page_break) InsertPageBreak();
  const std::u16string& option = properties.display_option;
  // Options compare without regard to case. "table and chart" writes the table and then the
  // charts; "Chart Only" writes charts alone; an option matching none of the four writes nothing.
  const bool table_first = com::EqualsIgnoreCase(option, kTableOnly) || com::EqualsIgnoreCase(option, kTableAndChart);
  const bool chart_first = com::EqualsIgnoreCase(option, kChartOnly) || com::EqualsIgnoreCase(option, kChartAndTable);
  const bool both = com::EqualsIgnoreCase(option, kTableAndChart) || com::EqualsIgnoreCase(option, kChartAndTable);
  // Every step of a table is tried; what fails leaves that table incomplete.
  const auto attempt = [](const std::function<void()>& step) {
    try {
      step();
    } catch (const script::ScriptError&) {
    }
  };
  WordTable tables(context_);
  WordCharts charts(context_);
  const auto write_table = [&] { attempt([&] { tables.CreateNewTable(table); }); };
  const auto write_charts = [&] {
    // The flag is checked on each call, so once charts are switched off in the context, no later
    // table tries them.
    if (context_.chart_can_be_created) attempt([&] { charts.CreateNewChart(table); });
  };
  if (table_first) {
    write_table();
    if (both) write_charts();
  } else if (chart_first) {
    write_charts();
    if (both) write_table();
  }
  application_.screen_updating = true;
}

void DocumentRenderer::WriteTableOfContents() {
  wp::Document& doc = *context_.document;
  if (!SelectBookmark(doc, kContentsPage)) return;
  (void)doc.selection().SetStyle(styles_.GetStyle("Normal"));
  (void)wp::AddTableOfContents(doc, doc.selection().range());
}

void DocumentRenderer::RenderTables(std::u16string_view tables_xml, const WordProperties& properties) {
  office::word::Document* active = application_.ActiveDocument();
  if (!active) tables_xml::RaiseMacroError(kSource, u"Invalid object");
  context_.document = &active->content();
  context_.properties = &properties;
  // The default style is "Normal", names are cut at spaces, and at most five names are tried per
  // lookup.
  styles_.Initialize(*context_.document, "Normal", ' ', 5);
  application_.display_alerts = false;
  EnsureBookmarks();
  // Exactly "Chart Only": no table, so no probe and no contents.
  const bool charts_only = properties.display_option == kChartOnly;
  if (!charts_only) context_.odd_table_behaviour = MergedCellProbe();

  std::u16string survey_name, survey_description;
  bool document = false;
  int index = 0;
  // Counted only for someone watching: it costs a pass over the text.
  const size_t total = ui::ProgressShown() ? tables_xml::CountTables(tables_xml) : 0;
  // The callback's `path` is the index into this list: 0 is the Document root, 1 is its DataSet,
  // and 2 is each table.
  const std::vector<xml::SubtreePath> paths = {
      {"Document", true}, {"Document/DataSet", true}, {"Document/Tables/Table", false}};
  const xml::ParseResult parsed = xml::ReadSubtrees(tables_xml, paths, [&](size_t path, const xml::Document& doc) {
    const xml::Node node = doc.DocumentElement();
    if (path == 0) {
      document = true;
      survey_description = node.AttributeOr("Description");
      context_.image_location = ImageFolder(node.AttributeOr("ImageLocation"));
      if (const auto locale = node.Attribute("LocaleId")) {
        com::Variant lcid;
        // Numbers are read in the report's locale; one that is no number
        // leaves the export's.
        if (com::Succeeded(com::ChangeType(lcid, com::Variant::Str(*locale), com::VT_I4, com::LOCALE_EN_US, 0))) {
          try {
            // If the export object refuses the LCID, the words are still loaded in the report's
            // language.
            context_.exporter->SetExportLcid(lcid.i4());
          } catch (const script::ScriptError&) {
          }
          // The words are the report's language's too.
          context_.words = LoadWordWords(words_, lcid.i4());
        }
      }
      return;
    }
    if (path == 1) {
      survey_name = node.AttributeOr("Description");
      return;
    }
    // Tables are counted from 1, so `index == 1` marks the first table for RenderTable.
    ++index;
    ui::ReportProgress(u"Writing table", index, total);
    RenderTable(node, index == 1);
  }, xml::SubtreeReading::ParseAhead);  // writing a table costs more than parsing it
  if (!parsed) tables_xml::RaiseMacroError(kSource, u"Failed to load table XML: " + com::Widen(parsed.Describe()));
  // Any other root is not a report: nothing of it was rendered.
  if (!document) tables_xml::RaiseMacroError(kSource, u"Failed to load table XML: the root element is not Document");

  // The title goes to its own place, wherever the report names the survey.
  WriteTitle(PlainTextWithBreaks(context_, survey_name), PlainTextWithBreaks(context_, survey_description));
  // Written only after every table is in, so the contents cover all of them.
  if (properties.create_table_of_contents && !charts_only) WriteTableOfContents();
  // The run ends with the selection at the title's place, where the document begins.
  SelectBookmark(*context_.document, kSurveyTitle);
}

}  // namespace tabulyx::word
