// The five deliverables' export objects, created directly for tests.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/export/export_object.h"

namespace tabulyx::testing {

struct ExporterUnderTest {
  std::string name;
  const framework::DeliverableInfo& (*info)();
  std::function<std::unique_ptr<framework::CExport>()> create;
};

const std::vector<ExporterUnderTest>& AllExporters();

// A Properties XML of text settings ("Name", "value").
std::u16string SettingsXml(std::initializer_list<std::pair<std::u16string, std::u16string>> values);

// The description of the calling thread's error information ("" when none).
std::string LastErrorText();

}  // namespace tabulyx::testing
