// The two Word-version strategies.
#include "word/word_version.h"

#include "platform/com/bstr.h"
#include "platform/script/script_error.h"
#include "word/clip_board.h"

namespace tabulyx::word {
namespace {

namespace wp = office::wordprocessing;

// The annotation's HTML on the clipboard; false when the export object
// refused it.
bool Copy(excel::ExportCallbacks* exporter, const std::u16string& text) {
  // Without an export object, the renderer's own clipboard copy is used and counted as a success.
  // Only a ScriptError from the export object reports a refusal; any other exception passes on to
  // the caller.
  if (!exporter) {
    CopyHtmlToClipboard(text);
    return true;
  }
  try {
    exporter->CopyHtmlToClipboard(text);
    return true;
  } catch (const script::ScriptError&) {
    return false;
  }
}

class Word2000 final : public WordVersion {
 public:
  explicit Word2000(excel::ExportCallbacks* exporter) : exporter_(exporter) {}

  office::Status GetNewTable(wp::Document& document, const wp::Span& range, int rows, int columns,
                             wp::Table** table) override {
    TABULYX_RETURN_IF_FAILED(document.AddTable(range, rows, columns, table));
    // Word 9's table behaviour, fitted to the content.
    (*table)->fit_to_content = true;
    return {};
  }

  void InsertAnnotation(wp::Selection& selection, const std::u16string& text) override {
    // A refused copy skips the paste, so the selection keeps its old content; the paste's own
    // status is discarded.
    if (Copy(exporter_, text)) (void)selection.PasteHtml();
  }

  void AddPaddingToTable(wp::Table& table) override {
    // 0.3 cm / 2.54 cm per inch × 72 points per inch ≈ 8.5 points, the same on both sides.
    constexpr double kPadding = 0.3 / 2.54 * 72;  // 0.3 cm in points
    table.left_padding = kPadding;
    table.right_padding = kPadding;
  }

 private:
  excel::ExportCallbacks* exporter_;
};

class Word97 final : public WordVersion {
 public:
  explicit Word97(excel::ExportCallbacks* exporter) : exporter_(exporter) {}

  office::Status GetNewTable(wp::Document& document, const wp::Span& range, int rows, int columns,
                             wp::Table** table) override {
    return document.AddTable(range, rows, columns, table);
  }

  void InsertAnnotation(wp::Selection& selection, const std::u16string& text) override {
    // Without an export object, Word 97 types the HTML text as it is, narrowed for the selection,
    // instead of pasting it.
    if (!exporter_) {
      (void)selection.TypeText(com::Narrow(text));
      return;
    }
    if (Copy(exporter_, text)) (void)selection.PasteHtml();
  }

  // Word 97 tables keep Word's own cell padding.
  void AddPaddingToTable(wp::Table&) override {}

 private:
  excel::ExportCallbacks* exporter_;
};

}  // namespace

// Only the prefix is checked: "8.0.6" gives 97, "9.0" gives 2000, and "80.0" or "10.0" give 2002.
int WordVersionCode(std::u16string_view version) {
  if (version.starts_with(u"8.0")) return kWord97;
  if (version.starts_with(u"9.0")) return kWord2000;
  return kWord2002;
}

std::unique_ptr<WordVersion> MakeWordVersion(int version_code, excel::ExportCallbacks* exporter) {
  // Every other code, kWord2002 and unknown codes included, gets the Word 2000 strategy.
  if (version_code == kWord97) return std::make_unique<Word97>(exporter);
  return std::make_unique<Word2000>(exporter);
}

}  // namespace tabulyx::word
