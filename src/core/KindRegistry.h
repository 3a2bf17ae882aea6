// Entity kinds by name, so that scene layouts (assets/scenes/NAME.scene) can name what they hold.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/World.h"

namespace nubo {

class KindRegistry {
 public:
  using Factory = std::function<Entity*(World&, double x, double y)>;

  template <class T>
  void Add() {
    factories_[T::kKindName] = [](World& w, double x, double y) { return w.Create<T>(x, y); };
  }
  // A name that makes something other than a kind of its own: one of the buttons of a table.
  void Add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
  // Null when the name is unknown.
  Entity* Create(const std::string& name, World& world, double x, double y) const;
  bool Knows(const std::string& name) const { return factories_.count(name) != 0; }

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace nubo
