// The document assembly of the Word renderer (CDocument): the bookmarks it
// writes at, the title, each table's tables and charts in the order the
// settings ask for with page breaks between them, and the table of
// contents once every table is in.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "excel/export_callbacks.h"
#include "platform/office/word/application.h"
#include "platform/xml/dom.h"
#include "word/local_callbacks.h"
#include "word/render_context.h"
#include "word/style_lookup.h"
#include "word/word_charts.h"
#include "word/word_properties.h"
#include "word/word_table.h"
#include "word/word_version.h"

namespace tabulyx::word {

// What DisplayOption asks for, in the order it asks for it.
inline constexpr char16_t kChartOnly[] = u"Chart Only";
inline constexpr char16_t kChartAndTable[] = u"Chart and Table";
inline constexpr char16_t kTableAndChart[] = u"Table and Chart";
inline constexpr char16_t kTableOnly[] = u"Table Only";

class DocumentRenderer {
 public:
  // The renderer of the application's active document; `exporter` (null
  // without an export object) serves the clipboard, plain texts and
  // numbers; `words` gives the fixed words (word_words.h) in a report's
  // language.
  DocumentRenderer(office::word::Application& application, excel::ExportCallbacks* exporter,
                   excel::DocumentWordLookup words);

  // Renders the report into the active document. Raises the render error
  // (script::ScriptError) for a report that is not XML or whose root is not
  // Document; any other failing step is passed over.
  void RenderTables(std::u16string_view tables_xml, const WordProperties& properties);

  const RenderContext& context() const { return context_; }

 private:
  void EnsureBookmarks();
  void WriteTitle(const std::u16string& name, const std::u16string& description);
  bool MergedCellProbe();
  void InsertPageBreak();
  void RenderTable(xml::Node table, bool first);
  void WriteTableOfContents();

  office::word::Application& application_;
  excel::DocumentWordLookup words_;
  LocalCallbacks local_;
  RenderContext context_;
  StyleLookup styles_;
  std::unique_ptr<WordVersion> version_;
};

}  // namespace tabulyx::word
