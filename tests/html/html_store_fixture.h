// A tiny module with HTML settings for tests that need a properties store.
#pragma once
#include <memory>

#include "framework/properties/export_properties.h"

namespace tabulyx::testing {

// A fresh store over the test module's defaults: the HTML chart and style
// settings with their shipped defaults, and UseStyles holding a value that
// is no boolean.
std::unique_ptr<framework::CExportProperties> MakeHtmlStore();

}  // namespace tabulyx::testing
