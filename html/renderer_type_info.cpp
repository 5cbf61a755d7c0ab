// The IRenderer table and the HTML exporter's enumerations.
#include "html/renderer_type_info.h"

namespace tabulyx::html {
namespace {

using com::MemberInfo;
using com::MemberKind;
using com::VarType;

// Enumerations are 32-bit integers to late binding.
constexpr VarType kEnum = com::VT_I4;

// Each call adds a getter and, when writable, a setter that share the DISPID, the name and the
// help text "property <name>". For example, Property(m, 1, u"Destination", VT_BSTR) pushes a
// PropertyGet with no parameters returning a BSTR, then a PropertyPut taking pVal as a BSTR and
// returning VT_EMPTY.
void Property(std::vector<MemberInfo>& members, com::DISPID id, const char16_t* name, VarType type,
              bool writable = true) {
  std::u16string help = u"property " + std::u16string(name);
  // The getter goes in first, so in the member list each setter directly follows its getter.
  members.push_back(MemberInfo{id, name, MemberKind::PropertyGet, {}, type, help});
  // A boolean put takes the value as given: only the automation true (-1)
  // switches a setting on, so it must see a 1 as a 1.
  const VarType put_type = type == com::VT_BOOL ? com::VT_VARIANT : type;
  // A false here leaves the property with only its getter; Css and RenderSingleTable are the two
  // properties built this way.
  if (writable)
    members.push_back(MemberInfo{id, name, MemberKind::PropertyPut, {{u"pVal", put_type}}, com::VT_EMPTY, help});
}

// Each entry of names is paired by index with values[i]: the first string is the member name and
// the second is its help text. Values must have at least as many entries as names, and any extra
// values are ignored.
com::EnumInfo Enumeration(const char16_t* name, std::vector<std::pair<const char16_t*, const char16_t*>> names,
                          std::vector<std::int32_t> values) {
  com::EnumInfo e;
  e.name = name;
  for (size_t i = 0; i < names.size(); ++i) e.members.push_back({names[i].first, values[i], names[i].second});
  return e;
}

}  // namespace

// Members appear in the order they are pushed, not in DISPID order. Css (6789) sits between
// DisplayOption/LayoutStyle/PresentationStyle and DisplayLogo, and Render (50) between 29 and 30,
// so moving a call here changes the table's order.
com::InterfaceInfo RendererInterface(const com::IID& iid) {
  com::InterfaceInfo i;
  i.iid = iid;
  i.name = u"IRenderer";
  i.help = u"IRenderer Interface";
  auto& m = i.members;
  Property(m, 1, u"Destination", com::VT_BSTR);
  Property(m, 2, u"PrintingPageBreak", com::VT_BOOL);
  // DisplayOption, LayoutStyle, PresentationStyle and the other kEnum properties are plain 32-bit
  // integers to callers; their names come from HtmlEnumerations.
  Property(m, 3, u"DisplayOption", kEnum);
  Property(m, 4, u"LayoutStyle", kEnum);
  Property(m, 5, u"PresentationStyle", kEnum);
  Property(m, 6789, u"Css", com::VT_BSTR, false);
  Property(m, 6, u"DisplayLogo", com::VT_BOOL);
  Property(m, 7, u"DisplayAnnotations", com::VT_BOOL);
  Property(m, 8, u"UseElementLabels", com::VT_BOOL);
  Property(m, 9, u"UseVariableLabels", com::VT_BOOL);
  Property(m, 10, u"EmbedCss", com::VT_BOOL);
  Property(m, 8889, u"CssLocation", com::VT_BSTR);
  Property(m, 11, u"CustomCss", com::VT_BSTR);
  Property(m, 12, u"UseFormattedLabels", com::VT_BOOL);
  Property(m, 13, u"UseStyles", com::VT_BOOL);
  Property(m, 14, u"ChartImageLocation", com::VT_BSTR);
  Property(m, 15, u"HorizontalSideAxis", com::VT_BOOL);
  Property(m, 16, u"IncludeElementIDs", com::VT_BOOL);
  Property(m, 17, u"IncludeTOC", com::VT_BOOL);
  Property(m, 18, u"ChartRowsAsSeries", com::VT_BOOL);
  Property(m, 19, u"ChartSpecialElements", kEnum);
  Property(m, 20, u"TableName", com::VT_BSTR);
  Property(m, 21, u"RenderSingleTable", com::VT_BOOL, false);
  Property(m, 22, u"IncludeCellValues", com::VT_BOOL);
  Property(m, 23, u"IncludeCategories", com::VT_BOOL);
  Property(m, 24, u"IncludeTitleBlock", com::VT_BOOL);
  Property(m, 25, u"OutputBodyOnly", com::VT_BOOL);
  Property(m, 26, u"IndentOutput", com::VT_BOOL);
  Property(m, 27, u"DisplaySeriesBase", com::VT_BOOL);
  Property(m, 28, u"ChartType", kEnum);
  Property(m, 29, u"DisplayLastCategoryBase", com::VT_BOOL);
  // Render is built directly because Property only makes get/put pairs. It takes TablesXml as a
  // BSTR and Output as a VARIANT whose entry carries an extra true flag, and it returns a VARIANT.
  m.push_back(MemberInfo{50,
                         u"Render",
                         MemberKind::Method,
                         {{u"TablesXml", com::VT_BSTR}, {u"Output", com::VT_VARIANT, true}},
                         com::VT_VARIANT,
                         u"method Render"});
  Property(m, 30, u"DisplayTitle", com::VT_BOOL);
  Property(m, 31, u"FormatPercentageAxes", com::VT_BOOL);
  Property(m, 32, u"ChartCellItem", kEnum);
  Property(m, 33, u"ChartCategoryElements", kEnum);
  return i;
}

// Returns six enumerations in this order: DisplayOption, LayoutStyle, PresentationStyle,
// ChartStructure, ChartType and CellItemType.
std::vector<com::EnumInfo> HtmlEnumerations() {
  std::vector<com::EnumInfo> enums;
  enums.push_back(Enumeration(u"DisplayOption",
                              {{u"doTableOnly", u"Table Only"},
                               {u"doTableAndChart", u"Table and Chart"},
                               {u"doChartAndTable", u"Chart and Table"},
                               {u"doChartOnly", u"Chart Only"}},
                              {0, 1, 2, 3}));
  enums.push_back(Enumeration(u"LayoutStyle",
                              {{u"lsSingleDocument", u"Single Document"},
                               {u"lsTableOfContents", u"Table of Contents"},
                               {u"lsFrameTableOfContents", u"Frame Table of Contents"}},
                              {0, 1, 2}));
  enums.push_back(Enumeration(u"PresentationStyle",
                              {{u"psDefault", u"Default"},
                               {u"psBlackAndWhite", u"Black and White"},
                               {u"psCustom1", u"Custom1"},
                               {u"psCustom2", u"Custom2"},
                               {u"psCustom3", u"Custom3"}},
                              {0, 1, 2, 3, 4}));
  enums.push_back(Enumeration(u"ChartStructure",
                              {{u"csNoChart", u"No chart"},
                               {u"csPerElement", u"Per element"},
                               {u"csPerVariable", u"Per variable"},
                               {u"csPerTable", u"Per table"}},
                              {0, 1, 2, 3}));
  // These values are not sequential, and they pair with the names above only by position. For
  // example, ctBarClustered gets 3, ctColumnClustered gets 0 and ctNoChart gets -1, so reordering
  // either list alone mismatches every entry after the change.
  enums.push_back(Enumeration(u"ChartType",
                              {{u"ctBarClustered", u"Clustered Bar"},
                               {u"ctBarStacked", u"Stacked Bar"},
                               {u"ct3DBarClustered", u"3D Clustered Bar"},
                               {u"ct3DBarStacked", u"3D Stacked Bar"},
                               {u"ctColumnClustered", u"Clustered Column"},
                               {u"ctColumnStacked", u"Stacked Column"},
                               {u"ct3DColumnClustered", u"3D Clustered Column"},
                               {u"ct3DColumnStacked", u"3D Stacked Column"},
                               {u"ct3DColumn", u"3D Column"},
                               {u"ctLine", u"Line"},
                               {u"ctLineStacked", u"Stacked Line"},
                               {u"ctLineMarkers", u"Line with Markers"},
                               {u"ctLineMarkersStacked100", u"100% Stacked Line with Markers"},
                               {u"ctPie", u"Pie"},
                               {u"ct3DPie", u"3D Pie"},
                               {u"ctPieExploded", u"Separated Pie"},
                               {u"ct3DPieExploded", u"3D Separated Pie"},
                               {u"ctNoChart", u"No Chart"},
                               {u"ctVariablePreview", u"Variable Preview"}},
                              {3, 4, 51, 52, 0, 1, 47, 48, 46, 6, 8, 7, 11, 18, 58, 19, 59, -1, -2}));
  // A name's position in this array is its value, counting from 0: Count is 0, Mean is 4 and
  // RowRanks, the 32nd entry, is 31. Inserting a name anywhere but the end shifts every value
  // after it.
  static constexpr const char16_t* kCellItems[] = {
      u"Count", u"ColPercent", u"RowPercent", u"TotalPercent", u"Mean", u"Sum", u"Minimum", u"Maximum",
      u"UnweightedCount", u"CumColPercent", u"CumRowPercent", u"Range", u"Mode", u"Median", u"Percentile",
      u"StdDev", u"StdErr", u"Variance", u"Residuals", u"AdjustedResiduals", u"ExpectedValues", u"ValidN",
      u"Indices", u"ColPropResults", u"ColBase", u"RowBase", u"UnweightedColBase", u"UnweightedRowBase",
      u"ProfileResult", u"CellChiSquare", u"ColRanks", u"RowRanks"};
  com::EnumInfo cell_items;
  cell_items.name = u"CellItemType";
  // Value is incremented once per name, so the values run 0 to 31 with no gaps or duplicates.
  std::int32_t value = 0;
  for (const char16_t* name : kCellItems) {
    // The member name gets an "it" prefix while the help text is the bare name: "Mean" becomes
    // itMean with value 4 and help "Mean".
    cell_items.members.push_back({u"it" + std::u16string(name), value++, name});
  }
  // Moved in last, so CellItemType is the final entry in the returned list.
  enums.push_back(std::move(cell_items));
  return enums;
}

}  // namespace tabulyx::html
