#pragma once
// The dice test table: a few cubes on the physics table that can be flicked with the
// pointer, with text in both scripts and an emoji portrait. Reached through `--scene sandbox`,
// never from the game's screens.

void RegisterSandboxScene();
