#pragma once
// What the automatic player knows of the map events and the revival game: it reads the event's
// screen and plans the pointer input of the coming frames, as a person would press and flick.
#include <string>

#include "engine/core/Random.h"

namespace eng {
class App;
}
class BotView;

// Plans the next move on an event screen. Returns the sixtieths of a second of game time to wait
// before planning again, or
// 0 when no event wants anything now; `action` names what it did.
int PlayEvents(eng::App& app, BotView& view, eng::Rng& rng, std::string& action);
