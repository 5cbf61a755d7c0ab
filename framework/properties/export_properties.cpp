// The properties store.
#include "framework/properties/export_properties.h"

#include "framework/messages/message_library.h"
#include "platform/com/bstr.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::framework {
namespace {

constexpr std::uint32_t kMsgErrorSettingProperty = 2001;
constexpr std::uint32_t kMsgInvalidValue = 2002;
constexpr std::uint32_t kMsgErrorSettingNode = 2003;
constexpr std::uint32_t kMsgErrorGettingNode = 2004;
constexpr std::uint32_t kMsgLoadFailed = 2005;
constexpr std::uint32_t kMsgNoDefault = 2006;
constexpr std::uint32_t kMsgCannotSetDefault = 2007;

// NOVALUEPROP stops a conversion from reading an object's default value property, and
// NOUSEROVERRIDE ignores the user's own locale settings. Together with the en-US locale, this
// keeps conversions here independent of the user's settings.
constexpr std::uint16_t kConversionFlags = com::VARIANT_NOVALUEPROP | com::VARIANT_NOUSEROVERRIDE;

// An XPath string literal for any text: '...' or "..." when one quote kind
// is absent, else concat() of pieces.
std::string XPathLiteral(const std::u16string& text) {
  // When both quote kinds are present, the text is cut at each apostrophe, each piece is quoted in
  // apostrophes, and the apostrophe itself is given as "'". For example, a'b"c becomes concat('a',
  // "'", 'b"c').
  std::string utf8 = com::Narrow(text);
  if (utf8.find('\'') == std::string::npos) return "'" + utf8 + "'";
  if (utf8.find('"') == std::string::npos) return "\"" + utf8 + "\"";
  std::string out = "concat(";
  size_t start = 0;
  bool first = true;
  // When a quote ends the text, the loop runs once more and adds an empty '' piece, which leaves
  // the concatenated value unchanged.
  while (start <= utf8.size()) {
    size_t quote = utf8.find('\'', start);
    std::string piece = utf8.substr(start, quote == std::string::npos ? std::string::npos : quote - start);
    if (!first) out += ", ";
    out += "'" + piece + "'";
    first = false;
    if (quote == std::string::npos) break;
    out += ", \"'\"";
    start = quote + 1;
  }
  return out + ")";
}

// For the name Destination and the child value, this gives /properties/property[name =
// 'Destination']/value.
std::string PropertyPath(const std::u16string& name, const char* child) {
  return "/properties/property[name = " + XPathLiteral(name) + "]/" + child;
}

// The type element holds a variant type as decimal text, which is parsed as a 16-bit integer and
// taken as that type's number.
com::HRESULT ToTypeNumber(const std::u16string& text, com::VarType* type) {
  com::Variant number;
  com::HRESULT hr = com::ChangeType(number, com::Variant::Str(text), com::VT_I2, com::LOCALE_EN_US, kConversionFlags);
  if (com::Failed(hr)) return hr;
  *type = static_cast<com::VarType>(static_cast<std::uint16_t>(number.i2()));
  return com::S_OK;
}

}  // namespace

// The constructor stores only the ids; nothing is loaded until the first call that needs the
// documents.
CExportProperties::CExportProperties(const MessageModule& module, std::uint32_t defaults_resource_id,
                                     std::uint32_t invalid_xml_message_id)
    : module_(module), defaults_resource_id_(defaults_resource_id), invalid_xml_message_id_(invalid_xml_message_id) {}

std::string CExportProperties::ValuePath(const std::u16string& name) { return PropertyPath(name, "value"); }
std::string CExportProperties::TypePath(const std::u16string& name) { return PropertyPath(name, "type"); }

com::HRESULT CExportProperties::Report(com::HRESULT hr, std::uint32_t id, const Inserts& inserts) {
  // The platform calls here leave no error information of their own, so the
  // description comes from the code, never from a stale earlier error.
  com::GetErrorInfo();
  return Report(CDMComError(hr), id, inserts);
}

// The message is formatted from the cause with the message id and inserts, then shown through
// ReportError. The cause's code is returned, so callers can return this call directly.
com::HRESULT CExportProperties::Report(const CDMComError& cause, std::uint32_t id, const Inserts& inserts) {
  auto message = NewMessage(module_, cause.hr());
  message->FormatWithError(cause, id, inserts);
  ReportError(module_, message->GetText());
  return cause.hr();
}

