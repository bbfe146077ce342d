#pragma once
// The enemy side's scene content beside the battle view: the enemy slot template, the enemy
// die template, the health bars' hit feedback and the effect templates.
#include <array>

#include "engine/core/Scene.h"
#include "game/model/GameTypes.h"

namespace eng {
class GameObject;
}

namespace battle {

class BattleManager;
class EnemyControl;

// The enemy die's faces: red and blue twice, the colours of the plain blows and of the stuns,
// so an enemy side acts often enough to matter; green and yellow once.
inline constexpr std::array<DiceColor, 6> kEnemyDieFaces = {DiceColor::Red,  DiceColor::Blue,   DiceColor::Green,
                                                            DiceColor::Red,  DiceColor::Yellow, DiceColor::Blue};

eng::Template EnemySlotTemplate();
eng::Template EnemyDieTemplate();
// Needs the battle's health bars in place.
void BuildEnemyView(eng::Scene& scene, eng::GameObject& view, BattleManager& battle, EnemyControl& enemies);

}  // namespace battle
