// What a translation must keep of a text: its inserts (in the order they
// stand when they are taken by position), its access keys and its line
// breaks; and the check that a module's tables say the same in Chinese and
// each of its translations by that measure.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/resources/string_table.h"

namespace tabulyx::testing {

struct TextShape {
  std::vector<std::string> inserts;
  std::multiset<char> access_keys;
  std::vector<std::string> breaks;
  bool operator==(const TextShape&) const = default;
};

inline TextShape ShapeOf(const std::u16string& text) {
  static const std::regex pieces(R"(%[0-9]+![a-z]+!|%s|&[A-Za-z0-9]|\r\n|\n|\r)");
  const std::string narrow = com::Narrow(text);
  TextShape shape;
  for (std::sregex_iterator m(narrow.begin(), narrow.end(), pieces), end; m != end; ++m) {
    const std::string piece = m->str();
    if (piece[0] == '%') shape.inserts.push_back(piece);
    else if (piece[0] == '&') shape.access_keys.insert(static_cast<char>(std::tolower(piece[1])));
    else shape.breaks.push_back(piece == "\r\n" ? "CRLF" : piece == "\n" ? "LF" : "CR");
  }
  if (!text.empty() && text.back() == u'\n') shape.breaks.push_back("at the end");
  // Inserts numbered by position may stand in any order in a sentence.
  if (!shape.inserts.empty() && shape.inserts.front() != "%s") std::sort(shape.inserts.begin(), shape.inserts.end());
  return shape;
}

inline std::string Describe(const TextShape& shape) {
  std::string text = "inserts";
  for (const std::string& insert : shape.inserts) text += " " + insert;
  text += ", keys";
  for (char key : shape.access_keys) text += std::string(" &") + key;
  text += ", breaks";
  for (const std::string& line_break : shape.breaks) text += " " + line_break;
  return text;
}

// Table `table` of `module` stands in Chinese and English or in no
// language, and every translation of the Chinese table (English and any
// further language) has its ids, each text with its Chinese text's shape.
// `line_breaks`: whether the breaks must match (long help texts wrap
// where each language does).
inline void ExpectSameTextsInEveryLanguage(const std::string& module, res::TextTable table,
                                           bool line_breaks = true) {
  const std::vector<std::string> languages = res::ModuleTableLanguages(module, table);
  if (languages.empty()) return;
  const res::StringTable* chinese = res::ModuleStringTable(module, "zh", table);
  ASSERT_NE(chinese, nullptr) << module << ": no Chinese table";
  ASSERT_NE(res::ModuleStringTable(module, "en", table), nullptr) << module << ": no English table";
  for (const std::string& language : languages) {
    if (language == "zh") continue;
    SCOPED_TRACE(module + " in " + (language.empty() ? "every language" : language));
    const res::StringTable* translated = res::ModuleStringTable(module, language, table);
    ASSERT_NE(translated, nullptr);
    EXPECT_EQ(chinese->Ids(), translated->Ids());
    for (std::uint32_t id : chinese->Ids()) {
      const std::u16string* translation = translated->Find(id);
      if (!translation) continue;
      EXPECT_FALSE(translation->empty() && !chinese->Find(id)->empty()) << id << " is empty";
      TextShape expected = ShapeOf(*chinese->Find(id));
      TextShape shape = ShapeOf(*translation);
      if (!line_breaks) expected.breaks = shape.breaks = {};
      EXPECT_TRUE(shape == expected) << id << ": " << Describe(shape) << ", Chinese " << Describe(expected);
    }
  }
}

}  // namespace tabulyx::testing
