/*
 * Lists the five deliverables' export objects, each as a name, a getter for its deliverable info
 * and a factory that builds a fresh object. It also provides two helpers the tests share: one
 * builds a Properties XML of text settings, and the other reads back the description of the
 * thread's error info. The list is built on the first call and then handed out by reference, so
 * the tests loop over the same entries in the same order.
 */
#include "tests/deliverables/exporter_objects_fixture.h"

#include "deliverables/docwright/docwright_export.h"
#include "deliverables/docwright/docwright_info.h"
#include "deliverables/flatwright/flatwright_export.h"
#include "deliverables/flatwright/flatwright_info.h"
#include "deliverables/sheetwright/sheetwright_export.h"
#include "deliverables/sheetwright/sheetwright_info.h"
#include "deliverables/slidewright/slidewright_export.h"
#include "deliverables/slidewright/slidewright_info.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/xml/dom.h"
#include "deliverables/webwright/webwright_export.h"
#include "deliverables/webwright/webwright_info.h"

namespace tabulyx::testing {

const std::vector<ExporterUnderTest>& AllExporters() {
  // A function-local static is initialised once and thread-safely; the order of these entries is
  // the order in which every test loop visits the deliverables.
  static const std::vector<ExporterUnderTest> all = {
      {"Flatwright", &deliverables::FlatwrightInfo, [] { return std::make_unique<deliverables::CFlatwrightExport>(); }},
      {"Webwright", &deliverables::WebwrightInfo, [] { return std::make_unique<deliverables::CWebwrightExport>(); }},
      {"Docwright", &deliverables::DocwrightInfo, [] { return std::make_unique<deliverables::CDocwrightExport>(); }},
      {"Sheetwright", &deliverables::SheetwrightInfo,
       [] { return std::make_unique<deliverables::CSheetwrightExport>(); }},
      {"Slidewright", &deliverables::SlidewrightInfo,
       [] { return std::make_unique<deliverables::CSlidewrightExport>(); }},
  };
  return all;
}

std::u16string SettingsXml(std::initializer_list<std::pair<std::u16string, std::u16string>> values) {
  std::u16string xml = u"<properties>";
  for (const auto& [name, value] : values)
    xml += u"<property><name>" + name + u"</name><type>8</type><value>" + xml::EscapeText(value) +
           u"</value></property>";
  return xml + u"</properties>";
}

std::string LastErrorText() {
  auto info = com::GetErrorInfo();
  // With no error info pending, an empty string comes back, so this can be streamed after any
  // assertion without a check.
  return info ? com::Narrow(info->description) : std::string();
}

}  // namespace tabulyx::testing
