// The .reg export format (regedit 5.00, UTF-16LE with byte-order mark): parsing and writing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/key_path.h"
#include "platform/registry/reg_value.h"

namespace tabulyx::registry {

// One value line: `"name"=data`, `@=data` (empty name) or `"name"=-`.
struct RegFileValue {
  std::u16string name;
  bool remove = false;  // `=-`: delete the value
  Value value;

  friend bool operator==(const RegFileValue&, const RegFileValue&) = default;
};

// One section: `[key]` with its values, or `[-key]` (delete the key tree).
struct RegFileSection {
  KeyPath key;
  bool remove = false;
  std::vector<RegFileValue> values;
};

// A whole export, sections in file order.
struct RegFile {
  std::vector<RegFileSection> sections;
};

// Why a file was refused: the 1-based line and the reason.
struct RegFileError {
  size_t line = 0;
  std::string reason;

  // "line 7: hex data ends with a comma"
  std::string Describe() const;
};

// True when `bytes` starts as an export: byte-order mark FF FE, the line
// "Windows Registry Editor Version 5.00" and an empty line.
bool StartsAsRegExport(std::string_view bytes);

// Reads a whole export. False with `error` set when the file is not a valid
// export or is cut short (unclosed section or string, hex list ending in a
// comma or continuation, odd byte count); `file` is then untouched.
// Line ends may be CRLF or LF; `;` starts a comment line.
bool ParseRegFile(std::string_view bytes, RegFile& file, RegFileError& error);

// Writes `file` as regedit exports: byte-order mark, header, empty line, each
// section followed by an empty line, CRLF line ends, hex data wrapped after
// 77 columns with ",\". Texts that a quoted string cannot hold (line breaks,
// inner NULs, no terminator) are written as hex(1). False with `error` set
// when a key or value name cannot be written (it holds a line break or NUL).
bool WriteRegFile(const RegFile& file, std::string& bytes, std::string& error);

}  // namespace tabulyx::registry
