// Exporters created by program id through the registry and driven by late
// binding, as a host application drives them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/export/export_host.h"
#include "platform/com/bstr.h"
#include "platform/com/support_error_info.h"
#include "platform/xml/dom.h"
#include "tests/plugins/plugin_fixture.h"
#include "tests/support/user_language.h"

namespace tabulyx {
namespace {

// Reads a file of the source tree as raw bytes and widens it, so a test can compare against the
// resources the library is built from.
std::u16string ReadSource(const std::string& relative) {
  return com::Widen(testing::ReadBytes(std::string(TABULYX_SOURCE_DIR) + "/" + relative));
}

// Members are built before SetUp, so Flatwright registers into this test's own scratch registry.
// The object is then created from the program id, which exercises the host's whole path from
// registry lookup to IDispatch.
class LateBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::LoadLibrary("Flatwright.so").register_server(), com::S_OK);
    com::CLSID clsid;
    ASSERT_EQ(activation::ClsidFromProgId(u"Flatwright.Export", &clsid), com::S_OK);
    ASSERT_EQ(activation::CreateInstance(clsid, nullptr, com::IID_IDispatch, reinterpret_cast<void**>(&object_)),
              com::S_OK);
  }
  void TearDown() override {
    if (object_) object_->Release();
  }

  // Declared before scratch_ and object_, so the user language is switched before SetUp creates
  // the object and is restored only after everything else is gone.
  testing::ScopedUserLanguage chinese_{testing::kChinese};  // the messages are pinned in Chinese
  com::HRESULT Call(const std::u16string& name, std::uint16_t flags, std::vector<com::Variant> args,
                    com::Variant* result, com::ExcepInfo* excep = nullptr) {
    com::DISPID id = 0;
    // A failed name lookup, such as DISP_E_UNKNOWNNAME, is returned as is and Invoke is never
    // reached.
    com::HRESULT hr = object_->GetIDsOfNames(name, com::LOCALE_SYSTEM_DEFAULT, &id);
    if (com::Failed(hr)) return hr;
    com::DispParams params;
    // Arguments go in last-first, which is the late-binding order. The pointers point into the
    // by-value vector, so they stay valid until Invoke returns.
    for (auto it = args.rbegin(); it != args.rend(); ++it) params.args.push_back(&*it);
    // A property put names its single argument DISPID_PROPERTYPUT, as late binding requires for
    // puts.
    if (flags == com::DISPATCH_PROPERTYPUT) params.named_args = {com::DISPID_PROPERTYPUT};
    return object_->Invoke(id, com::LOCALE_SYSTEM_DEFAULT, flags, params, result, excep);
  }

  testing::ScratchMachineRegistry scratch_;
  com::IDispatch* object_ = nullptr;
};

// name, type and value of every property, for comparing documents.
std::vector<std::u16string> Flatten(const std::u16string& xml) {
  xml::Document doc;
  EXPECT_TRUE(doc.Load(xml));
  std::vector<std::u16string> out;
  // Each property becomes "name|type|value" in document order. Two documents match only with the
  // same properties, in the same order, with the same text.
  for (xml::Node p : doc.SelectNodes("/properties/property"))
    out.push_back(p.SelectSingleNode("name").Text() + u"|" + p.SelectSingleNode("type").Text() + u"|" +
                  p.SelectSingleNode("value").Text());
  return out;
}

TEST_F(LateBindingTest, ANewObjectCarriesItsBuiltInDefaults) {
  com::Variant xml;
  // The name is lower case on purpose, relying on the case-insensitive lookup checked in the next
  // test.
  ASSERT_EQ(Call(u"propertiesxml", com::DISPATCH_PROPERTYGET, {}, &xml), com::S_OK);
  ASSERT_EQ(xml.type(), com::VT_BSTR);
  // Compares the getter's document, property by property, with the properties resource in the
  // source tree.
  EXPECT_EQ(Flatten(xml.str()), Flatten(ReadSource("deliverables/flatwright/resources/properties.xml")));
}

TEST_F(LateBindingTest, NamesAreFoundWithoutRegardToCaseAndUnknownOnesAreRefused) {
  // Starts at -5 so the checks show that each lookup really wrote its id, 1 and then 0.
  com::DISPID id = -5;
  EXPECT_EQ(object_->GetIDsOfNames(u"EXPORT", 0, &id), com::S_OK);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(object_->GetIDsOfNames(u"PropertiesXML", 0, &id), com::S_OK);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(object_->GetIDsOfNames(u"CopyHTMLToClipboard", 0, &id), com::DISP_E_UNKNOWNNAME);
  com::DispParams none;
  // Id 42 is not one GetIDsOfNames hands out here. Invoke refuses it even with null result and
  // exception pointers.
  EXPECT_EQ(object_->Invoke(42, 0, com::DISPATCH_METHOD, none, nullptr, nullptr), com::DISP_E_MEMBERNOTFOUND);
}

