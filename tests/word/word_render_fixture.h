// The Word renderer run on the engine's Word over a report, as the entry
// macro runs it: the built-in template (packed from the Docwright
// resources in the source tree), the Word export's default settings with a
// test's changes, an export object whose clipboard copies reach the
// process clipboard, and the engine's switches a test sets.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "excel/export_callbacks.h"
#include "platform/office/word/application.h"
#include "platform/script/script_error.h"
#include "platform/xml/dom.h"
#include "tests/platform/office/wordprocessing/docx_fixture.h"

namespace tabulyx::testing {

using Settings = std::vector<std::pair<std::string, std::string>>;

// The built-in template's package bytes.
std::string BuiltInTemplateBytes();

// The Word export's default settings document with `changes`.
std::u16string WordSettings(const Settings& changes = {});

class ClipboardExportCallbacks final : public excel::ExportCallbacks {
 public:
  void SetExportLcid(std::int32_t lcid) override { lcid_ = lcid; }
  com::Variant ConvertLocaleStringToDouble(const std::u16string& text) override;
  void CopyHtmlToClipboard(const std::u16string& html) override;
  std::u16string GetTextFromHtml(const std::u16string& html) override;

  std::int32_t lcid() const { return lcid_; }
  const std::vector<std::u16string>& copied() const { return copied_; }

 private:
  std::int32_t lcid_ = 2048;
  std::vector<std::u16string> copied_;
  xml::Document text_document_;
};

struct WordRenderOptions {
  Settings settings;
  std::u16string version = u"16.0";
  office::wordprocessing::MergedCellNumbering numbering = office::wordprocessing::MergedCellNumbering::Counted;
  bool charts_available = true;
  bool export_object = true;
  std::string template_bytes;  // empty: the built-in template
};

struct WordRender {
  office::word::Application app;
  office::word::Document* document = nullptr;
  ClipboardExportCallbacks exporter;
  std::optional<script::ScriptError> error;  // what the renderer raised

  office::wordprocessing::Document& doc() { return document->content(); }
  // The document saved and read back.
  office::wordprocessing::testing::SavedDocx Saved() const {
    return office::wordprocessing::testing::SavedDocx(document->content());
  }
};

std::unique_ptr<WordRender> RenderWord(const std::string& tables_xml, const WordRenderOptions& options = {});

// A report file of the shared examples, as text.
std::string ExampleReport(const char* name);

}  // namespace tabulyx::testing
