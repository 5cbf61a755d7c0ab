// The Office export object: its callbacks answer through the export
// object's extension point, the export locale outlives an export and the
// error code does not.
#include "framework/office/office_export.h"

#include <gtest/gtest.h>

#include "framework/registration/export_type_library.h"
#include "tests/framework/test_module_fixture.h"

namespace tabulyx::framework {
namespace {

// Renders by reporting denied VBA project access, silently.
class DeniedAccessExport : public COfficeExport {
 public:
  // Export whose Render records the error code it starts with, then reports denied access for
  // Office 2007 or later with no quit callback.
  DeniedAccessExport() : COfficeExport(testing::TestModuleInfo()) {}
  std::int32_t error_code_at_render = -1;

 protected:
  com::HRESULT Render(const com::Variant&, com::Variant*) override {
    error_code_at_render = callbacks().ErrorCode();
    return ReportVbaAccessDenied(kWordVbaAccessMessages, true, nullptr);
  }
};

// Plain CExport with no Office callbacks, to show what InvokeCallback does without them.
class PlainExport : public CExport {
 public:
  PlainExport() : CExport(testing::TestModuleInfo()) {}

 protected:
  com::HRESULT Render(const com::Variant&, com::Variant*) override { return com::S_OK; }
};

const com::InterfaceInfo kInterface = ExportInterface(com::IID{}, u"IExport", true);

// The locale put through member 4 reads back through the same member's get, so both reach the one
// callbacks object. The plain export answers member 6 with E_NOTIMPL.
TEST(OfficeExportTest, CallbacksAnswerThroughTheExportObject) {
  DeniedAccessExport exporter;
  std::vector<com::Variant> args{com::Variant::I4(1031)};
  com::Variant result;
  ASSERT_EQ(exporter.InvokeCallback(*kInterface.Find(4, com::MemberKind::PropertyPut), args, &result), com::S_OK);
  args.clear();
  ASSERT_EQ(exporter.InvokeCallback(*kInterface.Find(4, com::MemberKind::PropertyGet), args, &result), com::S_OK);
  EXPECT_EQ(result, com::Variant::I4(1031));

  PlainExport plain;
  EXPECT_EQ(plain.InvokeCallback(*kInterface.Find(6, com::MemberKind::Method), args, &result), com::E_NOTIMPL);
}

// The interactive export reports denied access and succeeds with error code 1; the silent one
// fails, yet Render saw 0, so the code is reset before each Render. The locale of 1031 survives
// both exports.
TEST(OfficeExportTest, EveryExportStartsWithErrorCodeZeroAndKeepsTheLocale) {
  DeniedAccessExport exporter;
  exporter.callbacks().SetExportLcid(1031);
  ASSERT_EQ(exporter.properties().SetBool(u"Interactive", true), com::S_OK);
  com::Variant result;
  EXPECT_EQ(exporter.Export(u"<Tables/>", &result), com::S_OK);
  EXPECT_EQ(exporter.callbacks().ErrorCode(), 1);

  ASSERT_EQ(exporter.properties().SetBool(u"Interactive", false), com::S_OK);
  EXPECT_EQ(exporter.Export(u"<Tables/>", &result), com::E_FAIL);
  EXPECT_EQ(exporter.error_code_at_render, 0);
  EXPECT_EQ(exporter.callbacks().ErrorCode(), 0);
  EXPECT_EQ(exporter.callbacks().ExportLcid(), 1031);
}

}  // namespace
}  // namespace tabulyx::framework
