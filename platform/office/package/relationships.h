// Relationships of a package or of one part, and their part XML
// ("_rels/*.rels"): written by the package writer, read by the reader.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/office_status.h"

namespace tabulyx::office::package {

// The namespace every relationship type of Office Open XML lives under:
// kOfficeDocumentRelationships + "worksheet", + "styles", ...
inline constexpr std::string_view kOfficeDocumentRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct Relationship {
  std::string id;      // "rId1"
  std::string type;    // full type URI
  std::string target;  // as written: relative to the source's folder, or a URI
  bool external = false;
};

// The relationships part: <Relationships> with one <Relationship> each.
std::string RelationshipsXml(const std::vector<Relationship>& relationships);

// Reads a relationships part; fails with the parser's reason, or for a
// relationship without Id, Type or Target.
Status ParseRelationshipsXml(std::string_view xml, std::vector<Relationship>& relationships);

}  // namespace tabulyx::office::package
