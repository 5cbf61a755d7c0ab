/*
 * Turns a list of relationships into the XML of a relationships part and reads such a part back
 * into a list. Writing emits one Relationship element per entry, in the given order, and parsing
 * returns them in document order, so ids and order survive a round trip between the two functions.
 */
#include "platform/office/package/relationships.h"

#include "platform/com/bstr.h"

#include "platform/office/package/package_xml.h"
#include "platform/xml/dom.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::package {

std::string RelationshipsXml(const std::vector<Relationship>& relationships) {
  xml::StringSink sink;
  xml::XmlWriter w(sink);
  w.StartElement("Relationships");
  w.Attribute("xmlns", std::string_view("http://schemas.openxmlformats.org/package/2006/relationships"));
  for (const Relationship& r : relationships) {
    w.StartElement("Relationship");
    w.Attribute("Id", std::string_view(r.id));
    w.Attribute("Type", std::string_view(r.type));
    w.Attribute("Target", std::string_view(r.target));
    // TargetMode is written only for external targets, and the parser treats anything but
    // "External" as internal, so an internal relationship needs no attribute.
    if (r.external) w.Attribute("TargetMode", std::string_view("External"));
    w.EndElement("Relationship", xml::XmlWriter::Empty::SelfClose);
  }
  w.EndElement("Relationships", xml::XmlWriter::Empty::SelfClose);
  w.EndDocument();
  return std::string(kXmlDeclaration) + sink.Utf8();
}

Status ParseRelationshipsXml(std::string_view text, std::vector<Relationship>& relationships) {
  // The vector is cleared first, so after a failure it holds only the relationships read before
  // the bad one and nothing from an earlier call.
  relationships.clear();
  xml::Document doc;
  if (xml::ParseResult parsed = doc.LoadUtf8(text); !parsed) {
    return Status::Failure(com::E_FAIL, "The relationships part is not well-formed XML: " + parsed.Describe());
  }
  // The local-name() tests ignore namespaces, so elements match with the relationships namespace,
  // with a prefix or with none.
  for (xml::Node node : doc.SelectNodes("/*[local-name()='Relationships']/*[local-name()='Relationship']")) {
    Relationship r;
    r.id = com::Narrow(node.AttributeOr("Id"));
    r.type = com::Narrow(node.AttributeOr("Type"));
    r.target = com::Narrow(node.AttributeOr("Target"));
    r.external = node.AttributeEquals("TargetMode", "External");
    if (r.id.empty() || r.type.empty() || r.target.empty()) {
      return Status::Failure(com::E_FAIL, "A relationship lacks its Id, Type or Target");
    }
    relationships.push_back(std::move(r));
  }
  return {};
}

}  // namespace tabulyx::office::package
