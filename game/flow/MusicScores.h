#pragma once
// The game's five music loops, written as scores: each has its own key, tempo and mood. The
// engine plays them under the game's own ids, enum_Music's.
#include "engine/audio/Score.h"
#include "game/model/GameTypes.h"

eng::Score ComposeMusic(enum_Music music);

// Hands the five scores to the engine's clips, in enum_Music's order: the order the worker makes
// them in while the window opens, so before the platform starts. Again later changes nothing;
// false if the engine refused them (another list was given before its worker started).
bool RegisterMusic();
