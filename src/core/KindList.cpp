#include "core/KindRegistry.h"
#include "frontend/Showcase.h"

namespace nubo {

void RegisterKinds(KindRegistry& r) { r.Add<PlatformShowcase>(); }

}  // namespace nubo
