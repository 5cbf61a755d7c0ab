// Writing one table's grid: header rows from the top axis, label columns from the side axis, value cells.
#pragma once
#include "document/document.h"
#include "html/grid_layout.h"
#include "html/html_error.h"
#include "html/page_writer.h"

namespace tabulyx::html {

// Writes `table` as one HTML table through `writer`, under the writer's
// settings, using `layout` (made by LayoutGrid for this table with the same
// settings) and the document's image folder for pictures. Fails with
// E_UNEXPECTED and no message when the side axis lists headings after the
// table's value rows have run out (the table element is then left open);
// a writer failure gives message 103.
HtmlStatus WriteGrid(const document::Document& document, const document::Table& table, const GridLayout& layout,
                     PageWriter& writer);

// Lays out `table` under the writer's settings and writes its grid; fails
// as WriteGrid.
HtmlStatus WriteTableGrid(const document::Document& document, const document::Table& table, PageWriter& writer);

}  // namespace tabulyx::html
