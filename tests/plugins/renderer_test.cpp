// The HTML renderer class created by program id and driven through
// IRenderer: properties, Css, and Render to text or a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/bstr.h"
#include "tests/plugins/plugin_fixture.h"

namespace tabulyx {
namespace {

// Each test gets a fresh Webwright.Renderer driven through late-bound IDispatch calls. scratch_ is
// a member, so it exists from before SetUp until after TearDown.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library must be registered before its program id can be turned into a class id and an
    // instance created. Any failing step ends the test inside SetUp.
    ASSERT_EQ(testing::LoadLibrary("Webwright.so").register_server(), com::S_OK);
    com::CLSID clsid;
    ASSERT_EQ(activation::ClsidFromProgId(u"Webwright.Renderer", &clsid), com::S_OK);
    ASSERT_EQ(activation::CreateInstance(clsid, nullptr, com::IID_IDispatch, reinterpret_cast<void**>(&renderer_)),
              com::S_OK);
  }
  void TearDown() override {
    // renderer_ stays null when creation failed in SetUp, so Release is only called on an object
    // that was actually obtained.
    if (renderer_) renderer_->Release();
  }
  // Sets a property by name. The id comes from GetIDsOfNames, and the single argument is marked
  // with the named id DISPID_PROPERTYPUT, as a property put requires. A failed name lookup is
  // returned at once, without invoking.
  com::HRESULT Put(const std::u16string& name, com::Variant value) {
    com::DISPID id = 0;
    if (com::HRESULT hr = renderer_->GetIDsOfNames(name, 0, &id); com::Failed(hr)) return hr;
    com::DispParams params;
    params.args = {&value};
    params.named_args = {com::DISPID_PROPERTYPUT};
    return renderer_->Invoke(id, 0, com::DISPATCH_PROPERTYPUT, params, nullptr, nullptr);
  }
  // Reads a property by name. Both steps are expectations rather than assertions, so a failure is
  // reported with the property name and the test goes on with whatever value came back.
  com::Variant Get(const std::u16string& name) {
    com::DISPID id = 0;
    EXPECT_EQ(renderer_->GetIDsOfNames(name, 0, &id), com::S_OK) << com::Narrow(name);
    com::DispParams params;
    com::Variant value;
    EXPECT_EQ(renderer_->Invoke(id, 0, com::DISPATCH_PROPERTYGET, params, &value, nullptr), com::S_OK);
    return value;
  }
  com::HRESULT Render(std::vector<com::Variant> args, com::Variant* result, com::ExcepInfo* excep = nullptr) {
    com::DispParams params;
    // Dispatch arguments are passed last first, so the vector is walked in reverse. The stored
    // pointers refer into args, which lives until Invoke returns.
    for (auto it = args.rbegin(); it != args.rend(); ++it) params.args.push_back(&*it);
    return renderer_->Invoke(50, 0, com::DISPATCH_METHOD, params, result, excep);
  }
  // The worked example is read as bytes and widened, then passed as the Tables XML string.
  std::u16string Example() {
    return com::Widen(testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/html_worked_example.xml"));
  }

  testing::ScratchMachineRegistry scratch_;
  com::IDispatch* renderer_ = nullptr;
};

TEST_F(RendererTest, RendersOneTableBodyAsText) {
  testing::TempDir dir;  // the chart pictures go beside the destination
  ASSERT_EQ(Put(u"Destination", com::Variant::Str(dir.WFile("page.htm"))), com::S_OK);
  ASSERT_EQ(Put(u"TableName", com::Variant::Str(u"T1")), com::S_OK);
  ASSERT_EQ(Put(u"outputbodyonly", com::Variant::Bool(true)), com::S_OK);
  ASSERT_EQ(Put(u"IndentOutput", com::Variant::Bool(false)), com::S_OK);
  EXPECT_EQ(Get(u"RenderSingleTable").boolean(), com::VARIANT_TRUE);
  EXPECT_EQ(Get(u"IncludeTOC").boolean(), com::VARIANT_FALSE);  // never contents for one table
  com::Variant page;
  // The settings are a table name, body-only output and no indenting. With them, a single argument
  // returns the page as a string without an html element. The chart pictures are still written as
  // files named after the table, in a folder beside the destination.
  ASSERT_EQ(Render({com::Variant::Str(Example())}, &page), com::S_OK);
  ASSERT_EQ(page.type(), com::VT_BSTR);
  EXPECT_EQ(page.str().find(u"<html"), std::u16string::npos);
  EXPECT_NE(page.str().find(u"class=\"Axis AxisLabelTop\""), std::u16string::npos);
  EXPECT_NE(page.str().find(u"src=\"page_files/T1_1.gif\""), std::u16string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.File("page_files/T1_1.gif")));
}

