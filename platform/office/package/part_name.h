// Part names of an Open Packaging Conventions package ("/xl/workbook.xml")
// and the names derived from them: the relationships part of a source, the
// part a relative relationship target points to, the zip item name.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::office::package {

// Empty when `name` is a valid part name: it starts with "/", its segments
// are not empty, not "." or "..", do not end with "." and hold no "\" or
// control characters; otherwise the reason it is not.
std::string PartNameProblem(std::string_view name);

// Part names compare without regard to ASCII case ("/XL/a.xml" = "/xl/A.xml").
std::string PartNameKey(std::string_view name);

// The extension after the last "." of the last segment, lower-cased; empty
// when there is none.
std::string PartExtension(std::string_view name);

// The relationships part of a source part: "/xl/_rels/workbook.xml.rels";
// the package's own ("/") is "/_rels/.rels".
std::string RelationshipsPartName(std::string_view source);

// True for a name of the form ".../_rels/*.rels" (written by the package
// itself, never added as a part).
bool IsRelationshipsPartName(std::string_view name);

// The source part of a relationships part: "/xl/_rels/workbook.xml.rels"
// -> "/xl/workbook.xml", "/_rels/.rels" -> "/"; empty for a name that is
// not a relationships part's.
std::string RelationshipsSource(std::string_view relationships_part);

// The part a relative (or "/"-absolute) target of `source` names:
// ("/xl/workbook.xml", "worksheets/sheet1.xml") -> "/xl/worksheets/sheet1.xml",
// ("/xl/drawings/drawing1.xml", "../charts/chart1.xml") -> "/xl/charts/chart1.xml".
// Empty when ".." climbs above the root.
std::string ResolveTarget(std::string_view source, std::string_view target);

// The target that names part `to` from part `from`, relative to the folder
// of `from`: ("/word/charts/chart1.xml", "/word/embeddings/a.xlsx") ->
// "../embeddings/a.xlsx".
std::string RelativeTarget(std::string_view from, std::string_view to);

// The zip item name of a part: the part name without its leading "/".
inline std::string_view ZipItemName(std::string_view part_name) {
  return part_name.empty() || part_name[0] != '/' ? part_name : part_name.substr(1);
}

}  // namespace tabulyx::office::package
