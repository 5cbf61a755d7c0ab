// Writing JSON values: strings escaped (UTF-8 kept, control characters
// escaped) and numbers in their shortest exact form.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::chart {

void AppendJsonString(std::string& out, std::string_view utf8);
// A finite number in its shortest round-trip form; null otherwise.
void AppendJsonNumber(std::string& out, std::optional<double> value);

}  // namespace tabulyx::chart
