// The five exporters by name, program id and output format: how a host in
// this process finds and creates one.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/export/export_object.h"

namespace tabulyx::deliverables {

struct ExporterEntry {
  std::string name;                  // "Flatwright"
  std::u16string prog_id;            // "Flatwright.Export"
  std::vector<std::string> formats;  // "csv", "text", ...
  const framework::DeliverableInfo& (*info)();
  std::unique_ptr<framework::CExport> (*create)();
};

// All exporters, in the order of the product's list.
const std::vector<ExporterEntry>& Exporters();

// The exporter named by its deliverable name, program id (with or without
// version) or a format name, all without regard to case; null when none.
const ExporterEntry* FindExporter(std::string_view key);

}  // namespace tabulyx::deliverables
