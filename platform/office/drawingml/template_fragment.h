// One element of a template's chart part copied for writing into ours: the
// chart and drawing namespaces get the c: and a: prefixes our parts
// declare, and what cannot come along is left out (elements of other
// namespaces such as extension lists and Office's alternate content, and
// elements that refer to the template's relationships: pictures and links
// the chart part would not have).
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace tabulyx::office::drawingml {

// Local names of the chart namespace's child elements that are left out
// as well (a template's data labels of single points, say).
std::string CopyTemplateElement(_xmlNode* element, const std::vector<std::string_view>& leave_out = {});

// The namespace test every template reader needs: true for an element of
// the chart namespace with this local name.
bool IsChartElement(const _xmlNode* node, std::string_view local_name);

}  // namespace tabulyx::office::drawingml
