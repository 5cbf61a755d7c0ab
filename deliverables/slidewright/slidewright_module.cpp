// The Slidewright library: entry points over its module.
#include "deliverables/common/pending_module.h"
#include "deliverables/slidewright/slidewright_info.h"
#include "framework/registration/module_entry_points.h"

TABULYX_MODULE_ENTRY_POINTS(tabulyx::deliverables::PendingModule<tabulyx::deliverables::SlidewrightInfo>)
