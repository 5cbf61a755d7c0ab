// The exporters the host knows by name: their program ids, the formats that
// choose them and the library files they are installed as.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tabulyx::host {

struct ExporterName {
  std::string name;                  // "Flatwright"
  std::u16string prog_id;            // "Flatwright.Export"
  std::vector<std::string> formats;  // "csv", "text", ...
  std::string library;               // "Flatwright.so", next to the tool
};

// The five exporters, in the order of the product's list.
const std::vector<ExporterName>& KnownExporters();

// The exporter named by its name, program id (with or without version) or a
// format, all without regard to case; null when none. Any other text that
// looks like a program id ("Vendor.Class") is not known here but may still
// be registered: see ProgIdFor.
const ExporterName* FindExporterName(std::string_view key);

// The program id to create for `key`: a known exporter's, or `key` itself
// when it has the form of a program id.
std::u16string ProgIdFor(std::string_view key);

}  // namespace tabulyx::host
