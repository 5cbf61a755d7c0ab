// Reads an Open Packaging Conventions package (.xlsx, .crtx, ...): its parts,
// their content types and relationships, each part inflated within the
// reader's limits (see ReadLimits), so a hostile file is refused with a
// clear message instead of exhausting memory.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/office/office_status.h"
#include "platform/office/package/content_types.h"
#include "platform/office/package/relationships.h"
#include "platform/office/package/zip_reader.h"

namespace tabulyx::office::package {

class PackageReader {
 public:
  PackageReader() = default;
  PackageReader(const PackageReader&) = delete;
  PackageReader& operator=(const PackageReader&) = delete;

  // Opens a package from its bytes (kept by the reader). Fails when the
  // bytes are not a zip archive or "[Content_Types].xml" is missing or
  // unreadable.
  Status Open(std::string bytes, ReadLimits limits = {});
  // Opens a file; a failure names the path.
  Status OpenFile(std::u16string_view path, ReadLimits limits = {});

  // The part names ("/xl/workbook.xml"), in archive order, relationships
  // parts included, "[Content_Types].xml" and folder items left out.
  std::vector<std::string> PartNames() const;
  bool HasPart(std::string_view name) const;
  // A part's bytes; fails for a missing part or one past the limits.
  Status ReadPart(std::string_view name, std::string& bytes);
  // A part's content type; empty when the package gives it none.
  std::string ContentType(std::string_view name) const;
  // The relationships of a part ("/" for the package's own); none when the
  // part has no relationships part.
  Status Relationships(std::string_view source, std::vector<Relationship>& relationships);
  // The part the package's first relationship of `type` points to (the
  // main document: kOfficeDocumentRelationships + "officeDocument"); empty
  // when there is none.
  std::string PackagePartOfType(std::string_view type);

 private:
  const ZipReader::Item* FindItem(std::string_view part_name) const;

  std::string bytes_;
  ZipReader zip_;
  ContentTypes content_types_;
  std::unordered_map<std::string, size_t> items_by_key_;  // case-folded part name -> zip item
};

}  // namespace tabulyx::office::package
