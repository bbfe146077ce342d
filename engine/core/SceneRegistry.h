#pragma once
// Scene builders by index (and by name for tools such as the sandbox). The game registers its
// scenes at start-up; loading one builds a fresh Scene with that builder.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  struct Entry {
    int index;  // -1 for scenes reached by name only
    std::string name;
    Builder build;
  };

  static void Add(int index, std::string name, Builder build);
  static const Entry* ByIndex(int index);
  static const Entry* ByName(std::string_view name);
  static void Clear();

 private:
  static std::vector<Entry>& entries();
};

}  // namespace eng
