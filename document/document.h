// The loaded report: its root settings, data set and tables; owns every text of the model.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/named_list.h"
#include "document/table.h"
#include "document/text_pool.h"

namespace tabulyx::document {

struct DataSet {
  std::u16string_view description;  // the survey name (first title line)
};

struct Document {
  // Declared first so that it outlives every view into it.
  TextPool texts;
  std::u16string_view description;     // second title line, as written
  std::u16string_view image_location;  // ends in "/", "\" or "=" unless empty
  std::int32_t locale_id = 0;          // 0: values are plain decimal numbers
  std::optional<DataSet> data_set;
  NamedList<Table> tables;  // report order; Find gives the first of equal names
};

}  // namespace tabulyx::document
