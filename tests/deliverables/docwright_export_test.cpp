// The Word export object: its settings checks, the checks before Word
// starts, the Word versions the registry names, the template it resolves
// or writes (staged with the document), denied VBA project access, a
// renderer that fails, and whole exports of the example reports read back,
// checked by the schemas and opened by LibreOffice.
#include "deliverables/docwright/docwright_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "deliverables/docwright/word_template.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/office/wordprocessing/docx_writer.h"
#include "platform/office/wordprocessing/selection.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/machine_registry.h"
#include "platform/registry/registry.h"
#include "platform/xml/dom.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/platform/office/wordprocessing/docx_fixture.h"
#include "tests/support/examples.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::deliverables {
namespace {

using testing::ExampleText;
using testing::LastErrorText;

namespace wp = office::wordprocessing;
using registry::KeyPath;
using registry::Root;

using SettingList = std::vector<std::pair<std::u16string, std::u16string>>;

// Builds the property XML that PutPropertiesXml takes, one property per pair, each with type 8.
// Only the value is passed through xml::EscapeText; the name goes in as it is. For example,
// {{u"Interactive", u"-1"}} gives
// "<properties><property><name>Interactive</name><type>8</type><value>-1</value></property></properties>",
// and an empty list gives "<properties></properties>".
std::u16string Settings(const SettingList& values) {
  std::u16string xml = u"<properties>";
  for (const auto& [name, value] : values)
    xml += u"<property><name>" + name + u"</name><type>8</type><value>" + xml::EscapeText(value) +
           u"</value></property>";
  return xml + u"</properties>";
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Saves the current value before overwriting it, so the destructor can restore it. The last
  // argument 1 makes setenv replace an existing value.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The string getenv returns is copied into previous_ before setenv runs, because setenv may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // Puts back the value seen at construction, or removes the variable if it had none then.
  ~ScopedEnv() {
    if (previous_) ::setenv(name_, previous_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the caller's name must outlive the object; every use here passes
  // a string literal.
  const char* name_;
  std::optional<std::string> previous_;
};

// A registry of the machine's built-ins plus what a test adds.
class WordRegistry {
 public:
  // The members are built in declaration order: the temporary directory, then the registry file
  // inside it, then the scope that makes that registry the active one. The scope is destroyed
  // first, so the registry stays alive for as long as it is active.
  WordRegistry() : registry_(dir_.WFile("registry.reg")), scope_(registry_) {}
  // Word's class registered as this version's ("Word.Application.9").
  void SetWordProgId(const std::u16string& prog_id) {
    // The ProgID subkey under Word's CLSID in the machine hive. Its default value, the one with
    // the empty name, names Word's version; TheRegisteredWordVersionDecides expects
    // "Word.Application.8" to be refused and "Word.Application.9" to be accepted.
    KeyPath key{Root::LocalMachine, {u"SOFTWARE", u"Classes", u"CLSID", u"{000209FF-0000-0000-C000-000000000046}",
                                     u"ProgID"}};
    // The key is created first so the value written next has a key to go into.
    registry_.CreateKeyAt(key, nullptr);
    registry_.SetValueAt(key, u"", registry::StringValue(prog_id));
  }
  // Writes AccessVBOM as 0 under Office 16.0's Word Security key in the current user's hive;
  // DeniedVbaAccessStopsTheExport expects the export to stop on this value.
  void DenyVbaAccess() {
    KeyPath key{Root::CurrentUser, {u"Software", u"Microsoft", u"Office", u"16.0", u"Word", u"Security"}};
    registry_.CreateKeyAt(key, nullptr);
    registry_.SetValueAt(key, u"AccessVBOM", registry::DwordValue(0));
  }

 private:
  testing::TempDir dir_;
  registry::MachineRegistry registry_;
  registry::ScopedActiveRegistry scope_;
};

class DocwrightExportTest : public ::testing::Test {
 protected:
  // XDG_DATA_HOME points at dir/data, so the user's template resolves to
  // dir/data/tabulyx/templates/WordTemplate.dotx (see UserTemplate). Members are built in
  // declaration order, so dir_ exists before data_ reads its path. The scripted boxes record every
  // message box the exporter raises and answer from a queue.
  DocwrightExportTest() : data_("XDG_DATA_HOME", dir_.File("data")) { exporter_.SetMessageBoxes(&boxes_); }

  // The destination, with OverwriteOutput set to -1, is put first; `more` follows in a second put,
  // so a test's own settings are applied last. EXPECT rather than ASSERT lets Export run even if a
  // put fails, and the caller receives Export's HRESULT.
  com::HRESULT ExportTo(const std::string& file, const SettingList& more = {},
                        const std::u16string& report = ExampleText("report_en_1033.xml")) {
    EXPECT_EQ(exporter_.PutPropertiesXml(Settings({{u"Destination", dir_.WFile(file)}, {u"OverwriteOutput", u"-1"}})),
              com::S_OK);
    // An empty list is skipped, so no empty properties document is ever put.
    if (!more.empty()) {
      EXPECT_EQ(exporter_.PutPropertiesXml(Settings(more)), com::S_OK);
    }
    com::Variant result;
    return exporter_.Export(report, &result);
  }
  // Where an export with no explicit template writes the built-in template when the document goes
  // to the temporary folder.
  std::string UserTemplate() const { return dir_.File("data/tabulyx/templates/WordTemplate.dotx"); }

  testing::ScopedUserLanguage chinese_{testing::kChinese};  // the messages are pinned in Chinese
  testing::TempDir dir_;
  ScopedEnv data_;
  WordRegistry registry_;
  ui::ScriptedMessageBoxes boxes_;
  CDocwrightExport exporter_;
};

// "chart AND table" is accepted although its case differs, while "Charts" fails with E_FAIL and
// the Chinese message. After the rejected put the test expects DisplayOption to read "Table Only".
TEST_F(DocwrightExportTest, DisplayOptionsAreCheckedWithoutRegardToCase) {
  EXPECT_EQ(exporter_.PutPropertiesXml(Settings({{u"DisplayOption", u"chart AND table"}})), com::S_OK);
  EXPECT_EQ(exporter_.PutPropertiesXml(Settings({{u"DisplayOption", u"Charts"}})), com::E_FAIL);
  EXPECT_EQ(LastErrorText(), "Charts 是无效的显示选项");
  std::u16string option;
  exporter_.properties().GetString(u"DisplayOption", &option);
  EXPECT_EQ(option, u"Table Only");
  // Without Interactive no box is shown; after Interactive is set to -1, the same bad value raises
  // exactly one box.
  EXPECT_TRUE(boxes_.shown().empty());
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings({{u"Interactive", u"-1"}})), com::S_OK);
  EXPECT_EQ(exporter_.PutPropertiesXml(Settings({{u"DisplayOption", u"Charts"}})), com::E_FAIL);
  ASSERT_EQ(boxes_.shown().size(), 1u) << "one box, not two";
}

// Two cases, a chart template that does not exist and a ".DOT" file. Each export must fail with
// only an exclamation box offering OK, never the question about replacing report.docx. The
// existing report.docx must keep its bytes, and no built-in template may be written.
TEST_F(DocwrightExportTest, TemplatesAreCheckedBeforeAnythingIsAskedOrWritten) {
  testing::WriteTextFile(dir_.File("report.docx"), "the user's document");
  struct Case {
    SettingList settings;
    const char* message;
  } cases[] = {
      {{{u"ChartTemplate", u"mine.crtx"}, {u"ChartTemplateLocation", dir_.wpath()}}, "mine.crtx 不存在或不可访问"},
      {{{u"TemplateFileName", dir_.WFile("Old.DOT")}}, "只能读取 .dotx 和 .docx 模板"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The template setting is put before the destination and Interactive, because the properties
    // persist across both puts.
    ASSERT_EQ(exporter_.PutPropertiesXml(Settings(c.settings)), com::S_OK);
    ASSERT_EQ(exporter_.PutPropertiesXml(Settings({{u"Destination", dir_.WFile("report.docx")}, {u"Interactive", u"-1"}})),
              com::S_OK);
    com::Variant result;
    EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
    EXPECT_NE(LastErrorText().find(c.message), std::string::npos) << LastErrorText();
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().back().type, ui::MB_ICONEXCLAMATION | ui::MB_OK) << "no question to replace the file";
    EXPECT_EQ(testing::ReadBytes(dir_.File("report.docx")), "the user's document");
    // Both template settings are cleared, so the next case sees only its own bad template.
    ASSERT_EQ(exporter_.PutPropertiesXml(Settings({{u"ChartTemplate", u""}, {u"TemplateFileName", u""}})), com::S_OK);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.File("WordTemplate.dotx")));
}

