// Direct walks over element children and attributes, where a repeated XPath query would be quadratic.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/dom.h"

namespace tabulyx::tables_xml {

// The first element child of `parent` named `name` (any element when null);
// a null Node when there is none or `parent` is null.
xml::Node FirstChildElement(xml::Node parent, const char* name = nullptr);

// The next element sibling of `node` named `name` (any element when null);
// a null Node when there is none or `node` is null.
xml::Node NextSiblingElement(xml::Node node, const char* name = nullptr);

// True when `node` is an element with this local name; false for null.
bool IsNamed(xml::Node node, const char* name);

// An attribute's value as UTF-8; nullopt when absent or `node` is null.
std::optional<std::string> AttributeUtf8(xml::Node node, const char* name);

// Calls `visit(name, value)` for every attribute of `element` in document
// order, both as UTF-8. Does nothing for a null Node.
void ForEachAttribute(xml::Node element,
                      const std::function<void(std::string_view name, std::string_view value)>& visit);

}  // namespace tabulyx::tables_xml
