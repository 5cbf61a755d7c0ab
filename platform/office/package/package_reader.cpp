/*
 * Reads an OPC package held in memory. Open keeps the bytes, opens a ZipReader over them, indexes
 * every zip item by its case-folded name and parses [Content_Types].xml. Every part lookup goes
 * through that index, so part names match in any ASCII case. Relationships reads and parses a
 * source's relationships part, and PackagePartOfType resolves a package-level relationship to a
 * part name.
 */
#include "platform/office/package/package_reader.h"

#include "platform/com/bstr.h"
#include "platform/fs/files.h"
#include "platform/office/package/part_name.h"

namespace tabulyx::office::package {

Status PackageReader::Open(std::string bytes, ReadLimits limits) {
  // The bytes move into bytes_ first, and zip_ is opened over bytes_ rather than over the
  // parameter. Clearing the index before opening leaves it empty when the open fails.
  bytes_ = std::move(bytes);
  items_by_key_.clear();
  TABULYX_RETURN_IF_FAILED(zip_.Open(bytes_, limits));
  // try_emplace keeps the first item for each case-folded name. If an archive holds both "a.xml"
  // and "A.XML", lookups find whichever comes first in archive order.
  for (size_t i = 0; i < zip_.items().size(); ++i) items_by_key_.try_emplace(PartNameKey(zip_.items()[i].name), i);
  const ZipReader::Item* types = zip_.Find(kContentTypesItemName);
  if (!types) return Status::Failure(com::E_FAIL, "Not an Office package: [Content_Types].xml is missing");
  std::string xml;
  TABULYX_RETURN_IF_FAILED(zip_.Read(*types, xml));
  return ContentTypes::Parse(xml, content_types_);
}

Status PackageReader::OpenFile(std::u16string_view path, ReadLimits limits) {
  std::string bytes;
  if (!fs::ReadFile(path, bytes)) {
    return Status::Failure(com::HresultFromWin32(com::win32::ERROR_FILE_NOT_FOUND),
                           "Cannot read \"" + com::Narrow(path) + "\"");
  }
  Status opened = Open(std::move(bytes), limits);
  if (!opened.ok()) return Status::Failure(opened.code(), "\"" + com::Narrow(path) + "\": " + opened.message());
  return {};
}

// Example: "/XL/Workbook.xml" drops its "/" and folds to the key "xl/workbook.xml", which finds
// the item stored as "xl/workbook.xml".
const ZipReader::Item* PackageReader::FindItem(std::string_view part_name) const {
  // Part names compare without regard to case; zip names are exact.
  const auto found = items_by_key_.find(PartNameKey(ZipItemName(part_name)));
  return found == items_by_key_.end() ? nullptr : &zip_.items()[found->second];
}

std::vector<std::string> PackageReader::PartNames() const {
  std::vector<std::string> names;
  for (const ZipReader::Item& item : zip_.items()) {
    // Names come straight from the zip items, not from the index, so two items that differ only in
    // case are both listed.
    if (item.name == kContentTypesItemName || item.name.ends_with("/")) continue;
    names.push_back("/" + item.name);
  }
  return names;
}

bool PackageReader::HasPart(std::string_view name) const { return FindItem(name) != nullptr; }

Status PackageReader::ReadPart(std::string_view name, std::string& bytes) {
  const ZipReader::Item* item = FindItem(name);
  if (!item) return Status::Failure(com::E_FAIL, "The package has no part \"" + std::string(name) + "\"");
  return zip_.Read(*item, bytes);
}

std::string PackageReader::ContentType(std::string_view name) const { return content_types_.TypeOf(name); }

Status PackageReader::Relationships(std::string_view source, std::vector<Relationship>& relationships) {
  relationships.clear();
  const std::string rels = RelationshipsPartName(source);
  // A source without a relationships part is not an error: the vector stays empty and the call
  // succeeds.
  if (!HasPart(rels)) return {};
  std::string xml;
  TABULYX_RETURN_IF_FAILED(ReadPart(rels, xml));
  Status parsed = ParseRelationshipsXml(xml, relationships);
  if (!parsed.ok()) return Status::Failure(parsed.code(), rels + ": " + parsed.message());
  return {};
}

std::string PackageReader::PackagePartOfType(std::string_view type) {
  std::vector<Relationship> relationships;
  // A failure to read or parse the package's relationships gives the same empty result as no
  // match. Only the first internal match counts, resolved against "/": for example,
  // "xl/workbook.xml" becomes "/xl/workbook.xml".
  if (!Relationships("/", relationships).ok()) return {};
  for (const Relationship& r : relationships) {
    if (r.type == type && !r.external) return ResolveTarget("/", r.target);
  }
  return {};
}

}  // namespace tabulyx::office::package
