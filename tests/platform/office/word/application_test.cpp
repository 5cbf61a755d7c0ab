// The engine's Word as the export host and the renderer use it: documents
// made from templates, the VBA project behind the trust setting, Run of a
// native renderer that finds the application and its document, the Word
// builds tests can stand in for, and the user's templates folder.
#include "platform/office/word/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/com/bstr.h"
#include "platform/office/vba/native_macros.h"
#include "platform/office/wordprocessing/docx_writer.h"
#include "platform/office/wordprocessing/selection.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::word {
namespace {

// Each test gets a new Application and a temporary directory for templates and output.
class WordApplicationTest : public ::testing::Test {
 protected:
  // A template with one bookmarked word, saved as a file.
  std::u16string SaveTemplate() {
    // The template holds the typed text and an Export bookmark at the selection's range after
    // typing. The Run test expects text typed at that bookmark to land after "Export here".
    wordprocessing::Document doc;
    EXPECT_TRUE(doc.selection().TypeText("Export here").ok());
    EXPECT_TRUE(doc.AddBookmark("Export", doc.selection().range()).ok());
    EXPECT_TRUE(wordprocessing::SaveDocx(doc, dir.WFile("report.dotx"), true).ok());
    return dir.WFile("report.dotx");
  }
  tabulyx::testing::TempDir dir;
  Application word;
};

TEST_F(WordApplicationTest, ADocumentBasedOnATemplateStartsWithItsContentAndTheEngineSwitches) {
  // These engine settings are set on the application before the document is added, and the new
  // document must carry them.
  word.merged_cell_numbering = wordprocessing::MergedCellNumbering::Skipped;
  word.charts_available = false;
  Document* added = nullptr;
  ASSERT_TRUE(word.AddDocument(SaveTemplate(), &added).ok());
  EXPECT_EQ(word.ActiveDocument(), added);
  wordprocessing::Document& doc = added->content();
  EXPECT_TRUE(doc.BookmarkExists("Export"));
  EXPECT_EQ(doc.body().FirstParagraph()->Text(), "Export here");
  EXPECT_EQ(doc.merged_cell_numbering, wordprocessing::MergedCellNumbering::Skipped);
  EXPECT_FALSE(doc.charts_available);

  // A template path with no file behind it fails with the path in the message and leaves the
  // active document unchanged.
  Status missing = word.AddDocument(dir.WFile("none.dotx"));
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("none.dotx"), std::string::npos);
  EXPECT_EQ(word.ActiveDocument(), added) << "a failed Add leaves the active document";

  // An empty path makes a new blank document, and that document becomes the active one.
  ASSERT_TRUE(word.AddDocument(u"").ok());
  EXPECT_NE(word.ActiveDocument(), added) << "an empty template path makes a blank document";
}

TEST_F(WordApplicationTest, TheVbaProjectIsReachedOnlyWhenTheUserTrustsAccessToIt) {
  // Before the scratch registry is installed, VBProject succeeds and hands out the document's own
  // project.
  ASSERT_TRUE(word.AddDocument(u"").ok());
  vba::VbProject* project = nullptr;
  EXPECT_TRUE(word.ActiveDocument()->VBProject(&project).ok());
  EXPECT_EQ(project, &word.ActiveDocument()->project());

  // The denial is written only under version 9.0, so it blocks access only once word.version is
  // 9.0. VBProject also accepts a null out pointer.
  registry::Registry scratch;
  registry::KeyPath key{registry::Root::CurrentUser, {u"Software", u"Microsoft", u"Office", u"9.0", u"Word", u"Security"}};
  ASSERT_EQ(scratch.CreateKeyAt(key, nullptr), 0u);
  ASSERT_EQ(scratch.SetValueAt(key, u"AccessVBOM", registry::DwordValue(0)), 0u);
  registry::ScopedActiveRegistry scope(scratch);
  EXPECT_TRUE(word.ActiveDocument()->VBProject(nullptr).ok()) << "the setting of the running version counts";
  word.version = u"9.0";
  EXPECT_FALSE(word.ActiveDocument()->VBProject(nullptr).ok());
}

// The module's procedure forwards its three arguments to TestWordRenderer. The renderer reaches
// the application through Application::Current, types args[0] at the Export bookmark and keeps
// args[1].
TEST_F(WordApplicationTest, RunReachesANativeRendererThatFindsTheApplicationAndItsDocument) {
  ASSERT_TRUE(word.AddDocument(SaveTemplate()).ok());
  vba::VbProject& project = word.ActiveDocument()->project();
  vba::VbComponent& module = project.AddComponent(vba::ComponentKind::StandardModule);
  ASSERT_TRUE(module.SetName(u"MWordExport"));
  module.GetCodeModule().AddFromString(
      u"Public Sub WordExport(sTablesXml, sPropertiesXml, oExport)\r\n"
      u"    TestWordRenderer.WordExport sTablesXml, sPropertiesXml, oExport\r\nEnd Sub\r\n");
  std::u16string seen;
  auto renderer = std::make_shared<script::NativeObject>();
  renderer->AddMethod(u"WordExport", [&](std::vector<com::Variant*>& args) {
    Application* app = Application::Current();
    EXPECT_EQ(app, &word);
    wordprocessing::Document& doc = app->ActiveDocument()->content();
    doc.selection().Select(doc.FindBookmark("Export")->span);
    EXPECT_TRUE(doc.selection().TypeText(com::Narrow(args[0]->str())).ok());
    seen = args[1]->str();
    return com::Variant();
  });
  vba::NativeMacroRegistration registration(u"TestWordRenderer", renderer);
  // Application::Current is set only while Run executes and is null again afterwards. The typed
  // text then follows the template's "Export here".
  ASSERT_TRUE(word.Run(u"MWordExport.WordExport", {com::Variant::Str(u" tables"), com::Variant::Str(u"<properties/>"),
                                                   com::Variant()}).ok());
  EXPECT_EQ(seen, u"<properties/>");
  EXPECT_EQ(word.ActiveDocument()->content().body().FirstParagraph()->Text(), "Export here tables");
  EXPECT_EQ(Application::Current(), nullptr);
  // A procedure the module does not contain makes Run fail.
  EXPECT_FALSE(word.Run(u"MWordExport.Missing", {}).ok());

  // Saving under a .doc name still writes a zip package, whose first two bytes are "PK".
  ASSERT_TRUE(word.ActiveDocument()->SaveAs(dir.WFile("out.doc")).ok());
  EXPECT_EQ(tabulyx::testing::ReadBytes(dir.File("out.doc")).substr(0, 2), "PK") << "Word's default format, a package";
  // After Quit there is no active document, and Run fails.
  word.Quit();
  EXPECT_TRUE(word.quit());
  EXPECT_EQ(word.ActiveDocument(), nullptr);
  EXPECT_FALSE(word.Run(u"MWordExport.WordExport", {}).ok());
}

TEST_F(WordApplicationTest, TheUserTemplatesFolderLiesInTheDataFolderAndIsMadeWhenMissing) {
  // XDG_DATA_HOME is pointed at the temporary directory, then restored (or unset if it had no
  // value) before any expectation runs, so a failing check cannot leave the setting behind.
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
  const std::u16string folder = Application::UserTemplatesFolder();
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  // The folder is the data folder plus tabulyx/templates, and UserTemplatesFolder creates it.
  EXPECT_EQ(folder, dir.WFile("data/tabulyx/templates"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("data/tabulyx/templates")));
}

}  // namespace
}  // namespace tabulyx::office::word
