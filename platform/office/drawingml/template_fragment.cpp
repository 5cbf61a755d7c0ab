/*
 * Re-serialises an element of a template's libxml2 tree as standalone XML text, keeping only what
 * can be written back into a new chart part. Copier walks the element recursively and writes chart
 * and drawing elements under the fixed c: and a: prefixes, whatever prefixes the template used. It
 * drops extension lists, elements in other namespaces, elements with a relationship-namespace
 * attribute (those refer to the template package's relationships), and chart elements the caller
 * names in leave_out. IsChartElement tests a node against the chart namespace and a local name.
 */
#include "platform/office/drawingml/template_fragment.h"

#include <libxml/tree.h>

#include <algorithm>

#include "platform/office/drawingml/chart_xml.h"

namespace tabulyx::office::drawingml {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

std::string_view Text(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string_view NamespaceOf(const xmlNs* ns) { return ns ? Text(ns->href) : std::string_view(); }

// Prefixes are chosen from the namespace URI, so the output matches what PartXml declares.
const char* PrefixOf(const xmlNode* node) {
  std::string_view uri = NamespaceOf(node->ns);
  if (uri == kChartNamespace) return "c";
  if (uri == kDrawingNamespace) return "a";
  return nullptr;
}

bool RefersToRelationships(const xmlNode* node) {
  for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
    if (NamespaceOf(attr->ns) == kRelationshipsNamespace) return true;
  }
  return false;
}

class Copier {
 public:
  Copier(xml::XmlWriter& w, const std::vector<std::string_view>& leave_out) : w_(w), leave_out_(leave_out) {}

  void Element(xmlNode* node) {
    const char* prefix = PrefixOf(node);
    // Returning here drops the whole subtree, children included.
    if (!prefix || RefersToRelationships(node)) return;
    std::string_view local = Text(node->name);
    if (local == "extLst") return;
    // leave_out applies only to chart-namespace elements, at any depth, matched by local name.
    if (prefix[0] == 'c' && std::find(leave_out_.begin(), leave_out_.end(), local) != leave_out_.end()) return;
    std::string name = std::string(prefix) + ":" + std::string(local);
    w_.StartElement(name);
    for (xmlAttr* attr = node->properties; attr; attr = attr->next) Attribute(node, attr);
    for (xmlNode* child = node->children; child; child = child->next) {
      if (child->type == XML_ELEMENT_NODE) {
        Element(child);
      } else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        w_.Characters(Text(child->content));
      }
    }
    w_.EndElement(name, xml::XmlWriter::Empty::SelfClose);
  }

 private:
  void Attribute(xmlNode* node, xmlAttr* attr) {
    std::string_view uri = NamespaceOf(attr->ns);
    std::string name;
    // Only unqualified and xml: attributes survive; attributes in any other namespace are left
    // out.
    if (uri.empty()) name = std::string(Text(attr->name));
    else if (uri == kXmlNamespace) name = "xml:" + std::string(Text(attr->name));
    else return;
    // With inLine set, entity references in the value come back substituted. The returned string
    // is freed with xmlFree, and a null result is written as an empty value.
    xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
    w_.Attribute(name, Text(value));
    xmlFree(value);
  }

  xml::XmlWriter& w_;
  const std::vector<std::string_view>& leave_out_;
};

}  // namespace

std::string CopyTemplateElement(_xmlNode* element, const std::vector<std::string_view>& leave_out) {
  xml::StringSink sink;
  xml::XmlWriter w(sink);
  Copier(w, leave_out).Element(element);
  w.EndDocument();
  return sink.Utf8();
}

bool IsChartElement(const _xmlNode* node, std::string_view local_name) {
  // A null node or a non-element node gives false.
  return node && node->type == XML_ELEMENT_NODE && NamespaceOf(node->ns) == kChartNamespace &&
         Text(node->name) == local_name;
}

}  // namespace tabulyx::office::drawingml