// The first export writes the built-in template beside report.docx, byte for byte what
// BuiltInWordTemplate produces. A second export must find the edited file, leave it untouched and
// build on it.
TEST_F(DocwrightExportTest, TheBuiltInTemplateIsWrittenBesideTheDocumentOnceAndKept) {
  ASSERT_EQ(ExportTo("report.docx"), com::S_OK) << LastErrorText();
  std::string bytes;
  ASSERT_TRUE(BuiltInWordTemplate(bytes).ok());
  EXPECT_EQ(testing::ReadBytes(dir_.File("WordTemplate.dotx")), bytes);
  // A template edited since is used as it is, and never overwritten.
  wp::Document edited;
  ASSERT_TRUE(edited.selection().TypeText("Our own cover").ok());
  std::string edited_bytes;
  ASSERT_TRUE(wp::DocxBytes(edited, edited_bytes).ok());
  // The template is replaced with the bytes of a document holding the single line "Our own cover";
  // finding that line in second.docx shows the edited template was the one used.
  testing::WriteTextFile(dir_.File("WordTemplate.dotx"), edited_bytes);
  ASSERT_EQ(ExportTo("second.docx"), com::S_OK) << LastErrorText();
  EXPECT_EQ(testing::ReadBytes(dir_.File("WordTemplate.dotx")), edited_bytes);
  const auto saved = wp::testing::SavedDocx::FromBytes(testing::ReadBytes(dir_.File("second.docx")));
  const std::vector<std::string> texts = saved.ParagraphTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Our own cover"), texts.end());
}

