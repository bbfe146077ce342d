#pragma once
// The battle view's content under its view group: the field places, the rolled-dice row, both
// health bars, the two buttons, the turn banner, and the templates of the party's dice, the
// members, their slots and the enemies.
namespace eng {
class Scene;
}
class GameManager;

namespace battle {

class BattleManager;
class EnemyControl;

// Needs the view groups in place (GameManager::list_NodeObj) and the battle levels created.
void BuildBattleView(eng::Scene& scene, GameManager& game, BattleManager& battle, EnemyControl& enemies);

}  // namespace battle
