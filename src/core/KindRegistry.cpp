/*
 * Finds the factory filed under a name and runs it in the given world.
 */
#include "core/KindRegistry.h"

namespace nubo {

Entity* KindRegistry::Create(const std::string& name, World& world, double x, double y) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second(world, x, y);
}

}  // namespace nubo