TEST_F(LateBindingTest, ExportThroughTheRegistryWritesTheFile) {
  testing::TempDir dir;
  const std::u16string settings =
      u"<properties><property><name>Destination</name><type>8</type><value>" + dir.WFile("out") +
      u"</value></property></properties>";
  // Only Destination is set, to a temp path without an extension.
  ASSERT_EQ(Call(u"PropertiesXml", com::DISPATCH_PROPERTYPUT, {com::Variant::Str(settings)}, nullptr), com::S_OK);
  // Preset to a 4-byte integer so the check below shows Invoke replaced it with an empty result.
  com::Variant result = com::Variant::I4(7);
  const std::u16string tables = com::Widen(testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/text_worked_example.xml"));
  ASSERT_EQ(Call(u"Export", com::DISPATCH_METHOD, {com::Variant::Str(tables)}, &result), com::S_OK);
  EXPECT_TRUE(result.IsEmpty());
  // ".csv" has been appended to the destination. ReadBytes gives "<missing>" for an absent file,
  // so a different value means the file was written.
  EXPECT_NE(testing::ReadBytes(dir.File("out.csv")), "<missing>");
}

TEST_F(LateBindingTest, FailuresComeBackAsExceptionRecordsWithTheNumberedMessage) {
  com::ExcepInfo excep;
  com::Variant result;
  // Input that is not XML makes the export fail inside. Late binding reports this as
  // DISP_E_EXCEPTION, with the details in excep.
  EXPECT_EQ(Call(u"Export", com::DISPATCH_METHOD, {com::Variant::Str(u"not xml")}, &result, &excep),
            com::DISP_E_EXCEPTION);
  // rfind at position 0 checks for a prefix. The expected prefix follows the user language pinned
  // by chinese_.
  EXPECT_EQ(com::Narrow(excep.description).rfind("导出脚本失败: ", 0), 0u) << com::Narrow(excep.description);
  // The source is the numbered program id, not the version-independent one used to create the
  // object.
  EXPECT_EQ(excep.source, u"Flatwright.Export.1");
  EXPECT_EQ(excep.scode, com::DISP_E_EXCEPTION);
}

TEST_F(LateBindingTest, ArgumentsAreCoercedOrRefused) {
  // A number where text is expected is taken as its text ("123" is not a
  // Properties XML, which the merge ignores).
  EXPECT_EQ(Call(u"PropertiesXml", com::DISPATCH_PROPERTYPUT, {com::Variant::I4(123)}, nullptr), com::S_OK);
  // A null dispatch pointer cannot be coerced to text, so it is refused with a type mismatch.
  EXPECT_EQ(Call(u"Export", com::DISPATCH_METHOD, {com::Variant::Dispatch(nullptr)}, nullptr),
            com::DISP_E_TYPEMISMATCH);
  // With no argument at all, the count check fails before any coercion.
  EXPECT_EQ(Call(u"Export", com::DISPATCH_METHOD, {}, nullptr), com::DISP_E_BADPARAMCOUNT);
}

TEST_F(LateBindingTest, ErrorInformationIsPromisedForIExportOnly) {
  com::ISupportErrorInfo* support = nullptr;
  ASSERT_EQ(object_->QueryInterface(com::IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)), com::S_OK);
  // Only the interface named by this GUID (IExport, in the test name) answers S_OK. IDispatch gets
  // S_FALSE.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(com::GuidOf("48C2AFA3-3D16-4F81-8638-57CC8F8EA4B7")), com::S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(com::IID_IDispatch), com::S_FALSE);
  support->Release();
  // The OLE control interfaces have no container here.
  void* view = reinterpret_cast<void*>(1);
  EXPECT_EQ(object_->QueryInterface(com::GuidOf("3AF24292-0C96-11CE-A0CF-00AA00600AB8"), &view), com::E_NOINTERFACE);
  EXPECT_EQ(view, nullptr);
  framework::IExportHost* host = nullptr;
  // The host-facing export interface is offered, and the reference it adds must be released.
  ASSERT_EQ(object_->QueryInterface(framework::IID_IExportHost, reinterpret_cast<void**>(&host)), com::S_OK);
  host->Release();
}

}  // namespace
}  // namespace tabulyx
