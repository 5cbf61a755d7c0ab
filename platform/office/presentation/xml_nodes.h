// Navigation over parsed presentation parts (libxml2 trees), by namespace
// and local name, so that any prefix a file uses reads the same.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace tabulyx::office::presentation {

bool IsElement(const _xmlNode* node, std::string_view ns, std::string_view name);
// The first child element of that name; null when none (or `parent` is null).
_xmlNode* Child(_xmlNode* parent, std::string_view ns, std::string_view name);
std::vector<_xmlNode*> Children(_xmlNode* parent, std::string_view ns, std::string_view name);
// Follows a path of child names in one namespace ("cSld", "spTree").
_xmlNode* Descend(_xmlNode* node, std::string_view ns, std::initializer_list<std::string_view> path);
// An attribute without namespace; nullopt when absent.
std::optional<std::string> Attr(const _xmlNode* node, const char* name);
// An attribute of the relationships namespace (r:id, r:embed).
std::optional<std::string> RelAttr(const _xmlNode* node, const char* name);
std::optional<std::int64_t> IntAttr(const _xmlNode* node, const char* name);

}  // namespace tabulyx::office::presentation