// A template is written with the export's files: an export that fails
// writes none.
TEST_F(DocwrightExportTest, AFailedExportLeavesNeitherDocumentNorTemplate) {
  testing::WriteTextFile(dir_.File("report.docx"), "the user's document");
  const std::u16string full = ExampleText("report_en_1033.xml");
  // Half of the report's characters cut its XML in the middle, so loading the tables fails. The
  // error must carry both the general unexpected-error message and the loader's own reason.
  EXPECT_TRUE(com::Failed(ExportTo("report.docx", {}, full.substr(0, full.size() / 2))));
  const std::string error = LastErrorText();  // read once: reading takes it
  EXPECT_NE(error.find("发生意外错误"), std::string::npos) << error;
  EXPECT_NE(error.find("Failed to load table XML"), std::string::npos) << error;
  EXPECT_EQ(testing::ReadBytes(dir_.File("report.docx")), "the user's document");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("WordTemplate.dotx")));
  // The XML is well formed but its root is <Report/>, which is refused because the root element is
  // not Document.
  EXPECT_TRUE(com::Failed(ExportTo("report.docx", {}, u"<Report/>")));
  EXPECT_NE(LastErrorText().find("the root element is not Document"), std::string::npos) << LastErrorText();
}

TEST_F(DocwrightExportTest, WithoutADestinationTheDocumentGoesToTheTemporaryFolder) {
  testing::TempDir temporary;
  const ScopedEnv tmp("TMPDIR", temporary.path());
  com::Variant result;
  ASSERT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::S_OK) << LastErrorText();
  std::u16string destination;
  exporter_.properties().GetString(u"Destination", &destination);
  EXPECT_EQ(destination, temporary.WFile("Tables.docx"));
  EXPECT_TRUE(std::filesystem::exists(temporary.File("Tables.docx")));
  // The template goes among the user's templates, not into the temporary folder.
  EXPECT_FALSE(std::filesystem::exists(temporary.File("WordTemplate.dotx")));
  // The built-in template is written under XDG_DATA_HOME instead.
  EXPECT_TRUE(std::filesystem::exists(UserTemplate()));
}

// A missing named template fails with E_FAIL and a fixed message, and no document is written.
TEST_F(DocwrightExportTest, ANamedTemplateMustExistAndIsUsed) {
  EXPECT_EQ(ExportTo("report.docx", {{u"TemplateFileName", dir_.WFile("missing.dotx")}}), com::E_FAIL);
  EXPECT_EQ(LastErrorText(), "找不到 Microsoft Office Word 模板文件。请检查路径并重试");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("report.docx")));

  wp::Document own;
  ASSERT_TRUE(own.selection().TypeText("House style").ok());
  ASSERT_TRUE(wp::SaveDocx(own, dir_.WFile("house.dotx"), true).ok());
  // A template of the caller's own naming is used: its line appears in report.docx, and no
  // built-in WordTemplate.dotx is written beside the document.
  ASSERT_EQ(ExportTo("report.docx", {{u"TemplateFileName", dir_.WFile("house.dotx")}}), com::S_OK) << LastErrorText();
  const auto saved = wp::testing::SavedDocx::FromBytes(testing::ReadBytes(dir_.File("report.docx")));
  const std::vector<std::string> texts = saved.ParagraphTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "House style"), texts.end()) << "the template's line kept whole";
  EXPECT_FALSE(std::filesystem::exists(dir_.File("WordTemplate.dotx")));

  // A file that is no Word package: Word's own reason, under the unexpected error.
  testing::WriteTextFile(dir_.File("broken.dotx"), "not a package");
  // A file that is not a package fails the export; the error must include the unexpected-error
  // message and the file's name.
  EXPECT_TRUE(com::Failed(ExportTo("report.docx", {{u"TemplateFileName", dir_.WFile("broken.dotx")}})));
  const std::string error = LastErrorText();
  EXPECT_NE(error.find("发生意外错误"), std::string::npos) << error;
  EXPECT_NE(error.find("broken.dotx"), std::string::npos) << error;
}

