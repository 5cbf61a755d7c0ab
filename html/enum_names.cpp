// Name lookups over the type library's enumerations, so each name exists in one place only.
#include "html/enum_names.h"

#include <vector>

#include "html/renderer_type_info.h"
#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

// The member's help string is its English name.
const com::EnumInfo* FindEnumeration(std::u16string_view enumeration) {
  static const std::vector<com::EnumInfo> kEnumerations = HtmlEnumerations();
  for (const com::EnumInfo& e : kEnumerations) {
    if (e.name == enumeration) return &e;
  }
  return nullptr;
}

}  // namespace

std::optional<std::int32_t> EnumValueOf(std::u16string_view enumeration, std::u16string_view name) {
  const com::EnumInfo* e = FindEnumeration(enumeration);
  if (!e) return std::nullopt;
  for (const auto& member : e->members) {
    if (com::EqualsIgnoreCase(member.help, name)) return member.value;
  }
  return std::nullopt;
}

std::u16string EnumNameOf(std::u16string_view enumeration, std::int32_t value) {
  const com::EnumInfo* e = FindEnumeration(enumeration);
  if (!e) return {};
  for (const auto& member : e->members) {
    if (member.value == value) return member.help;
  }
  return {};
}

}  // namespace tabulyx::html