// Both documents are parsed from the same resource text: working_ takes every change, while
// defaults_ keeps the values as loaded for ResetToDefault. A missing resource fails with no
// message. loaded_ is set only after both documents parse, so a failed load is tried again on the
// next call.
com::HRESULT CExportProperties::EnsureLoaded() {
  if (loaded_) return com::S_OK;
  auto text = res::LoadTextResource(module_.module, "PROPERTIES", defaults_resource_id_);
  if (!text) return com::E_FAIL;
  xml::Document working;
  xml::Document defaults;
  if (!working.Load(*text) || !defaults.Load(*text)) {
    auto message = NewMessage(module_, com::E_FAIL);
    message->Format(kMsgLoadFailed);
    ReportError(module_, message->GetText());
    return com::E_FAIL;
  }
  working_ = std::move(working);
  defaults_ = std::move(defaults);
  loaded_ = true;
  return com::S_OK;
}

com::HRESULT CExportProperties::GetNodeText(const xml::Document& doc, const std::string& xpath,
                                            std::u16string* text) {
  xml::Node node = doc.SelectSingleNode(xpath);
  // A missing node is reported (2004) with the XPath as its insert.
  if (!node) return Report(com::E_FAIL, kMsgErrorGettingNode, {com::Widen(xpath)});
  *text = node.Text();
  return com::S_OK;
}

com::HRESULT CExportProperties::SetNodeText(xml::Document& doc, const std::string& xpath, const std::u16string& text) {
  xml::Node node = doc.SelectSingleNode(xpath);
  if (!node) return com::S_OK;  // a name the document does not define is ignored
  // The value is written as a CDATA section, so text containing < or & needs no escaping.
  xml::Node section = doc.CreateCDataSection(text);
  xml::Node old = node.FirstChild();
  // An empty value element (<value/>) has no child to replace: the section
  // becomes its content.
  bool ok = old ? node.ReplaceChild(section, old) : node.AppendChild(section);
  if (!ok) return Report(com::E_FAIL, kMsgErrorSettingNode, {com::Widen(xpath), text});
  return com::S_OK;
}

// This serializes the working document, with every change made so far.
com::HRESULT CExportProperties::GetXml(std::u16string* xml) {
  if (!xml) return com::E_POINTER;
  if (com::HRESULT hr = EnsureLoaded(); com::Failed(hr)) return hr;
  *xml = working_.Serialize();
  return com::S_OK;
}

com::HRESULT CExportProperties::SetXml(const std::u16string* xml) {
  if (!xml) return com::E_INVALIDARG;
  if (com::HRESULT hr = EnsureLoaded(); com::Failed(hr)) return hr;
  xml::Document caller;
  caller.Load(*xml);  // text that does not parse leaves an empty document: nothing to merge
  // Each property needs name, type and value elements, or it is skipped. Its value is first
  // converted to the caller's declared type, and SetValue then converts it to this store's
  // declared type. The first failure stops the merge, and the properties before it stay applied.
  for (xml::Node property : caller.SelectNodes("/properties/property")) {
    xml::Node name = property.SelectSingleNode("name");
    xml::Node type = property.SelectSingleNode("type");
    xml::Node value = property.SelectSingleNode("value");
    if (!name || !type || !value) continue;
    std::u16string name_text = name.Text();
    com::VarType caller_type = com::VT_EMPTY;
    com::Variant converted;
    com::HRESULT hr = ToTypeNumber(type.Text(), &caller_type);
    if (com::Succeeded(hr))
      hr = com::ChangeType(converted, com::Variant::Str(value.Text()), caller_type, com::LOCALE_EN_US, kConversionFlags);
    // An empty name fails here too (E_INVALIDARG), named "Unknown" below.
    if (com::Succeeded(hr)) hr = SetValue(name_text, converted);
    if (com::Failed(hr)) return Report(hr, kMsgInvalidValue, {name_text.empty() ? u"Unknown" : name_text});
  }
  return com::S_OK;
}

// This reads the working document's value text as stored, with no type check.
com::HRESULT CExportProperties::GetString(const std::u16string& name, std::u16string* value) {
  if (!value) return com::E_POINTER;
  if (name.empty()) return com::E_INVALIDARG;
  if (com::HRESULT hr = EnsureLoaded(); com::Failed(hr)) return hr;
  return GetNodeText(working_, ValuePath(name), value);
}