TEST_F(DocwrightExportTest, TheRegisteredWordVersionDecides) {
  // Word 97: refused, with the box for a user.
  registry_.SetWordProgId(u"Word.Application.8");
  // Interactive is set so the refusal also shows exactly one box, and no document is written.
  EXPECT_EQ(ExportTo("report.docx", {{u"Interactive", u"-1"}}), com::E_FAIL);
  EXPECT_NE(LastErrorText().find("请升级到 Microsoft Office 2000 或更高版本"), std::string::npos) << LastErrorText();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("report.docx")));
  // Word 2000 hidden: the user is asked whether to show it.
  registry_.SetWordProgId(u"Word.Application.9");
  // IDYES is queued as the answer to the question about the hidden application. The export then
  // succeeds with a second box of type question/yes-no, and HideApplication reads false
  // afterwards.
  boxes_.QueueAnswer(ui::IDYES);
  EXPECT_EQ(ExportTo("report.docx", {{u"Interactive", u"-1"}, {u"HideApplication", u"-1"}}), com::S_OK)
      << LastErrorText();
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown().back().type, ui::MB_ICONQUESTION | ui::MB_YESNO);
  bool hide = true;
  exporter_.properties().GetBool(u"HideApplication", &hide);
  EXPECT_FALSE(hide);
}

TEST_F(DocwrightExportTest, WithoutWordTheExportFailsWith2027) {
  // The destination is put while the fixture's registry is still active. The empty registry then
  // replaces it until `scope` goes out of scope, so no Word is registered during the export.
  ASSERT_EQ(exporter_.PutPropertiesXml(Settings({{u"Destination", dir_.WFile("report.docx")}})), com::S_OK);
  registry::Registry empty;
  registry::ScopedActiveRegistry scope(empty);
  com::Variant result;
  EXPECT_EQ(exporter_.Export(ExampleText("html_worked_example.xml"), &result), com::E_FAIL);
  EXPECT_EQ(LastErrorText(), "导出无法使用 Microsoft Office Word。请确保计算机上已安装 Microsoft Office Word");
}

TEST_F(DocwrightExportTest, DeniedVbaAccessStopsTheExport) {
  // With VBA project access denied, the export fails naming that setting, and neither the document
  // nor the template is written.
  registry_.DenyVbaAccess();
  EXPECT_EQ(ExportTo("report.docx"), com::E_FAIL);
  EXPECT_NE(LastErrorText().find("信任对 VBA 项目对象模型的访问"), std::string::npos) << LastErrorText();
  EXPECT_FALSE(std::filesystem::exists(dir_.File("report.docx")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("WordTemplate.dotx")));
}

// The example reports end to end: every part valid, embedded workbooks
// included, and the documents opened by LibreOffice (one start for all).
TEST_F(DocwrightExportTest, TheExampleReportsGiveValidDocuments) {
  // Each case exports one example report to its own file with its own settings, on top of the
  // destination and overwrite settings that ExportTo always puts.
  struct Case {
    const char* report;
    const char* file;
    SettingList settings;
  } cases[] = {
      {"report_en_1033.xml", "en.docx", {{u"DisplayOption", u"Table and Chart"}}},
      {"report_de_1031.xml", "de.docx", {{u"DisplayOption", u"Chart and Table"}, {u"ChartCategoryElements", u"Per Table"}}},
      {"html_worked_example.xml", "html.docx", {}},
      {"text_worked_example.xml", "text.docx", {{u"DisplayOption", u"Chart Only"}, {u"ChartType", u"Pie"}}},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    ASSERT_EQ(ExportTo(c.file, c.settings, ExampleText(c.report)), com::S_OK) << LastErrorText();
    // OoxmlProblems returns an empty string when the package passes the schema checks.
    EXPECT_EQ(testing::OoxmlProblems(dir_.File(c.file)), "");
    files.push_back(dir_.File(c.file));
  }
  // The German report, exported with charts, must contain at least one c:chart element and no body
  // paragraph whose text is "[ Chart Error ]".
  const auto saved = wp::testing::SavedDocx::FromBytes(testing::ReadBytes(dir_.File("de.docx")));
  EXPECT_GT(saved.Count("//c:chart"), 0u);
  EXPECT_EQ(saved.Count("//w:body/w:p[.//w:t='[ Chart Error ]']"), 0u);
  // All four documents go to LibreOffice in a single call, converted into dir/pdf; an empty string
  // means none had a problem.
  EXPECT_EQ(testing::LibreOfficeProblems(files, dir_.File("pdf"), dir_.path()), "");
}

}  // namespace
}  // namespace tabulyx::deliverables
