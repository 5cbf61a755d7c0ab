// The renderer settings that change what loading keeps.
#pragma once

namespace tabulyx::document {

struct LoadOptions {
  // Labels of axes and elements will be written as mark-up: those that are
  // not well-formed are escaped while loading (otherwise they stay as written).
  bool use_formatted_labels = false;
};

}  // namespace tabulyx::document
