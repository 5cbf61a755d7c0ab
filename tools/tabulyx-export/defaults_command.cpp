/*
 * Prints an exporter's built-in settings, either as the Properties XML the exporter returns or,
 * with --describe, as a table of name, type, default and meaning built from the loaded settings.
 * The table's helpers count UTF-8 characters rather than bytes and pad each cell to its column.
 * Long meanings are wrapped so that later lines start under the meaning column.
 */
#include "tools/tabulyx-export/defaults_command.h"

#include <algorithm>
#include <string>

#include "platform/com/bstr.h"
#include "tools/tabulyx-export/console_output.h"
#include "tools/tabulyx-export/exporter_names.h"
#include "tools/tabulyx-export/host_texts.h"
#include "tools/tabulyx-export/settings_input.h"

namespace tabulyx::host {
namespace {

constexpr size_t kLineWidth = 110;
// This limits only how wide a default can make its column; a longer default still prints in full
// and pushes that row's meaning to the right.
constexpr size_t kMaxDefaultWidth = 22;

size_t Characters(const std::string& text) {
  size_t characters = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "é" counts
  // as one character.
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

std::string Padded(std::string text, size_t width) {
  // Widths count characters, not UTF-8 bytes.
  const size_t characters = Characters(text);
  if (characters < width) text.append(width - characters, ' ');
  else text += ' ';
  return text;
}

// Words wrapped at kLineWidth, each line after the first indented.
std::string Wrapped(const std::string& text, size_t indent) {
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // Breaks before a word that would overflow, and never splits a word. With indent 40, a
    // 60-character line and a 10-character word, 40+60+1+10=111 > 110, so the word starts a new
    // line.
    if (!line.empty() && indent + line.size() + 1 + word.size() > kLineWidth) {
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    // Steps past the space; two spaces in a row produce an empty word, which adds one extra space
    // to the line.
    start = end + 1;
  }
  return out + line;
}

std::string ShownDefault(const ExporterSettings& settings, const std::u16string& name) {
  std::string shown = com::Narrow(settings.DefaultOf(name));
  // Settings of type 11 show as true or false: "0" reads as false and anything else as true.
  if (settings.TypeOf(name) == 11) return Text(shown == "0" ? Say::kFalseValue : Say::kTrueValue);
  return shown.empty() ? Text(Say::kEmptyValue) : shown;
}

// Columns as wide as their widest entry (the default's up to a limit), the
// meaning and the values wrapped beside them.
void PrintTable(const ExporterSettings& settings, std::ostream& out) {
  // These are minimum widths; every entry adds 2 to its length so columns are separated by at
  // least two spaces.
  size_t name_width = 8, type_width = 5, default_width = 8;
  for (const std::u16string& name : settings.Names()) {
    // The name's length is in UTF-16 units, which matches its character count only outside
    // surrogate pairs.
    name_width = std::max(name_width, name.size() + 2);
    type_width = std::max(type_width, Characters(TypeInWords(settings.TypeOf(name))) + 2);
    default_width = std::max(default_width, std::min(kMaxDefaultWidth, Characters(ShownDefault(settings, name)) + 2));
  }
  // The meaning starts at this column, and its wrapped lines are indented by the same amount.
  const size_t meaning_column = name_width + type_width + default_width;
  out << Padded(Text(Say::kColumnSetting), name_width) << Padded(Text(Say::kColumnType), type_width)
      << Padded(Text(Say::kColumnDefault), default_width) << Text(Say::kColumnMeaning) << "\n";
  for (const std::u16string& name : settings.Names()) {
    const framework::SettingDescription* described = settings.Describe(name);
    out << Padded(com::Narrow(name), name_width) << Padded(TypeInWords(settings.TypeOf(name)), type_width)
        << Padded(ShownDefault(settings, name), default_width)
        << Wrapped(described ? com::Narrow(described->meaning) : std::string(), meaning_column) << "\n";
    if (described && !described->values.empty())
      out << std::string(meaning_column, ' ') << Wrapped(Text(Say::kValuesLine, {ValuesInWords(*described)}), meaning_column + 2)
          << "\n";
  }
}

}  // namespace

int PrintDefaults(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  std::unique_ptr<ExporterClient> exporter;
  const std::u16string prog_id = ProgIdFor(cl.exporter);
  // The failure names the program id tried, which is empty when the exporter key is neither known
  // nor dotted.
  if (CallResult r = ExporterClient::Create(prog_id, exporter); !r.ok())
    return Report(err, r, Text(Say::kCannotCreate, {com::Narrow(prog_id)}));
  if (cl.describe) {
    ExporterSettings settings;
    if (CallResult r = settings.Load(*exporter); !r.ok()) return Report(err, r);
    PrintTable(settings, out);
    return kExitSuccess;
  }
  std::u16string xml;
  if (CallResult r = exporter->GetPropertiesXml(xml); !r.ok()) return Report(err, r);
  out << com::Narrow(xml);
  // Ends the output with exactly one newline, without doubling one the XML already has.
  if (!xml.empty() && xml.back() != u'\n') out << "\n";
  return kExitSuccess;
}

}  // namespace tabulyx::host
