#pragma once
// Carries the save event: the map generator raises it at the start of every map, and
// GameManager answers it by writing the save file.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

using Del_SaveData = std::function<void()>;

class SaveManager : public eng::Component {
 public:
  eng::Event<> OnSaveData;
};
