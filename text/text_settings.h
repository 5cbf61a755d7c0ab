// The nine settings the text renderer reads from the Properties XML.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::text {

struct TextSettings {
  std::u16string destination;         // the file to write
  bool launch_application = false;    // open the file once written
  bool display_annotations = true;    // write the eight annotation texts
  bool use_element_labels = true;     // element labels instead of names
  bool use_variable_labels = true;    // variable labels instead of names
  bool interactive = false;           // read for completeness; the renderer asks nothing
  bool overwrite_output = false;      // an existing destination may be replaced
  char16_t field_delimiter = u'\t';   // written after every field
  char16_t table_delimiter = u'\f';   // written on a line of its own after every table
};

// Reads the nine settings, converting each value by its declared type number
// (en-US). Throws script::ScriptError when the text is not XML, a setting or
// its type or value is missing, or a value does not convert.
TextSettings ReadTextSettings(std::u16string_view properties_xml);

}  // namespace tabulyx::text
