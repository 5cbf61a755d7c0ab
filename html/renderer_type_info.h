// The IRenderer dispatch interface of the HTML renderer class and the
// enumerations of the HTML exporter's type library.
#pragma once
#include <vector>

#include "platform/com/type_library.h"

namespace tabulyx::html {

// IRenderer: the renderer's settings as properties, Css, TableName and
// Render, in slot order.
com::InterfaceInfo RendererInterface(const com::IID& iid);

// DisplayOption, LayoutStyle, PresentationStyle, ChartStructure, ChartType
// and CellItemType, with their members' values and help strings.
std::vector<com::EnumInfo> HtmlEnumerations();

}  // namespace tabulyx::html
