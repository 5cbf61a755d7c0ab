// Small accessors of the axis model.
#include "document/axis.h"

namespace tabulyx::document {

const NamedList<ElementHeading>& ElementHeading::SubHeadings() const {
  static const NamedList<ElementHeading> kNone;
  return sub_headings ? *sub_headings : kNone;
}

}  // namespace tabulyx::document