com::HRESULT CExportProperties::GetLong(const std::u16string& name, std::int32_t* value) {
  if (!value) return com::E_POINTER;
  std::u16string text;
  if (com::HRESULT hr = GetString(name, &text); com::Failed(hr)) return hr;
  com::Variant number;
  // The text is parsed with en-US rules, so "12" gives 12; text that is not a number is reported
  // as an invalid value under the property's name.
  com::HRESULT hr = com::ChangeType(number, com::Variant::Str(text), com::VT_I4, com::LOCALE_EN_US, kConversionFlags);
  if (com::Failed(hr)) return Report(hr, kMsgInvalidValue, {name});
  *value = number.i4();
  return com::S_OK;
}

com::HRESULT CExportProperties::GetBool(const std::u16string& name, bool* value) {
  if (!value) return com::E_POINTER;
  std::u16string text;
  if (com::HRESULT hr = GetString(name, &text); com::Failed(hr)) return hr;
  com::Variant flag;
  // The same en-US conversion is made to VT_BOOL, and a failure is reported as an invalid value.
  com::HRESULT hr = com::ChangeType(flag, com::Variant::Str(text), com::VT_BOOL, com::LOCALE_EN_US, kConversionFlags);
  if (com::Failed(hr)) return Report(hr, kMsgInvalidValue, {name});
  *value = flag.boolean() != 0;
  return com::S_OK;
}

// A name the document does not define is accepted and ignored. The value passes through the
// declared type and back to text, so it must be convertible: storing u"abc" where a number is
// declared fails with 2001, while SetLong of 5 on a string property stores "5".
com::HRESULT CExportProperties::SetValue(const std::u16string& name, const com::Variant& value) {
  if (name.empty()) return com::E_INVALIDARG;
  if (com::HRESULT hr = EnsureLoaded(); com::Failed(hr)) return hr;
  xml::Node type_node = working_.SelectSingleNode(TypePath(name));
  if (!type_node) return com::S_OK;  // not a property of this deliverable
  com::VarType declared = com::VT_EMPTY;
  com::Variant typed;
  com::Variant text;
  com::HRESULT hr = ToTypeNumber(type_node.Text(), &declared);
  if (com::Succeeded(hr)) hr = com::ChangeType(typed, value, declared, com::LOCALE_EN_US, kConversionFlags);
  if (com::Succeeded(hr)) hr = com::ChangeType(text, typed, com::VT_BSTR, com::LOCALE_EN_US, kConversionFlags);
  if (com::Failed(hr)) return Report(hr, kMsgErrorSettingProperty, {name});
  // A node that cannot be set has reported itself: its message follows ours.
  if (hr = SetNodeText(working_, ValuePath(name), text.str()); com::Failed(hr))
    return Report(CDMComError::FromCurrent(hr), kMsgErrorSettingProperty, {name});
  return com::S_OK;
}

com::HRESULT CExportProperties::SetString(const std::u16string& name, const std::u16string& value) {
  return SetValue(name, com::Variant::Str(value));
}

com::HRESULT CExportProperties::SetLong(const std::u16string& name, std::int32_t value) {
  return SetValue(name, com::Variant::I4(value));
}

com::HRESULT CExportProperties::SetBool(const std::u16string& name, bool value) {
  return SetValue(name, com::Variant::Bool(value));
}

// The value text is copied from defaults_, the unchanged copy of the resource, into working_. A
// missing default is reported as 2006, and a failed write as 2007.
com::HRESULT CExportProperties::ResetToDefault(const std::u16string& name) {
  if (name.empty()) return com::E_INVALIDARG;
  if (com::HRESULT hr = EnsureLoaded(); com::Failed(hr)) return hr;
  const std::string xpath = ValuePath(name);
  std::u16string text;
  // The node's own message (2004, 2003) follows ours.
  if (com::HRESULT hr = GetNodeText(defaults_, xpath, &text); com::Failed(hr))
    return Report(CDMComError::FromCurrent(hr), kMsgNoDefault, {name});
  if (com::HRESULT hr = SetNodeText(working_, xpath, text); com::Failed(hr))
    return Report(CDMComError::FromCurrent(hr), kMsgCannotSetDefault, {name});
  return com::S_OK;
}

}  // namespace tabulyx::framework
