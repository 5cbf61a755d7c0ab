// Excel's reading of a text entered into a cell.
#include "platform/office/excel/cell_entry.h"

#include <optional>

#include "platform/com/bstr.h"
#include "platform/com/locale_numbers.h"
#include "platform/com/number_parse.h"

namespace tabulyx::office::excel {
namespace {

// Only space, tab and no-break space count as blanks; line breaks and other whitespace are not
// trimmed.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The number a text reads as, or nullopt. Hexadecimal and octal forms of
// the automation grammar ("&H10") are no numbers to a spreadsheet.
std::optional<double> ReadNumber(std::u16string_view text, const com::NumberSymbols& symbols) {
  // Any '&' anywhere rules the text out, not just a leading one.
  if (text.empty() || text.find(u'&') != std::u16string_view::npos) return std::nullopt;
  double value = 0;
  if (com::Failed(com::ParseLocaleNumber(text, symbols, value))) return std::nullopt;
  return value;
}

}  // namespace

Status EnterText(spreadsheet::Worksheet& sheet, int row, int column, std::u16string_view text, std::uint32_t lcid) {
  const std::string utf8 = com::Narrow(text);
  const spreadsheet::CellFormat& format = sheet.FormatAt(row, column);
  // A text-formatted cell short-circuits before any parsing and keeps the untrimmed text.
  if (format.number_format == "@") return sheet.SetText(row, column, utf8);
  const com::NumberSymbols& symbols = com::SymbolsForLcid(lcid);
  std::u16string_view number = Trimmed(text);
  // Only one trailing '%' is taken, and blanks may sit on either side of it. For example, " 12.5 %
  // " reads as 12.5 and is stored as 0.125.
  const bool percent = !number.empty() && number.back() == u'%';
  if (percent) number = Trimmed(number.substr(0, number.size() - 1));
  const std::optional<double> value = ReadNumber(number, symbols);
  if (!value) return sheet.SetText(row, column, utf8);
  if (!percent) return sheet.SetNumber(row, column, *value);
  TABULYX_RETURN_IF_FAILED(sheet.SetNumber(row, column, *value / 100));
  // A cell that already has a number format keeps it; only "General" is replaced.
  if (!spreadsheet::IsGeneralFormat(format.number_format)) return Status();
  // The trimmed text is checked for the locale's decimal symbol. For example, "12.5%" gives
  // "0.00%" and "50%" gives "0%".
  const bool decimals = number.find(symbols.decimal) != std::u16string_view::npos;
  spreadsheet::FormatChange change;
  change.number_format = decimals ? "0.00%" : "0%";
  return sheet.Format(spreadsheet::CellRange::Cell(row, column), change);
}

}  // namespace tabulyx::office::excel
