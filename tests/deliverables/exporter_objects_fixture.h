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

}  // namespace tabulyx::testing
