// Reads a large document one chosen subtree at a time: every element at one
// of the given paths is built as a small document of its own, handed to the
// caller, and freed before the next one is read. A report of thousands of
// tables so never stands in memory as one tree, while each table can still
// be navigated with XPath.
//
// Parsing has the SAX reader's safety (no DTD, no external entities, bounded
// entity expansion, bounded depth). Whitespace-only text between elements
// is dropped, as the MSXML DOM drops it by default.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/dom.h"

namespace tabulyx::xml {

// An element path from the root, e.g. "Document/Tables/Table" (element
// names, case-sensitive). A shallow path delivers the element with its
// attributes only, as soon as its start tag is read; its content is not
// built, but paths below it still match.
struct SubtreePath {
  std::string path;
  bool shallow = false;
};

// Called for each matching element in document order with the index of the
// path it matched and a document whose root element is a copy of it. The
// document lives only during the call. Exceptions thrown here stop the
// parse and reach the caller of Read unchanged.
using SubtreeVisitor = std::function<void(size_t path_index, const Document& subtree)>;

// Where the parse runs. In turn: on the caller's thread, between visits.
// Ahead: on a thread of its own, building the next subtrees while the
// caller visits, and freeing them there once visited; worth it when a visit
// costs as much as the parse (a renderer filling a workbook). Ahead needs
// cores to spare and an allocator that takes trees handed between threads
// in its stride (parallel::AllocatorScalesAcrossThreads): with glibc's, the
// hand-overs cost more than the overlap saves, so the parse stays in turn.
// For quick visits in turn is best anyway. Visits are on the caller's
// thread and in order either way.
enum class SubtreeReading { InTurn, ParseAhead };

// Reads `text` (UTF-16, not copied) and visits the elements at `paths`.
// Returns the parse outcome; a document that is not well-formed may have
// been visited in part. Elements inside a deep match are not matched again.
ParseResult ReadSubtrees(std::u16string_view text, const std::vector<SubtreePath>& paths,
                         const SubtreeVisitor& visit, SubtreeReading reading = SubtreeReading::InTurn);

}  // namespace tabulyx::xml
