// What differs between the Word builds the renderer runs in (CWord97 for
// Word 8.0, CWord2000 for Word 9.0 and later): how a table is made, how an
// annotation's mark-up reaches the document, and the cell padding.
#pragma once
#include <memory>
#include <string>

#include "excel/export_callbacks.h"
#include "platform/office/office_status.h"
#include "platform/office/wordprocessing/document.h"
#include "platform/office/wordprocessing/selection.h"

namespace tabulyx::word {

// Word version codes of the running Word.
inline constexpr int kWord97 = 97;
inline constexpr int kWord2000 = 2000;
inline constexpr int kWord2002 = 2002;

// The code of a version string: "8.0..." 97, "9.0..." 2000, anything else
// ("10.0", "16.0") 2002.
int WordVersionCode(std::u16string_view version);

class WordVersion {
 public:
  virtual ~WordVersion() = default;
  // A table of `rows` by `columns` cells at `range`.
  virtual office::Status GetNewTable(office::wordprocessing::Document& document,
                                     const office::wordprocessing::Span& range, int rows, int columns,
                                     office::wordprocessing::Table** table) = 0;
  // The annotation (an HTML fragment) at the selection. Never fails: a
  // paste that does not work leaves the selection as it was.
  virtual void InsertAnnotation(office::wordprocessing::Selection& selection, const std::u16string& text) = 0;
  virtual void AddPaddingToTable(office::wordprocessing::Table& table) = 0;
};

// CWord2000: tables fitted to their content, annotations pasted as HTML
// (through the export object's clipboard copy, or the renderer's own
// without one), cells padded 0.3 cm left and right.
// CWord97: tables as Word makes them, annotations pasted through the export
// object or typed as they are without one, no padding.
// `exporter` may be null (the macro run without an export object).
std::unique_ptr<WordVersion> MakeWordVersion(int version_code, excel::ExportCallbacks* exporter);

}  // namespace tabulyx::word
