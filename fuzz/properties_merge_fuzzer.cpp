// A caller's Properties XML merged into a settings document, then read back
// by every typed accessor: the merge must never crash or corrupt the store,
// whatever the caller's names, type numbers and values. The settings are
// the framework tests' module: text, boolean and integer properties and
// one whose default does not convert.
#include <cstdint>
#include <string>

#include "framework/properties/export_properties.h"
#include "fuzz/fuzz_input.h"
#include "platform/com/error_info.h"
#include "tests/framework/test_module_fixture.h"

namespace {

const char16_t* const kNames[] = {u"Destination", u"Interactive", u"LaunchApplication", u"OverwriteOutput",
                                  u"ShowHelp",    u"FieldDelimiter", u"Label",         u"Broken",
                                  u"Missing",     u"It's \"quoted\""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& info = tabulyx::testing::TestModuleInfo();
  tabulyx::framework::CExportProperties store(info.module, info.properties_resource_id,
                                              info.invalid_properties_message_id);
  const std::u16string xml = tabulyx::fuzz::Text(data, size);
  store.SetXml(&xml);
  std::u16string merged;
  store.GetXml(&merged);
  for (const char16_t* name : kNames) {
    std::u16string text;
    std::int32_t number = 0;
    bool flag = false;
    store.GetString(name, &text);
    store.GetLong(name, &number);
    store.GetBool(name, &flag);
  }
  // Settings put one by one take the same conversions as a merge.
  store.SetString(u"FieldDelimiter", xml);
  store.ResetToDefault(u"FieldDelimiter");
  tabulyx::com::GetErrorInfo();  // error information is per thread: leave none behind
  return 0;
}
