/*
 * Keeps the property elements of one properties block as name and XML pairs in the order they
 * arrived, with at most one entry per name, and writes them inside a wrapper element sorted by the
 * schema order for the block's PropertyKind. Set replaces an entry where it stands and appends a
 * new one. Write sorts only pointers, so the stored order never changes, and names the tables do
 * not list keep their arrival order after every listed one. The free helpers build and read back
 * the `<w:name w:val="..."/>` elements that the lists hold.
 */
#include "platform/office/wordprocessing/property_list.h"

#include <algorithm>
#include <array>

namespace tabulyx::office::wordprocessing {
namespace {

// Element orders of the schema's property sequences; a name not listed
// (an extension a template brought) goes last, in the order it came.
constexpr std::array kParagraphOrder{
    "pStyle", "keepNext", "keepLines", "pageBreakBefore", "framePr", "widowControl", "numPr",
    "suppressLineNumbers", "pBdr", "shd", "tabs", "suppressAutoHyphens", "kinsoku", "wordWrap",
    "overflowPunct", "topLinePunct", "autoSpaceDE", "autoSpaceDN", "bidi", "adjustRightInd", "snapToGrid",
    "spacing", "ind", "contextualSpacing", "mirrorIndents", "suppressOverlap", "jc", "textDirection",
    "textAlignment", "textboxTightWrap", "outlineLvl", "divId", "cnfStyle", "rPr", "sectPr", "pPrChange"};
constexpr std::array kRunOrder{
    "rStyle", "rFonts", "b", "bCs", "i", "iCs", "caps", "smallCaps", "strike", "dstrike", "outline", "shadow",
    "emboss", "imprint", "noProof", "snapToGrid", "vanish", "webHidden", "color", "spacing", "w", "kern",
    "position", "sz", "szCs", "highlight", "u", "effect", "bdr", "shd", "fitText", "vertAlign", "rtl", "cs",
    "em", "lang", "eastAsianLayout", "specVanish", "oMath", "rPrChange"};
constexpr std::array kTableOrder{
    "tblStyle", "tblpPr", "tblOverlap", "bidiVisual", "tblStyleRowBandSize", "tblStyleColBandSize", "tblW", "jc",
    "tblCellSpacing", "tblInd", "tblBorders", "shd", "tblLayout", "tblCellMar", "tblLook", "tblCaption",
    "tblDescription", "tblPrChange"};
constexpr std::array kRowOrder{"cnfStyle", "divId", "gridBefore", "gridAfter", "wBefore", "wAfter", "cantSplit",
                               "trHeight", "tblHeader", "tblCellSpacing", "jc", "hidden", "ins", "del",
                               "trPrChange"};
constexpr std::array kCellOrder{
    "cnfStyle", "tcW", "gridSpan", "hMerge", "vMerge", "tcBorders", "shd", "noWrap", "tcMar", "textDirection",
    "tcFitText", "vAlign", "hideMark", "headers", "cellIns", "cellDel", "cellMerge", "tcPrChange"};

// Linear search that returns the name's index in `order`. A name not in the table gets N, which
// sorts after every listed index 0..N-1. For example, an unknown row property ranks 15, one past
// "trPrChange".
template <size_t N>
size_t RankIn(const std::array<const char*, N>& order, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (name == order[i]) return i;
  return N;
}

size_t Rank(PropertyKind kind, std::string_view name) {
  switch (kind) {
    case PropertyKind::Paragraph: return RankIn(kParagraphOrder, name);
    case PropertyKind::Run: return RankIn(kRunOrder, name);
    case PropertyKind::Table: return RankIn(kTableOrder, name);
    case PropertyKind::TableRow: return RankIn(kRowOrder, name);
    case PropertyKind::TableCell: return RankIn(kCellOrder, name);
  }
  // Reached only for a kind value outside the five enumerators; such a value ranks every name
  // equally, so the stable sort keeps the insertion order.
  return 0;
}

}  // namespace

// Names compare exactly and case-sensitively. A replaced element keeps its slot, which matters for
// unlisted names, whose relative order comes from their slots.
void PropertyList::Set(std::string_view name, std::string xml) {
  for (auto& [key, element] : items_) {
    if (key == name) {
      element = std::move(xml);
      return;
    }
  }
  items_.emplace_back(std::string(name), std::move(xml));
}

// Erases every entry with this name; a name that is not present leaves the list as it was.
void PropertyList::Remove(std::string_view name) {
  std::erase_if(items_, [&](const auto& item) { return item.first == name; });
}

// The pointer points into items_, so a later Set that appends, or a Remove, can leave it dangling.
const std::string* PropertyList::Find(std::string_view name) const {
  for (const auto& [key, element] : items_)
    if (key == name) return &element;
  return nullptr;
}

void PropertyList::Write(std::string& out, PropertyKind kind, std::string_view wrapper, std::string_view leading) const {
  // An empty list with no leading part writes nothing, not even an empty wrapper. A leading part
  // alone still gets its wrapper.
  if (items_.empty() && leading.empty()) return;
  out += '<';
  out += wrapper;
  out += '>';
  out += leading;
  // One element needs no ordering, so the sort and its allocation are skipped.
  if (items_.size() == 1) {
    out += items_.front().second;
  } else if (!items_.empty()) {
    // Pointers are sorted rather than items_, so Write stays const. stable_sort keeps insertion
    // order among equal ranks. For example, Paragraph items "jc", "pStyle" and an unlisted "x"
    // rank 26, 0 and 36, and are written as pStyle, jc, x.
    std::vector<const std::pair<std::string, std::string>*> sorted;
    sorted.reserve(items_.size());
    for (const auto& item : items_) sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [kind](const auto* a, const auto* b) { return Rank(kind, a->first) < Rank(kind, b->first); });
    for (const auto* item : sorted) out += item->second;
  }
  out += "</";
  out += wrapper;
  out += '>';
}

// Works byte by byte, so UTF-8 passes through unchanged. The apostrophe is not escaped because the
// value always sits inside double quotes.
void AppendAttributeText(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

// Only the value is escaped; `name` is written as given.
std::string ValueElement(std::string_view name, std::string_view value) {
  std::string xml = "<w:";
  xml += name;
  xml += " w:val=\"";
  AppendAttributeText(xml, value);
  xml += "\"/>";
  return xml;
}

// Off is an explicit w:val="0" element, which is not the same as having no element at all.
std::string ToggleElement(std::string_view name, bool on) {
  return on ? "<w:" + std::string(name) + "/>" : ValueElement(name, "0");
}

// Takes the first `w:val="` in the element; 7 is the length of that marker. For `<w:jc
// w:val="center"/>`, start lands on 'c' and the result is "center". Entities are not unescaped,
// and a value with no closing quote gives an empty string.
std::string ValueOf(std::string_view element) {
  const size_t at = element.find("w:val=\"");
  if (at == std::string_view::npos) return {};
  const size_t start = at + 7;
  const size_t end = element.find('"', start);
  return end == std::string_view::npos ? std::string() : std::string(element.substr(start, end - start));
}

}  // namespace tabulyx::office::wordprocessing