TEST_F(RendererTest, RendersAPageToAFileAndGivesItsSheet) {
  testing::TempDir dir;
  // The result is preset to a number, so IsEmpty shows that the two-argument Render cleared it
  // rather than leaving it untouched.
  com::Variant result = com::Variant::I4(3);
  ASSERT_EQ(Render({com::Variant::Str(Example()), com::Variant::Str(dir.WFile("page.htm"))}, &result), com::S_OK);
  EXPECT_TRUE(result.IsEmpty());
  EXPECT_NE(testing::ReadBytes(dir.File("page.htm")).find("<html>"), std::string::npos);
  // Without a destination the pictures stand beside the page written.
  EXPECT_TRUE(std::filesystem::exists(dir.File("page_files/T1_1.gif")));
  EXPECT_NE(com::Narrow(Get(u"Css").str()).find("TD.Cell"), std::string::npos);
  // Setting PresentationStyle to 1 changes the Css text, which here gains a hidden-visibility
  // rule.
  ASSERT_EQ(Put(u"PresentationStyle", com::Variant::I4(1)), com::S_OK);
  EXPECT_NE(com::Narrow(Get(u"Css").str()).find("visibility: hidden"), std::string::npos);
}

TEST_F(RendererTest, BooleansAreOnOnlyForTheAutomationTrue) {
  // Each case pairs a value put into DisplayLogo with whether it must read back as VARIANT_TRUE.
  // The boolean true, the integer -1 and the string "True" are on; the integer 1 and the string
  // "1" are off.
  struct Case {
    com::Variant value;
    bool on;
  } cases[] = {
      {com::Variant::Bool(true), true}, {com::Variant::I4(-1), true},    {com::Variant::I4(1), false},
      {com::Variant::Bool(false), false}, {com::Variant::Str(u"True"), true}, {com::Variant::Str(u"1"), false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Put(u"DisplayLogo", c.value), com::S_OK);
    EXPECT_EQ(Get(u"DisplayLogo").boolean(), c.on ? com::VARIANT_TRUE : com::VARIANT_FALSE);
  }
  // IncludeTOC reads false while a table name is set, true again without.
  ASSERT_EQ(Put(u"TableName", com::Variant::Str(u"T1")), com::S_OK);
  EXPECT_EQ(Get(u"IncludeTOC").boolean(), com::VARIANT_FALSE);
  ASSERT_EQ(Put(u"TableName", com::Variant::Str(u"")), com::S_OK);
  EXPECT_EQ(Get(u"IncludeTOC").boolean(), com::VARIANT_TRUE);
}

TEST_F(RendererTest, FailuresAreReportedAsTheRenderersErrors) {
  ASSERT_EQ(Put(u"TableName", com::Variant::Str(u"Nope")), com::S_OK);
  com::Variant page;
  com::ExcepInfo excep;
  // An unknown table name makes Render fail with DISP_E_EXCEPTION. The ExcepInfo then holds the
  // versioned program id as source, a description naming the table, and E_FAIL as the code.
  EXPECT_EQ(Render({com::Variant::Str(Example())}, &page, &excep), com::DISP_E_EXCEPTION);
  EXPECT_EQ(excep.source, u"Webwright.Renderer.1");
  EXPECT_NE(com::Narrow(excep.description).find("Nope"), std::string::npos);
  EXPECT_EQ(excep.scode, com::E_FAIL);
  // An unclosed root element fails the same way, and the parse description says where in the text
  // it failed.
  EXPECT_EQ(Render({com::Variant::Str(u"<Document>")}, &page, &excep), com::DISP_E_EXCEPTION);
  EXPECT_NE(com::Narrow(excep.description).find("line 1"), std::string::npos) << com::Narrow(excep.description);
}

}  // namespace
}  // namespace tabulyx
