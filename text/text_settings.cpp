// The nine settings the text renderer reads from the Properties XML.
#include "text/text_settings.h"

#include <string>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/xml/dom.h"
#include "text/delimiter_character.h"
#include "tables_xml/render_error.h"

namespace tabulyx::text {

using tables_xml::InQuotes;
using tables_xml::RaiseRenderError;
namespace {

constexpr std::u16string_view kSource = u"CTextProperties::Load";

// A null message text gives an empty string, so the error text still reads.
std::u16string SystemMessage(com::HRESULT hr) {
  const char16_t* text = com::SystemMessageText(hr);
  return text ? std::u16string(text) : std::u16string();
}

// Converts a setting's value; a failure names the setting and the value.
com::Variant Convert(const com::Variant& in, com::VarType vt, std::string_view name,
                     std::u16string_view value_text, std::u16string_view wanted) {
  com::Variant out;
  // The fixed US English locale makes numbers and dates read the same on every machine, for
  // example 1.5 with a point.
  const com::HRESULT hr = com::ChangeType(out, in, vt, com::LOCALE_EN_US, 0);
  if (com::Failed(hr)) {
    RaiseRenderError(kSource, u"The setting " + InQuotes(com::Widen(name)) + u" has the value " +
                                  InQuotes(value_text) + u", which is not " + std::u16string(wanted) +
                                  u": " + SystemMessage(hr));
  }
  return out;
}

// The value converted by its declared type number; numbers other than the
// ones listed give 0.
com::Variant TypedValue(std::string_view name, std::u16string_view type_text,
                        const std::u16string& value_text) {
  // The type text is first read as a 32-bit number; a type text that is not a number raises,
  // naming the setting.
  const com::Variant type_number = Convert(com::Variant::Str(std::u16string(type_text)), com::VT_I4,
                                           name, type_text, u"a type number");
  const com::Variant text = com::Variant::Str(value_text);
  switch (type_number.i4()) {
    case com::VT_I2: return Convert(text, com::VT_I2, name, value_text, u"an integer");
    case com::VT_I4: return Convert(text, com::VT_I4, name, value_text, u"a long integer");
    case com::VT_R4: return Convert(text, com::VT_R4, name, value_text, u"a single");
    case com::VT_R8: return Convert(text, com::VT_R8, name, value_text, u"a double");
    case com::VT_CY: return Convert(text, com::VT_CY, name, value_text, u"a currency amount");
    case com::VT_DATE: return Convert(text, com::VT_DATE, name, value_text, u"a date");
    // A string type keeps the value text exactly as written.
    case com::VT_BSTR: return text;
    case com::VT_BOOL: return Convert(text, com::VT_BOOL, name, value_text, u"a boolean");
    case com::VT_UI1: return Convert(text, com::VT_UI1, name, value_text, u"a byte");
    // The 0 is still converted later: as a flag it reads as off, and as a delimiter as code 0.
    default: return com::Variant::I2(0);
  }
}

struct Setting {
  std::string_view name;
  com::Variant value;
  std::u16string value_text;  // as written, for error descriptions
};

Setting ReadSetting(const xml::Document& doc, std::string_view name) {
  // Callers pass only fixed names from this file, and only the first property with that name is
  // read.
  const std::string xpath = "/properties/property[name = '" + std::string(name) + "']";
  const xml::Node property = doc.SelectSingleNode(xpath);
  if (!property) {
    RaiseRenderError(kSource, u"The Properties XML has no setting " + InQuotes(com::Widen(name)));
  }
  const xml::Node type = property.SelectSingleNode("type");
  const xml::Node value = property.SelectSingleNode("value");
  // The message names whichever child is absent, and names the type when both are.
  if (!type || !value) {
    RaiseRenderError(kSource, u"The setting " + InQuotes(com::Widen(name)) + u" has no " +
                                  (type ? u"value" : u"type"));
  }
  std::u16string value_text = value.Text();
  com::Variant typed = TypedValue(name, type.Text(), value_text);
  return Setting{name, std::move(typed), std::move(value_text)};
}

bool ReadFlag(const xml::Document& doc, std::string_view name) {
  const Setting s = ReadSetting(doc, name);
  // The typed value is converted again, so a setting typed as a number also works as a flag: any
  // nonzero value, such as 2, reads as on.
  return Convert(s.value, com::VT_BOOL, name, s.value_text, u"a boolean").boolean() != com::VARIANT_FALSE;
}

char16_t ReadDelimiter(const xml::Document& doc, std::string_view name) {
  const Setting s = ReadSetting(doc, name);
  // Converting to a 16-bit integer raises for values outside -32768 to 32767; 9 gives a tab and 44
  // a comma.
  return DelimiterCharacter(
      Convert(s.value, com::VT_I2, name, s.value_text, u"a 16-bit character code").i2());
}

}  // namespace

TextSettings ReadTextSettings(std::u16string_view properties_xml) {
  xml::Document doc;
  // An unparsable document raises before any setting is looked up.
  const xml::ParseResult parsed = doc.Load(properties_xml);
  if (!parsed) {
    RaiseRenderError(kSource, u"The Properties XML could not be read: " + com::Widen(parsed.Describe()));
  }
  TextSettings s;
  // Settings are read in this order, and the first missing or unconvertible one raises, so an
  // error names only that setting.
  const Setting destination = ReadSetting(doc, "Destination");
  // A Destination typed as a number becomes its text.
  s.destination = Convert(destination.value, com::VT_BSTR, destination.name, destination.value_text,
                          u"a text").str();
  s.launch_application = ReadFlag(doc, "LaunchApplication");
  s.display_annotations = ReadFlag(doc, "DisplayAnnotations");
  s.use_element_labels = ReadFlag(doc, "UseElementLabels");
  s.use_variable_labels = ReadFlag(doc, "UseVariableLabels");
  s.field_delimiter = ReadDelimiter(doc, "FieldDelimiter");
  s.table_delimiter = ReadDelimiter(doc, "TableDelimiter");
  // Interactive and OverwriteOutput are read last, so they are checked only after both delimiters.
  s.interactive = ReadFlag(doc, "Interactive");
  s.overwrite_output = ReadFlag(doc, "OverwriteOutput");
  return s;
}

}  // namespace tabulyx::text
