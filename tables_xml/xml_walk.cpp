// Direct walks over element children and attributes, where a repeated XPath query would be quadratic.
#include "tables_xml/xml_walk.h"

#include <libxml/tree.h>

#include <cstring>

namespace tabulyx::tables_xml {
namespace {

// A null name matches any element, so the walk helpers can step over all element children
// regardless of name.
bool Matches(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         (name == nullptr || std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0);
}

xml::Node FirstFrom(xmlNode* node, const xml::Node& owner, const char* name) {
  for (; node != nullptr; node = node->next) {
    // The match is wrapped with the owner's document, so the returned node belongs to the same
    // document.
    if (Matches(node, name)) return xml::Node(node, owner.document());
  }
  return xml::Node();
}

// An attribute's value: the text child libxml2 keeps for it, or the
// concatenation of its children when entity references split it.
std::string AttributeValue(const xmlAttr* attr) {
  const xmlNode* child = attr->children;
  // An attribute with no children yields an empty string, as opposed to nullopt for an attribute
  // that is absent.
  if (child == nullptr) return {};
  // Fast path: a single text child holds the whole value and is copied directly.
  if (child->next == nullptr && child->type == XML_TEXT_NODE && child->content != nullptr) {
    return reinterpret_cast<const char*>(child->content);
  }
  // Otherwise libxml2 joins the child list, resolving entity references, and the result must be
  // released with xmlFree.
  xmlChar* joined = xmlNodeListGetString(attr->doc, attr->children, 1);
  std::string value = joined ? reinterpret_cast<const char*>(joined) : "";
  xmlFree(joined);
  return value;
}

}  // namespace

xml::Node FirstChildElement(xml::Node parent, const char* name) {
  if (!parent) return xml::Node();
  return FirstFrom(parent.raw()->children, parent, name);
}

xml::Node NextSiblingElement(xml::Node node, const char* name) {
  if (!node) return xml::Node();
  // The search starts at the next sibling, so walking siblings one after another visits each node
  // once, in linear time.
  return FirstFrom(node.raw()->next, node, name);
}

bool IsNamed(xml::Node node, const char* name) { return node && Matches(node.raw(), name); }

std::optional<std::string> AttributeUtf8(xml::Node node, const char* name) {
  // Only element nodes carry attributes; any other node type yields nullopt.
  if (!node || node.raw()->type != XML_ELEMENT_NODE) return std::nullopt;
  for (const xmlAttr* attr = node.raw()->properties; attr != nullptr; attr = attr->next) {
    // libxml2 stores an attribute's local name without its prefix, so the first attribute with
    // that local name is returned.
    if (std::strcmp(reinterpret_cast<const char*>(attr->name), name) == 0) return AttributeValue(attr);
  }
  return std::nullopt;
}

void ForEachAttribute(xml::Node element,
                      const std::function<void(std::string_view name, std::string_view value)>& visit) {
  if (!element || element.raw()->type != XML_ELEMENT_NODE) return;
  for (const xmlAttr* attr = element.raw()->properties; attr != nullptr; attr = attr->next) {
    // The value is copied into a string that lives only for this call, so the view passed to
    // `visit` must not be kept after it returns.
    const std::string value = AttributeValue(attr);
    visit(reinterpret_cast<const char*>(attr->name), value);
  }
}

}  // namespace tabulyx::tables_xml
