/*
 * Looks at the run report after every frame and tells the app it has progressed whenever the
 * number of steps has changed.
 */
#include "game/bot/NodeWatch.h"

#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"

void WatchNodesEntered(eng::App& app) {
  app.AddEndOfFrameHook([&app, seen = std::size_t{0}]() mutable {
    const nlohmann::json& report = app.report();
    auto steps = report.find("steps");
    std::size_t n = steps != report.end() && steps->is_array() ? steps->size() : 0;
    if (n == seen) return;
    seen = n;
    app.Progressed();
  });
}
