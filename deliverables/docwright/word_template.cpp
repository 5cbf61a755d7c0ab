/*
 * Packs the built-in Word template into package bytes from its unpacked parts among Docwright's
 * resources. Each resource file becomes an entry under its own name, and the writer packs the
 * entries into a string sink. `bytes` is replaced only after every step succeeds.
 */
#include "deliverables/docwright/word_template.h"

#include <vector>

#include "deliverables/docwright/docwright_info.h"
#include "platform/office/package/package_writer.h"
#include "platform/office/package/unpacked_package.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::deliverables {

office::Status BuiltInWordTemplate(std::string& bytes) {
  const std::string_view module = DocwrightInfo().module.module;
  const std::vector<res::ResourceFile> files =
      res::FindResourceFolder(module, kWordTemplateResourceType, kWordTemplateResourceId);
  // When the resource folder holds no files, the call fails and leaves `bytes` unchanged.
  if (files.empty()) return office::Status::Failure(com::E_FAIL, "The built-in Word template is missing");
  std::vector<office::package::PackageFileEntry> entries;
  entries.reserve(files.size());
  for (const res::ResourceFile& file : files) entries.push_back({file.name, file.bytes});
  xml::StringSink sink;
  office::package::PackageWriter package(sink);
  // A failure while adding the entries or finishing the package returns early, also leaving
  // `bytes` unchanged.
  TABULYX_RETURN_IF_FAILED(office::package::AddUnpackedFiles(entries, package));
  TABULYX_RETURN_IF_FAILED(package.Finish());
  bytes = sink.Take();
  return {};
}

}  // namespace tabulyx::deliverables
