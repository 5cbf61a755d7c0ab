// CExportProperties: the settings of one export object, kept in a Properties
// XML document (properties/property with name, type and value), filled from
// the deliverable's built-in defaults and merged with callers' documents.
#pragma once
#include <cstdint>
#include <string>

#include "framework/messages/dm_format.h"
#include "platform/com/variant.h"
#include "platform/xml/dom.h"

namespace tabulyx::framework {

class CExportProperties {
 public:
  // `defaults_resource_id`: the module's "PROPERTIES" resource;
  // `invalid_xml_message_id`: the module's invalid-properties-XML message.
  CExportProperties(const MessageModule& module, std::uint32_t defaults_resource_id,
                    std::uint32_t invalid_xml_message_id);
  virtual ~CExportProperties() = default;

  // The whole working document, serialised. E_POINTER for a null `xml`.
  virtual com::HRESULT GetXml(std::u16string* xml);
  // Merges a Properties XML into the working document: known names only,
  // each value read by the caller's type and stored by the declared type.
  // Text that is not XML changes nothing. The first bad value stops the
  // merge (message 2002); earlier properties stay merged.
  virtual com::HRESULT SetXml(const std::u16string* xml);

  // The value text of a property; message 2004 when it is not defined.
  com::HRESULT GetString(const std::u16string& name, std::u16string* value);
  // The value as an integer / boolean (en-US conversion); message 2002 when
  // the text does not convert.
  com::HRESULT GetLong(const std::u16string& name, std::int32_t* value);
  com::HRESULT GetBool(const std::u16string& name, bool* value);

  // Converts `value` to the property's declared type and stores its text
  // ("-1"/"0" for booleans); a name the defaults do not define is ignored.
  // Message 2001 when the value does not convert.
  com::HRESULT SetValue(const std::u16string& name, const com::Variant& value);
  com::HRESULT SetString(const std::u16string& name, const std::u16string& value);
  com::HRESULT SetLong(const std::u16string& name, std::int32_t value);
  com::HRESULT SetBool(const std::u16string& name, bool value);

  // Copies the built-in default of the property into the working document
  // (messages 2006 and 2007).
  com::HRESULT ResetToDefault(const std::u16string& name);

  // XPath of a property's value or declared type; the name is quoted so that
  // any text (apostrophes included) selects exactly that property.
  static std::string ValuePath(const std::u16string& name);
  static std::string TypePath(const std::u16string& name);

 private:
  com::HRESULT EnsureLoaded();
  com::HRESULT GetNodeText(const xml::Document& doc, const std::string& xpath, std::u16string* text);
  com::HRESULT SetNodeText(xml::Document& doc, const std::string& xpath, const std::u16string& text);
  // Reports message `id` with the standard text of a platform call's code.
  com::HRESULT Report(com::HRESULT hr, std::uint32_t id, const Inserts& inserts);
  // Reports message `id` followed by the description of its cause (a node
  // operation's own message); returns the cause's code.
  com::HRESULT Report(const CDMComError& cause, std::uint32_t id, const Inserts& inserts);

  const MessageModule& module_;
  std::uint32_t defaults_resource_id_;
  std::uint32_t invalid_xml_message_id_;
  bool loaded_ = false;
  xml::Document working_;
  xml::Document defaults_;
};

}  // namespace tabulyx::framework
