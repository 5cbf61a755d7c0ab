/*
 * Rebuilds a package from its unpacked files in two passes. The first pass finds and parses the
 * content-types item. The second hands every other file to the package writer in the given order.
 * Relationships files are not added as parts: their entries are replayed on the part they belong
 * to, keeping their ids.
 */
#include "platform/office/package/unpacked_package.h"

#include <string>
#include <vector>

#include "platform/office/package/content_types.h"
#include "platform/office/package/part_name.h"
#include "platform/office/package/relationships.h"

namespace tabulyx::office::package {

Status AddUnpackedFiles(std::span<const PackageFileEntry> files, PackageWriter& package) {
  ContentTypes types;
  bool have_types = false;
  // Content types must be known before any part is added, which is why they get their own pass
  // ahead of the main loop.
  for (const PackageFileEntry& file : files) {
    if (file.path != kContentTypesItemName) continue;
    TABULYX_RETURN_IF_FAILED(ContentTypes::Parse(file.bytes, types));
    have_types = true;
  }
  if (!have_types) return Status::Failure(com::E_INVALIDARG, "The package files hold no [Content_Types].xml");
  for (const PackageFileEntry& file : files) {
    if (file.path == kContentTypesItemName) continue;
    // Archive paths carry no leading slash and part names do, so "xl/workbook.xml" becomes
    // "/xl/workbook.xml".
    const std::string part = "/" + std::string(file.path);
    if (IsRelationshipsPartName(part)) {
      std::vector<Relationship> relationships;
      if (Status read = ParseRelationshipsXml(file.bytes, relationships); !read.ok()) {
        return Status::Failure(read.code(), "Cannot read \"" + part + "\": " + read.message());
      }
      const std::string source = RelationshipsSource(part);
      for (const Relationship& r : relationships) {
        TABULYX_RETURN_IF_FAILED(package.AddRelationshipWithId(source, r.id, r.type, r.target, r.external));
      }
      continue;
    }
    const std::string type = types.TypeOf(part);
    if (type.empty()) return Status::Failure(com::E_INVALIDARG, "The part \"" + part + "\" has no content type");
    TABULYX_RETURN_IF_FAILED(package.AddPart(part, type, file.bytes));
  }
  return {};
}

}  // namespace tabulyx::office::package
