// Linking an axis's headings to the elements and sub-axes they name.
#pragma once
#include "document/axis.h"

namespace tabulyx::document {

// Sets the element of every element heading (sub-element headings through
// the sub-elements of their parent heading's element, at any depth) and the
// sub-axis of every axis heading, names compared without regard to case.
// Throws LoadFailure (2017 with the name) for a name that is not there.
void LinkHeadings(Axis& axis);

}  // namespace tabulyx::document
