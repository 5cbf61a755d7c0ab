// The table of exporters.
#include "deliverables/catalog.h"

#include <strings.h>

#include "deliverables/common/pending_export.h"
#include "deliverables/docwright/docwright_info.h"
#include "deliverables/flatwright/flatwright_export.h"
#include "deliverables/flatwright/flatwright_info.h"
#include "deliverables/sheetwright/sheetwright_info.h"
#include "deliverables/slidewright/slidewright_info.h"
#include "deliverables/webwright/webwright_info.h"
#include "platform/com/bstr.h"

namespace tabulyx::deliverables {
namespace {

// One instantiation per deliverable's info function, so the table below can hold a plain function
// pointer to create each exporter without capturing anything.
template <const framework::DeliverableInfo& (*Info)()>
std::unique_ptr<framework::CExport> CreatePending() {
  return std::make_unique<PendingExport>(Info());
}

std::unique_ptr<framework::CExport> CreateFlatwright() { return std::make_unique<CFlatwrightExport>(); }

bool SameText(std::string_view a, std::string_view b) {
  // Sizes are compared first, so strncasecmp never reads past the shorter string. An empty key
  // matches only an empty string, and no entry has one.
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

const std::vector<ExporterEntry>& Exporters() {
  // Built once on the first call. The order matters because FindExporter returns the first entry
  // that matches.
  static const std::vector<ExporterEntry> entries = {
      {"Flatwright", u"Flatwright.Export", {"csv", "text", "txt"}, &FlatwrightInfo, &CreateFlatwright},
      {"Webwright", u"Webwright.Export", {"html", "htm"}, &WebwrightInfo, &CreatePending<WebwrightInfo>},
      {"Docwright", u"Docwright.Export", {"docx", "word", "doc"}, &DocwrightInfo, &CreatePending<DocwrightInfo>},
      {"Sheetwright", u"Sheetwright.Export", {"xlsx", "excel", "xls"}, &SheetwrightInfo,
       &CreatePending<SheetwrightInfo>},
      {"Slidewright", u"Slidewright.Export", {"pptx", "powerpoint", "ppt"}, &SlidewrightInfo,
       &CreatePending<SlidewrightInfo>},
  };
  return entries;
}

const ExporterEntry* FindExporter(std::string_view key) {
  for (const auto& entry : Exporters()) {
    // The program id is stored as UTF-16 and narrowed here so that it can be compared with the
    // narrow key.
    std::string prog_id = com::Narrow(entry.prog_id);
    // For example, "docwright.export.1" matches Docwright through prog_id + ".1", and "DOCX"
    // matches it through its formats below, whatever the case.
    if (SameText(key, entry.name) || SameText(key, prog_id) || SameText(key, prog_id + ".1")) return &entry;
    for (const auto& format : entry.formats)
      if (SameText(key, format)) return &entry;
  }
  // Reached for an empty key or any text that matches no name, program id or format.
  return nullptr;
}

}  // namespace tabulyx::deliverables
