#include "text/TextKinds.h"

#include "core/KindRegistry.h"

namespace nubo {

void RegisterTextKinds(KindRegistry&) {}

}  // namespace nubo
