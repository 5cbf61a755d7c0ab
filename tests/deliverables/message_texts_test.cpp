// Every message a deliverable's code can show or report has a text in that
// deliverable's own string table, in every language. The ids are gathered
// from the code: the message constants of its folders and of the framework
// (named kMsg...,
// kMessage... or kStr...), its description and, for the Office deliverables,
// its messages of denied VBA access; so a message added without a text
// fails here instead of reaching a user as "Unable to format message".
// And every table of every deliverable says the same in each language: the
// same ids, the same inserts, the same access keys and line breaks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "deliverables/common/document_words.h"
#include "deliverables/sheetwright/sheetwright_export.h"
#include "framework/messages/dm_format.h"
#include "platform/resources/string_table.h"
#include "excel/document_words.h"
#include "word/word_words.h"
#include "framework/office/vba_access_denied.h"
#include "platform/com/bstr.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_shape.h"

namespace tabulyx::testing {
namespace {

using ::testing::Contains;

// Where each deliverable's code lives besides framework/, and its messages
// of denied VBA access.
struct DeliverableCode {
  std::vector<std::string> folders;
  const framework::VbaAccessMessages* vba_access = nullptr;
};

const std::map<std::string, DeliverableCode>& Code() {
  static const std::map<std::string, DeliverableCode> code = {
      {"Flatwright", {{"deliverables/flatwright", "text", "tables_xml"}}},
      {"Webwright", {{"deliverables/webwright", "html", "document"}}},
      {"Docwright",
       {{"deliverables/docwright", "deliverables/common", "word", "excel", "tables_xml"},
        &framework::kWordVbaAccessMessages}},
      {"Sheetwright",
       {{"deliverables/sheetwright", "deliverables/common", "excel", "tables_xml"}, &framework::kExcelVbaAccessMessages}},
      {"Slidewright",
       {{"deliverables/slidewright", "deliverables/common", "powerpoint", "excel", "tables_xml"},
        &framework::kPowerPointVbaAccessMessages}},
  };
  return code;
}

// The values of the message and string constants in the sources of a
// folder; with `words`, of the document word constants (named kDocWord...).
std::set<std::uint32_t> ConstantsIn(const std::string& folder, bool words = false) {
  static const std::regex message(R"(\bk(?:Msg|Message|Str)[A-Z]\w*\s*=\s*(\d+)\s*;)");
  static const std::regex word(R"(\bkDocWord[A-Z]\w*\s*=\s*(\d+)\s*;)");
  const std::regex& constant = words ? word : message;
  static std::map<std::pair<std::string, bool>, std::set<std::uint32_t>> read;
  if (const auto known = read.find({folder, words}); known != read.end()) return known->second;
  std::set<std::uint32_t>& ids = read[{folder, words}];
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TABULYX_SOURCE_DIR) + "/" + folder)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string source = ReadBytes(entry.path().string());
    for (std::sregex_iterator m(source.begin(), source.end(), constant), end; m != end; ++m)
      ids.insert(static_cast<std::uint32_t>(std::stoul((*m)[1].str())));
  }
  return ids;
}

std::set<std::uint32_t> MessagesOf(const ExporterUnderTest& exporter) {
  const DeliverableCode& code = Code().at(exporter.name);
  std::set<std::uint32_t> ids = ConstantsIn("framework");
  for (const std::string& folder : code.folders) ids.merge(ConstantsIn(folder));
  const framework::DeliverableInfo& info = exporter.info();
  const framework::DestinationMessages& d = info.destination.messages;
  for (std::uint32_t id : {info.invalid_properties_message_id, info.caption_id, info.help_line_id,
                           info.destination.temporary_name_id, d.page_path_invalid, d.folder_missing,
                           d.cannot_replace_interactive, d.replace_question, d.exists_silent, d.cannot_replace_silent,
                           d.temp_path_too_long, d.temp_folder_missing}) {
    if (id != 0) ids.insert(id);
  }
  if (const framework::VbaAccessMessages* vba = code.vba_access)
    ids.insert({vba->instructions_before_2007, vba->instructions_2007, vba->prompt, vba->notice});
  return ids;
}

TEST(MessageTextsTest, EveryMessageADeliverableUsesFormatsFromItsStringTable) {
  for (const ExporterUnderTest& exporter : AllExporters()) {
    SCOPED_TRACE(exporter.name);
    const framework::MessageModule& module = exporter.info().module;
    const std::set<std::uint32_t> ids = MessagesOf(exporter);
    const std::vector<std::string> languages = res::ModuleTableLanguages(module.module);
    EXPECT_THAT(languages, ::testing::IsSupersetOf({"zh", "en"}));
    for (const std::string& language : languages) {
      const res::StringTable* table = res::ModuleStringTable(module.module, language);
      ASSERT_NE(table, nullptr);
      for (std::uint32_t id : ids) EXPECT_NE(table->Find(id), nullptr) << "no " << language << " text for " << id;
    }
    for (std::uint32_t id : ids) {
      framework::CDMFormat message(module, 0, com::E_FAIL);
      message.Format(id, {u"first", u"second"});
      EXPECT_EQ(message.GetText().find(u"Unable to format message"), std::u16string::npos) << id;
    }
  }
}

