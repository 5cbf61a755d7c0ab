// The engine's PowerPoint as the export host and the renderer use it:
// presentations added or opened as untitled copies, windows and window
// states recorded, the VBA project behind the user's trust, a macro run
// with the application as its global, saving and quitting.
#include "platform/office/powerpoint/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/activation/activation.h"
#include "platform/com/bstr.h"
#include "platform/office/powerpoint/powerpoint_class.h"
#include "platform/office/presentation/pptx_reader.h"
#include "platform/office/vba/native_macros.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/registry.h"
#include "tests/platform/office/presentation/sample_deck_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::powerpoint {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tabulyx::testing::TempDir;

TEST(PowerPointApplicationTest, PresentationsAreAddedWithTheirWindowsAndStatesRecorded) {
  // A new application has no presentation. Window states set before any presentation exists are
  // still recorded in call order, as window_states shows below.
  Application app;
  EXPECT_EQ(app.ActivePresentation(), nullptr);
  app.SetVisible(true);
  app.SetWindowState(WindowState::Minimized);
  Presentation* added = nullptr;
  // With true as the first argument the presentation gets a window, which becomes the active one.
  // The presentation is untitled, with an empty FullName, and has the default 720-point slide
  // width.
  ASSERT_TRUE(app.AddPresentation(true, &added).ok());
  EXPECT_EQ(app.ActivePresentation(), added);
  EXPECT_EQ(added->FullName(), u"");
  EXPECT_EQ(added->document().page_setup().SlideWidth(), 720);
  ASSERT_NE(app.ActiveWindow(), nullptr);
  app.ActiveWindow()->SetViewType(kViewNormal);
  EXPECT_EQ(app.ActiveWindow()->ViewType(), 9);
  ASSERT_TRUE(added->document().slides().Add(1, presentation::kLayoutTitle).ok());
  added->document().slides().Item(1)->Select();
  // Unselecting through the window clears the selection held by the document, so the two share one
  // selection.
  app.ActiveWindow()->Selection().Unselect();
  EXPECT_EQ(added->document().selection().kind(), presentation::Selection::Kind::None);
  app.SetWindowState(WindowState::Maximized);
  EXPECT_THAT(app.window_states(), ElementsAre(WindowState::Minimized, WindowState::Maximized));

  // A presentation added with false gets no window and leaves no active window.
  ASSERT_TRUE(app.AddPresentation(false).ok());
  EXPECT_EQ(app.ActiveWindow(), nullptr);
  // After Quit, quit() reports it and no presentation stays active.
  app.Quit();
  EXPECT_TRUE(app.quit());
  EXPECT_EQ(app.ActivePresentation(), nullptr);
}

TEST(PowerPointApplicationTest, ADesignTemplateOpensAsAnUntitledCopy) {
  TempDir dir;
  const std::string design = dir.File("brand.potm");
  tabulyx::testing::WriteTextFile(design, presentation::samples::SampleTemplateBytes());
  Application app;
  Presentation* opened = nullptr;
  // The design template opens untitled, with the template's two slides and its 960-point width.
  ASSERT_TRUE(app.OpenPresentation(com::Widen(design), false, true, true, &opened).ok());
  EXPECT_EQ(opened->FullName(), u"");
  EXPECT_EQ(opened->document().slides().Count(), 2);
  EXPECT_EQ(opened->document().page_setup().SlideWidth(), 960);

  // A failed open names the file and leaves the active presentation as it was.
  Status legacy = app.OpenPresentation(com::Widen(dir.File("old.pot")), false, true, true);
  EXPECT_FALSE(legacy.ok());
  EXPECT_THAT(legacy.message(), HasSubstr("old.pot"));
  EXPECT_EQ(app.ActivePresentation(), opened);
}

TEST(PowerPointApplicationTest, SaveAsWritesThePresentationAndRefusesOtherFormats) {
  TempDir dir;
  Application app;
  Presentation* deck = nullptr;
  ASSERT_TRUE(app.AddPresentation(true, &deck).ok());
  presentation::samples::AddSampleSlides(deck->document());
  const std::u16string path = com::Widen(dir.File("Tables.pptx"));
  // Format 1 is refused with a message naming .pptx. The default format writes the file, becomes
  // the presentation's FullName, and reads back with the two slides that AddSampleSlides added.
  Status refused = deck->SaveAs(path, 1);
  EXPECT_FALSE(refused.ok());
  EXPECT_THAT(refused.message(), HasSubstr(".pptx"));
  ASSERT_TRUE(deck->SaveAs(path, kSaveAsDefault, false).ok());
  EXPECT_EQ(deck->FullName(), path);
  presentation::PptxPresentation read;
  ASSERT_TRUE(presentation::ReadPptxFile(path, read).ok());
  EXPECT_EQ(read.slides.size(), 2u);
}

