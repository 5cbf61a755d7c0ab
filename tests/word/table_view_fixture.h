// A saved document's tables as a test reads them: each cell's text, its
// span across and down, its paragraphs' style names and its text
// direction.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/platform/office/wordprocessing/docx_fixture.h"

namespace tabulyx::testing {

struct CellView {
  std::string text;                 // the paragraphs' texts joined by "|"
  int span = 1;                     // grid columns
  std::string merge;                // "", "restart" or "continue" (vertical)
  std::vector<std::string> styles;  // each paragraph's style name ("" for none)
  std::string direction;            // "btLr" for text turned upward
  std::string indent;               // the first paragraph's w:leftChars ("" without an indent)
  bool italic = false;              // a run of the cell is set italic
};

using RowView = std::vector<CellView>;
using TableView = std::vector<RowView>;

// The body's tables in order (annotation side lines included).
std::vector<TableView> Tables(const office::wordprocessing::testing::SavedDocx& saved);

// The texts of the cells of a row, for short expectations.
std::vector<std::string> Texts(const RowView& row);

// The style names of the styles part by id.
std::map<std::string, std::string> StyleNames(const office::wordprocessing::testing::SavedDocx& saved);

// Names of the bookmarks in the main part, in order.
std::vector<std::string> BookmarkNames(const office::wordprocessing::testing::SavedDocx& saved);

}  // namespace tabulyx::testing
