/*
 * Wraps libxml2 tree walking and attribute reading for presentation parts. Elements are matched by
 * namespace URI and local name, so a prefix never matters. Every function accepts a null node and
 * answers null or nullopt, which lets Descend and the attribute readers chain over missing
 * elements. Attribute values are copied into std::string, and libxml's buffers are freed at once.
 */
#include "platform/office/presentation/xml_nodes.h"

#include <libxml/tree.h>

#include <charconv>

#include "platform/office/presentation/namespaces.h"

namespace tabulyx::office::presentation {
namespace {

// A null libxml string reads as empty.
std::string_view View(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string_view(); }

std::optional<std::string> Taken(xmlChar* value) {
  if (!value) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  // The copy is made before xmlFree releases the buffer libxml allocated for the attribute.
  xmlFree(value);
  return text;
}

}  // namespace

bool IsElement(const xmlNode* node, std::string_view ns, std::string_view name) {
  // An element without a namespace never matches, since its ns is null.
  return node && node->type == XML_ELEMENT_NODE && node->ns && View(node->ns->href) == ns && View(node->name) == name;
}

xmlNode* Child(xmlNode* parent, std::string_view ns, std::string_view name) {
  for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    if (IsElement(child, ns, name)) return child;
  }
  return nullptr;
}

std::vector<xmlNode*> Children(xmlNode* parent, std::string_view ns, std::string_view name) {
  std::vector<xmlNode*> found;
  for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    if (IsElement(child, ns, name)) found.push_back(child);
  }
  return found;
}

xmlNode* Descend(xmlNode* node, std::string_view ns, std::initializer_list<std::string_view> path) {
  // Once a step is missing, Child gets null and every later step stays null.
  for (std::string_view name : path) node = Child(node, ns, name);
  return node;
}

std::optional<std::string> Attr(const xmlNode* node, const char* name) {
  if (!node) return std::nullopt;
  return Taken(xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name)));
}

std::optional<std::string> RelAttr(const xmlNode* node, const char* name) {
  if (!node) return std::nullopt;
  const std::string ns(kRelationshipsNs);
  // c_str() gives the NUL-terminated URI that xmlGetNsProp takes.
  return Taken(xmlGetNsProp(node, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(ns.c_str())));
}

std::optional<std::int64_t> IntAttr(const xmlNode* node, const char* name) {
  std::optional<std::string> text = Attr(node, name);
  if (!text) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole value must be a number: "12px", " 12", "+12", an empty value and one beyond int64
  // all give nullopt.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

}  // namespace tabulyx::office::presentation
