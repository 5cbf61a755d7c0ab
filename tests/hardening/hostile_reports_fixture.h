// Tables XML reports built in the tests: small valid tables to wrap hostile
// content in, and shapes of extreme size or depth.
#pragma once
#include <string>
#include <vector>

namespace tabulyx::testing {

// <Document> around `tables` (Table elements), after `prolog` (a DOCTYPE,
// for instance).
std::string Report(const std::string& tables, const std::string& prolog = "");

// One populated table, `side` elements by `top` elements, one Count cell
// item; `label` is written raw into the first side element's Label and the
// table's title annotation (so it may hold entity references).
std::string Table(const std::string& name, int side, int top, const std::string& label = "Label");

// A table whose side axis nests `depth` variables, each inside the one
// element of the variable above it.
std::string NestedTable(int depth);

// The exporters the hardening tests run, with what they write.
struct Format {
  const char* name;         // --format value
  const char* extension;    // added to the destination
  const char* tables_only;  // the --set that turns charts off ("" when there are none)
};
inline constexpr Format kFormats[] = {{"csv", ".csv", ""},
                                      {"html", ".htm", "DisplayOption=Table Only"},
                                      {"xlsx", ".xlsx", "DisplayCharts=0"},
                                      {"docx", ".docx", "DisplayOption=Table Only"},
                                      {"pptx", ".pptx", "DisplayOption=Table Only"}};

// --set arguments for `format` that leave charts out, followed by `more`.
std::vector<std::string> TablesOnly(const Format& format, std::vector<std::string> more = {});

}  // namespace tabulyx::testing
