// The main document part (w:document) of a Document, written in one pass
// into a sink: the body's paragraphs and tables with their bookmarks, the
// blocks and mark-up a template brought as they were, pictures and charts
// as inline drawings, the table of contents with its entries, and the
// section. The same document always gives the same bytes.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/office/wordprocessing/document.h"
#include "platform/office/wordprocessing/table_of_contents.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::wordprocessing {

struct DocumentPartContext {
  // The styles as saved (with the table of contents styles the entries
  // need); their ids name the paragraphs' styles.
  const StyleSheet* styles = nullptr;
  // The relationship id of each picture and chart.
  std::unordered_map<const InlineObject*, std::string> relationship_ids;
  // The entries of the document's tables of contents.
  std::vector<ContentsEntry> contents;
};

com::HRESULT WriteDocumentPart(const Document& document, const DocumentPartContext& context, xml::XmlSink& sink);

}  // namespace tabulyx::office::wordprocessing
