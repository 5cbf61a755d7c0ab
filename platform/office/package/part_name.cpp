/*
 * String functions for OPC part names that fold only ASCII case. They validate names, build
 * case-insensitive keys and extensions, map between a source and its relationships part, and
 * convert between relative targets and absolute part names. Each result depends only on the
 * arguments.
 */
#include "platform/office/package/part_name.h"

#include <vector>

namespace tabulyx::office::package {
namespace {

// Only A-Z are folded, so keys do not depend on locale. The bytes of non-ASCII letters pass
// unchanged, and their case still counts.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The trailing slash is kept: "/xl/workbook.xml" gives "/xl/", and a name without "/" gives empty.
std::string_view FolderOf(std::string_view part) {
  const size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

}  // namespace

std::string PartNameProblem(std::string_view name) {
  if (name.empty() || name[0] != '/') return "a part name starts with \"/\"";
  if (name.size() == 1) return "a part name names a part, not the package root";
  size_t start = 1;
  // Using "<=" lets the loop reach a final empty segment. Example: "/xl/" reads "xl", then starts
  // at 4 == size, finds an empty segment and is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty()) return "a part name has no empty segments";
    if (segment == "." || segment == "..") return "a part name has no \".\" or \"..\" segments";
    if (segment.back() == '.') return "a segment of a part name does not end with \".\"";
    for (char c : segment) {
      if (c == '\\') return "a part name uses \"/\", not \"\\\"";
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "a part name holds no control characters";
    }
    start = end + 1;
  }
  return {};
}

std::string PartNameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = AsciiLower(c);
  return key;
}

// Examples: "/xl/media/image1.PNG" gives "png"; "/a.b/file" gives empty because its last dot is
// before the last slash; "/xl/.rels" gives "rels".
std::string PartExtension(std::string_view name) {
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return PartNameKey(name.substr(dot + 1));
}

std::string RelationshipsPartName(std::string_view source) {
  // An empty source means the package, as in PackageWriter::SourceOf.
  if (source.empty() || source == "/") return "/_rels/.rels";
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, so "a.xml" becomes
  // "_rels/a.xml.rels".
  const size_t slash = source.rfind('/');
  std::string name(source.substr(0, slash + 1));
  name += "_rels/";
  name += source.substr(slash + 1);
  name += ".rels";
  return name;
}

bool IsRelationshipsPartName(std::string_view name) {
  const std::string key = PartNameKey(name);
  const size_t slash = key.rfind('/');
  // Requires "/_rels/" right before the last segment; slash >= 6 keeps the substr in range.
  // "/_rels/.rels" matches with slash 6. "/xl/rels/a.rels" fails, and so does "_rels/a.rels",
  // whose slash is 5.
  return key.size() > 5 && key.ends_with(".rels") && slash != std::string::npos && slash >= 6 &&
         std::string_view(key).substr(slash - 6, 7) == "/_rels/";
}

std::string RelationshipsSource(std::string_view relationships_part) {
  if (!IsRelationshipsPartName(relationships_part)) return {};
  const size_t slash = relationships_part.rfind('/');
  // Example: in "/xl/_rels/a.rels" slash is 9, so the folder is the first 4 characters, "/xl/".
  const std::string_view folder = relationships_part.substr(0, slash - 5);  // up to and with the "/" before "_rels"
  const std::string_view file = relationships_part.substr(slash + 1);
  const std::string_view source_file = file.substr(0, file.size() - 5);
  // A relationships part named just ".rels" has a source only at the root. "/xl/_rels/.rels" gives
  // empty.
  if (source_file.empty()) return folder == "/" ? "/" : std::string();
  return std::string(folder) + std::string(source_file);
}

std::string RelativeTarget(std::string_view from, std::string_view to) {
  // When `from` has no "/", npos + 1 wraps to 0 and the folder is empty.
  const std::string_view folder = from.substr(0, from.rfind('/') + 1);
  size_t common = 0;
  // common moves only at a matching "/", so only whole folders are shared. Example: folder
  // "/word/charts/" and target "/word/embeddings/a.xlsx" share "/word/" (common 6). The one "/"
  // left in "charts/" gives "../", then "embeddings/a.xlsx".
  for (size_t i = 0; i < folder.size() && i < to.size() && folder[i] == to[i]; ++i)
    if (folder[i] == '/') common = i + 1;
  std::string target;
  for (size_t i = common; i < folder.size(); ++i)
    if (folder[i] == '/') target += "../";
  target += to.substr(common);
  return target;
}

std::string ResolveTarget(std::string_view source, std::string_view target) {
  // A target starting with "/" is absolute; otherwise it is joined to the source's folder. When
  // that folder is empty, the next line supplies the leading "/".
  std::string joined = target.starts_with("/") ? std::string(target) : std::string(FolderOf(source)) + std::string(target);
  if (joined.empty() || joined[0] != '/') joined.insert(joined.begin(), '/');
  std::vector<std::string_view> segments;
  std::string_view rest(joined);
  rest.remove_prefix(1);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    // Example: "/xl/drawings/" + "../charts/chart1.xml" gives xl, drawings; ".." pops drawings;
    // then charts and chart1.xml follow. Empty segments from "//" and "." segments are dropped.
    if (segment == "..") {
      if (segments.empty()) return {};
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string resolved;
  for (std::string_view segment : segments) {
    resolved += '/';
    resolved += segment;
  }
  // When every segment cancels, as with "a/..", the result is the root "/".
  return resolved.empty() ? "/" : resolved;
}

}  // namespace tabulyx::office::package