TEST(PowerPointApplicationTest, TheVbaProjectIsReachedOnlyWhenTrusted) {
  registry::Registry scratch;
  registry::KeyPath key{registry::Root::CurrentUser,
                        {u"Software", u"Microsoft", u"Office", u"16.0", u"PowerPoint", u"Security"}};
  // The scratch registry is the active one only inside the braces below. With AccessVBOM at 0 the
  // project is refused and the pointer stays null; setting it to 1 inside the same scope lets the
  // next call through, so the value is looked up on each call.
  ASSERT_EQ(scratch.CreateKeyAt(key, nullptr), 0u);
  ASSERT_EQ(scratch.SetValueAt(key, u"AccessVBOM", registry::DwordValue(0)), 0u);
  Application app;
  Presentation* deck = nullptr;
  ASSERT_TRUE(app.AddPresentation(true, &deck).ok());
  vba::VbProject* project = nullptr;
  {
    registry::ScopedActiveRegistry scope(scratch);
    EXPECT_FALSE(deck->VBProject(&project).ok());
    EXPECT_EQ(project, nullptr);
    ASSERT_EQ(scratch.SetValueAt(key, u"AccessVBOM", registry::DwordValue(1)), 0u);
    ASSERT_TRUE(deck->VBProject(&project).ok());
  }
  EXPECT_EQ(project, &deck->project());
}

// The entry macro hands over to a native renderer, which finds the
// application (and through it the presentation) as its global.
TEST(PowerPointApplicationTest, RunGivesTheMacroTheApplicationItRunsIn) {
  Application app;
  Presentation* deck = nullptr;
  ASSERT_TRUE(app.AddPresentation(true, &deck).ok());
  vba::VbComponent& module = deck->project().AddComponent(vba::ComponentKind::StandardModule);
  ASSERT_TRUE(module.SetName(u"PowerPointExport").ok());
  module.GetCodeModule().AddFromString(
      u"Public Sub Export(oExport, sTablesXml, sPropertiesXml)\r\n"
      u"    SlideRenderer.Export oExport, sTablesXml, sPropertiesXml\r\nEnd Sub\r\n");
  std::optional<std::u16string> seen;
  auto renderer = std::make_shared<script::NativeObject>();
  // The native Export runs during Run. There Application::Current is this application, args[1] is
  // the macro's second argument, and a slide added through Current lands in the deck, as the count
  // after Run shows.
  renderer->AddMethod(u"Export", [&](std::vector<com::Variant*>& args) {
    Application* current = Application::Current();
    EXPECT_EQ(current, &app);
    seen = args[1]->str();
    EXPECT_TRUE(current->ActivePresentation()->document().slides().Add(1, presentation::kLayoutTitleOnly).ok());
    return com::Variant();
  });
  const vba::NativeMacroRegistration registration(u"SlideRenderer", renderer);
  // The macro is named as module, a dot, then sub. Once Run returns, Current is null again, and a
  // name with no such sub fails.
  Status ran = app.Run(u"PowerPointExport.Export",
                       {com::Variant::I4(0), com::Variant::Str(u"<Document/>"), com::Variant::Str(u"<properties/>")});
  ASSERT_TRUE(ran.ok()) << ran.message();
  EXPECT_EQ(seen, u"<Document/>");
  EXPECT_EQ(deck->document().slides().Count(), 1);
  EXPECT_EQ(Application::Current(), nullptr);
  EXPECT_FALSE(app.Run(u"PowerPointExport.Missing", {}).ok());
}

TEST(PowerPointApplicationTest, HostsFindPowerPointByItsProgramId) {
  com::CLSID clsid;
  // Hosts find the application by resolving the program id to its class id.
  ASSERT_TRUE(com::Succeeded(activation::ClsidFromProgId(kPowerPointProgId, &clsid)));
  EXPECT_EQ(clsid, CLSID_PowerPointApplication);
}

}  // namespace
}  // namespace tabulyx::office::powerpoint
