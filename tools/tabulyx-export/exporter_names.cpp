/*
 * Holds the fixed table of known exporters and matches user input against it. A key matches an
 * entry's name, its program id with or without ".1", or any of its format words, with case
 * ignored. ProgIdFor falls back to the key itself when it contains a dot, and otherwise returns an
 * empty id.
 */
#include "tools/tabulyx-export/exporter_names.h"

#include <strings.h>

#include "platform/com/bstr.h"

namespace tabulyx::host {
namespace {

bool SameText(std::string_view a, std::string_view b) {
  // Comparing sizes first keeps strncasecmp within both views, which need not be null-terminated.
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

const std::vector<ExporterName>& KnownExporters() {
  // A function-local static, built once on the first call and shared by every caller after.
  static const std::vector<ExporterName> names = {
      {"Flatwright", u"Flatwright.Export", {"csv", "text", "txt"}, "Flatwright.so"},
      {"Webwright", u"Webwright.Export", {"html", "htm"}, "Webwright.so"},
      {"Docwright", u"Docwright.Export", {"docx", "word", "doc"}, "Docwright.so"},
      {"Sheetwright", u"Sheetwright.Export", {"xlsx", "excel", "xls"}, "Sheetwright.so"},
      {"Slidewright", u"Slidewright.Export", {"pptx", "powerpoint", "ppt"}, "Slidewright.so"},
  };
  return names;
}

const ExporterName* FindExporterName(std::string_view key) {
  for (const auto& entry : KnownExporters()) {
    std::string prog_id = com::Narrow(entry.prog_id);
    // The first entry in table order that matches wins.
    if (SameText(key, entry.name) || SameText(key, prog_id) || SameText(key, prog_id + ".1")) return &entry;
    for (const auto& format : entry.formats)
      if (SameText(key, format)) return &entry;
  }
  return nullptr;
}

std::u16string ProgIdFor(std::string_view key) {
  if (const ExporterName* known = FindExporterName(key)) return known->prog_id;
  if (key.find('.') != std::string_view::npos) return com::Widen(key);
  return {};
}

}  // namespace tabulyx::host
