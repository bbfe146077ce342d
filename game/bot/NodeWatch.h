#pragma once
// What the app's watchdog counts as progress in this game: a node entered (a new step in the run
// report), whoever plays (the bot, a replay, a person).
namespace eng {
class App;
}

void WatchNodesEntered(eng::App& app);
