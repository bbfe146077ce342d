#pragma once
// The battle's entry in the run report: the step the party token opened for the battle node
// gets {"level", "elite", "turns", "result", "actions"}, rewritten as the battle goes on.
namespace battle {

class BattleManager;

// `result` is "won" or "lost"; nullptr while the battle is undecided ("unfinished").
void RecordBattle(const BattleManager& battle, bool elite, const char* result);

}  // namespace battle
