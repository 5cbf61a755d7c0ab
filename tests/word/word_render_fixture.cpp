/*
 * Runs the Word export the way a test needs it. RenderWord copies the option switches onto the
 * application and opens the template package, the built-in one by default. It then calls
 * WordExport with the report, a settings document from WordSettings and, unless export_object is
 * false, the clipboard callbacks. A ScriptError raised by the export is kept in the result instead
 * of ending the test. The callbacks record each HTML copy and convert numbers with the last lcid
 * the export set.
 */
#include "tests/word/word_render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/office/html_clipboard_copy.h"
#include "framework/office/html_plain_text.h"
#include "framework/office/locale_number.h"
#include "platform/com/bstr.h"
#include "platform/office/package/package_writer.h"
#include "platform/office/package/unpacked_package.h"
#include "tests/support/document_words.h"
#include "tests/support/temp_dir.h"
#include "word/word_export.h"

namespace tabulyx::testing {

com::Variant ClipboardExportCallbacks::ConvertLocaleStringToDouble(const std::u16string& text) {
  // This uses the lcid stored by SetExportLcid, which stays 2048 until the export sets one.
  return framework::ConvertLocaleStringToDouble(text, static_cast<com::LCID>(lcid_));
}

void ClipboardExportCallbacks::CopyHtmlToClipboard(const std::u16string& html) {
  // The HTML is recorded before the copy, so copied() lists it whatever the clipboard does; the
  // copy's result is ignored.
  copied_.push_back(html);
  (void)framework::CopyHtmlToClipboard(html);
}

std::u16string ClipboardExportCallbacks::GetTextFromHtml(const std::u16string& html) {
  return framework::TextFromHtml(html, text_document_);
}

std::string BuiltInTemplateBytes() {
  // The static lambda runs once per process on the first call, so the template is packed and
  // checked only once and every later render reuses the same bytes.
  static const std::string bytes = [] {
    const std::filesystem::path root =
        std::filesystem::path(TABULYX_SOURCE_DIR) / "deliverables/docwright/resources/word_template";
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      // generic_string gives forward slashes, the separator used for package part names.
      files.emplace_back(std::filesystem::relative(entry.path(), root).generic_string(), ReadBytes(entry.path().string()));
    }
    // Sorting by relative path makes the entry order independent of directory iteration, so the
    // package bytes are the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<office::package::PackageFileEntry> entries;
    for (const auto& [path, data] : files) entries.push_back({path, data});
    xml::StringSink sink;
    office::package::PackageWriter package(sink);
    EXPECT_TRUE(office::package::AddUnpackedFiles(entries, package).ok());
    EXPECT_TRUE(package.Finish().ok());
    return sink.Take();
  }();
  return bytes;
}

std::u16string WordSettings(const Settings& changes) {
  xml::Document doc;
  EXPECT_TRUE(doc.LoadUtf8(ReadBytes(std::string(TABULYX_SOURCE_DIR) + "/deliverables/docwright/resources/properties.xml")));
  std::string xml = "<properties>";
  std::vector<std::string> seen;
  for (xml::Node property : doc.SelectNodes("/properties/property")) {
    const std::string name = com::Narrow(property.SelectSingleNode("name").Text());
    std::string value = com::Narrow(property.SelectSingleNode("value").Text());
    // If a name appears twice in `changes`, the later value wins. Names that are not among the
    // defaults are appended after them, in the order given.
    for (const auto& [changed, v] : changes)
      if (changed == name) value = v;
    seen.push_back(name);
    xml += "<property><name>" + name + "</name><value>" + com::Narrow(xml::EscapeText(com::Widen(value))) +
           "</value></property>";
  }
  for (const auto& [name, value] : changes) {
    if (std::find(seen.begin(), seen.end(), name) == seen.end())
      xml += "<property><name>" + name + "</name><value>" + value + "</value></property>";
  }
  return com::Widen(xml + "</properties>");
}

std::unique_ptr<WordRender> RenderWord(const std::string& tables_xml, const WordRenderOptions& options) {
  auto render = std::make_unique<WordRender>();
  render->app.version = options.version;
  render->app.merged_cell_numbering = options.numbering;
  render->app.charts_available = options.charts_available;
  const std::string bytes = options.template_bytes.empty() ? BuiltInTemplateBytes() : options.template_bytes;
  const office::Status added = render->app.AddDocumentFromPackage(bytes, &render->document);
  EXPECT_TRUE(added.ok()) << added.message();
  // When the template fails to open, the export is not run and `document` stays unset.
  if (!added.ok()) return render;
  try {
    // With export_object false a null pointer is passed, so the export runs without callbacks and
    // copied() stays empty.
    word::WordExport(render->app, com::Widen(tables_xml), WordSettings(options.settings),
                     options.export_object ? &render->exporter : nullptr, SourceDocumentWords("docwright"));
  } catch (const script::ScriptError& error) {
    render->error = error;
  }
  return render;
}

std::string ExampleReport(const char* name) { return ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name); }

}  // namespace tabulyx::testing
