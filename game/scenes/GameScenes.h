#pragma once
// Registers the game's scenes with the engine: 0 title, 1 game, 2 ending, 3 intro.
void RegisterGameScenes();