TEST(MessageTextsTest, EveryWordARendererWritesHasATextInEachLanguage) {
  for (const ExporterUnderTest& exporter : AllExporters()) {
    SCOPED_TRACE(exporter.name);
    std::set<std::uint32_t> ids;
    for (const std::string& folder : Code().at(exporter.name).folders) ids.merge(ConstantsIn(folder, true));
    for (const char* language : {"zh", "en"}) {
      const res::StringTable* table =
          res::ModuleStringTable(exporter.info().module.module, language, res::TextTable::kDocumentWords);
      for (std::uint32_t id : ids) EXPECT_TRUE(table && table->Find(id)) << "no " << language << " word " << id;
    }
  }
  // The gathering finds the Excel layout's and the Word renderer's words.
  EXPECT_THAT(ConstantsIn("excel", true), Contains(excel::kDocWordFrequency));
  EXPECT_THAT(ConstantsIn("word", true), Contains(word::kDocWordChartError));
}

// What an Office export hands its renderer finds the deliverable's words in
// the report's language.
TEST(MessageTextsTest, TheOfficeExportsLookTheirWordsUpInTheReportsLanguage) {
  for (const ExporterUnderTest& exporter : AllExporters()) {
    if (exporter.name != "Docwright" && exporter.name != "Sheetwright" && exporter.name != "Slidewright") continue;
    SCOPED_TRACE(exporter.name);
    const excel::DocumentWordLookup words = deliverables::DocumentWordsOf(exporter.info().module.module);
    EXPECT_EQ(words(excel::kDocWordFrequency, 2052), u"频率");
    EXPECT_EQ(words(excel::kDocWordFrequency, 3076), u"频率");
    EXPECT_EQ(words(excel::kDocWordFrequency, 1033), u"Frequency");
    EXPECT_EQ(words(excel::kDocWordFrequency, 1031), u"Frequency");
  }
}

TEST(MessageTextsTest, EveryTextStandsInChineseAndEnglishWithTheSameInsertsKeysAndBreaks) {
  for (const ExporterUnderTest& exporter : AllExporters()) {
    SCOPED_TRACE(exporter.name);
    for (res::TextTable table : {res::TextTable::kStrings, res::TextTable::kDialogs, res::TextTable::kDocumentWords})
      ExpectSameTextsInEveryLanguage(exporter.info().module.module, table);
  }
}

TEST(MessageTextsTest, TheShapeOfATextIsItsInsertsKeysAndBreaks) {
  EXPECT_TRUE(ShapeOf(u"文件 %1!s! 已存在。\r\n") == ShapeOf(u"The file %1!s! exists.\r\n"));
  EXPECT_TRUE(ShapeOf(u"使用 %2!s! 设置节点 %1!s!") == ShapeOf(u"Setting the node %1!s! to %2!s!"));
  EXPECT_TRUE(ShapeOf(u"高级(&D)...") == ShapeOf(u"A&dvanced..."));
  EXPECT_FALSE(ShapeOf(u"高级(&D)...") == ShapeOf(u"&Advanced..."));
  EXPECT_FALSE(ShapeOf(u"变量 '%s' 图表 %s") == ShapeOf(u"chart %s of '%1!s!'"));
  EXPECT_FALSE(ShapeOf(u"a\r\nb") == ShapeOf(u"a\nb"));
  EXPECT_FALSE(ShapeOf(u"a\n") == ShapeOf(u"a"));
}

TEST(MessageTextsTest, TheGatheringFindsTheMessagesOfEachSource) {
  // One of each source, so that a gathering that finds nothing cannot pass.
  const auto messages = [](const std::string& name) {
    for (const ExporterUnderTest& exporter : AllExporters())
      if (exporter.name == name) return MessagesOf(exporter);
    return std::set<std::uint32_t>();
  };
  EXPECT_THAT(messages("Sheetwright"), Contains(deliverables::kMsgExcelNotFound));   // its own constants
  EXPECT_THAT(messages("Sheetwright"), Contains(1010u));                             // denied VBA access
  EXPECT_THAT(messages("Webwright"), Contains(2002u));                               // the framework's
  EXPECT_THAT(messages("Webwright"), Contains(1002u));                               // its description
  EXPECT_THAT(messages("Webwright"), Contains(2018u));                               // its subsystem's
}

}  // namespace
}  // namespace tabulyx::testing
