/*
 * Keeps a process-wide list of scene builders that is searched linearly by index or name.
 */
#include "engine/core/SceneRegistry.h"

#include <algorithm>

namespace eng {

std::vector<SceneRegistry::Entry>& SceneRegistry::entries() {
  // Created on first use, so registering from another file's static initialiser works whatever the
  // initialisation order.
  static std::vector<Entry> list;
  return list;
}

void SceneRegistry::Add(int index, std::string name, Builder build) {
  auto& list = entries();
  // A new entry replaces any with the same name or the same non-negative index; entries at -1
  // clash by name only.
  std::erase_if(list, [&](const Entry& e) { return (index >= 0 && e.index == index) || e.name == name; });
  list.push_back({index, std::move(name), std::move(build)});
}

// The returned pointer is into the vector, so don't keep it across Add or Clear.
const SceneRegistry::Entry* SceneRegistry::ByIndex(int index) {
  for (auto& e : entries())
    if (e.index == index) return &e;
  return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::ByName(std::string_view name) {
  for (auto& e : entries())
    if (e.name == name) return &e;
  return nullptr;
}

void SceneRegistry::Clear() { entries().clear(); }

}  // namespace eng
