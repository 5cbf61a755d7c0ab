// "[Content_Types].xml": the content type of every part, as Default entries
// per extension and Override entries for parts whose type differs from
// their extension's default.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/office/office_status.h"

namespace tabulyx::office::package {

inline constexpr std::string_view kContentTypesItemName = "[Content_Types].xml";
inline constexpr std::string_view kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";

class ContentTypes {
 public:
  // Starts with the defaults every package has: "rels" and "xml".
  ContentTypes();

  // Sets the default of an extension (case-insensitive); an existing
  // default keeps its place and takes the new type.
  void SetDefault(std::string_view extension, std::string_view content_type);
  // Records a part's type: nothing when it equals its extension's default;
  // an extension without default other than "xml" gets this type as its
  // default (images, embedded packages); otherwise an Override.
  void AddPart(std::string_view part_name, std::string_view content_type);

  // The type of a part: its Override, else its extension's default; empty
  // when it has neither.
  std::string TypeOf(std::string_view part_name) const;

  std::string Xml() const;
  // Reads "[Content_Types].xml"; fails with the parser's reason.
  static Status Parse(std::string_view xml, ContentTypes& types);

 private:
  const std::string* DefaultOf(std::string_view extension) const;

  std::vector<std::pair<std::string, std::string>> defaults_;   // extension, type
  std::vector<std::pair<std::string, std::string>> overrides_;  // part name, type
};

}  // namespace tabulyx::office::package
