/*
 * Keeps a package's content type table as two ordered lists, one of extension defaults and one of
 * part overrides, and converts between it and "[Content_Types].xml". AddPart decides which list a
 * part's type lands in. TypeOf checks overrides before defaults. Xml writes the defaults and then
 * the overrides in insertion order, and Parse replaces the whole table with what a file holds.
 * Extensions and part names are compared through PartNameKey.
 */
#include "platform/office/package/content_types.h"

#include "platform/com/bstr.h"
#include "platform/office/package/package_xml.h"
#include "platform/office/package/part_name.h"
#include "platform/xml/dom.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::package {

ContentTypes::ContentTypes() {
  SetDefault("rels", kRelationshipsContentType);
  SetDefault("xml", "application/xml");
}

const std::string* ContentTypes::DefaultOf(std::string_view extension) const {
  const std::string key = PartNameKey(extension);
  for (const auto& [ext, type] : defaults_) {
    if (ext == key) return &type;
  }
  return nullptr;
}

void ContentTypes::SetDefault(std::string_view extension, std::string_view content_type) {
  // The stored extension is the PartNameKey form, so Xml writes that form rather than the caller's
  // spelling.
  const std::string key = PartNameKey(extension);
  for (auto& [ext, type] : defaults_) {
    if (ext == key) {
      type = content_type;
      return;
    }
  }
  defaults_.emplace_back(key, content_type);
}

void ContentTypes::AddPart(std::string_view part_name, std::string_view content_type) {
  const std::string extension = PartExtension(part_name);
  const std::string* fallback = DefaultOf(extension);
  // For example, "/xl/workbook.xml" with a workbook type differs from the "xml" default and
  // becomes an Override. A ".png" part with no png default makes its type the png default. A part
  // without an extension always becomes an Override.
  if (fallback && *fallback == content_type) return;
  if (!fallback && !extension.empty()) {
    SetDefault(extension, content_type);
    return;
  }
  overrides_.emplace_back(part_name, content_type);
}

std::string ContentTypes::TypeOf(std::string_view part_name) const {
  const std::string key = PartNameKey(part_name);
  for (const auto& [name, type] : overrides_) {
    // The first matching Override wins, so a repeated part name keeps its earliest type.
    if (PartNameKey(name) == key) return type;
  }
  const std::string* fallback = DefaultOf(PartExtension(part_name));
  return fallback ? *fallback : std::string();
}

std::string ContentTypes::Xml() const {
  xml::StringSink sink;
  xml::XmlWriter w(sink);
  w.StartElement("Types");
  w.Attribute("xmlns", std::string_view("http://schemas.openxmlformats.org/package/2006/content-types"));
  for (const auto& [extension, type] : defaults_) {
    w.StartElement("Default");
    w.Attribute("Extension", std::string_view(extension));
    w.Attribute("ContentType", std::string_view(type));
    w.EndElement("Default", xml::XmlWriter::Empty::SelfClose);
  }
  for (const auto& [name, type] : overrides_) {
    w.StartElement("Override");
    w.Attribute("PartName", std::string_view(name));
    w.Attribute("ContentType", std::string_view(type));
    w.EndElement("Override", xml::XmlWriter::Empty::SelfClose);
  }
  w.EndElement("Types");
  w.EndDocument();
  // The declaration is prepended here because the writer emits only the Types element.
  return std::string(kXmlDeclaration) + sink.Utf8();
}

Status ContentTypes::Parse(std::string_view text, ContentTypes& types) {
  // Clearing the constructor's defaults makes the table reflect only the file. `types` is already
  // emptied when parsing fails.
  types = ContentTypes();
  types.defaults_.clear();
  xml::Document doc;
  if (xml::ParseResult parsed = doc.LoadUtf8(text); !parsed) {
    return Status::Failure(com::E_FAIL, "[Content_Types].xml is not well-formed XML: " + parsed.Describe());
  }
  // Elements match by local name, whatever their namespace. Repeated Default extensions merge
  // through SetDefault: the first position is kept and the last type wins. Overrides are appended
  // as written.
  for (xml::Node node : doc.SelectNodes("/*[local-name()='Types']/*[local-name()='Default']")) {
    types.SetDefault(com::Narrow(node.AttributeOr("Extension")), com::Narrow(node.AttributeOr("ContentType")));
  }
  for (xml::Node node : doc.SelectNodes("/*[local-name()='Types']/*[local-name()='Override']")) {
    types.overrides_.emplace_back(com::Narrow(node.AttributeOr("PartName")), com::Narrow(node.AttributeOr("ContentType")));
  }
  return {};
}

}  // namespace tabulyx::office::package
