// fateroll: the program. Parses the command line, registers the game's scenes and runs the
// frame loop.
#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/SceneRegistry.h"

int main(int argc, char** argv) {
  eng::ParseResult parsed = eng::ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(eng::HelpText().c_str(), stdout);
    return 0;
  }
  eng::App app(parsed.options);
  if (!eng::SceneRegistry::ByIndex(0)) {
    std::fprintf(stderr, "fateroll: the game has no scenes yet; running the empty frame loop\n");
  } else if (parsed.options.scene.empty()) {
    app.LoadScene(0);
  } else if (parsed.options.scene == "sandbox") {
    app.LoadScene(std::string("sandbox"));
  } else {
    app.LoadScene(std::stoi(parsed.options.scene));
  }
  return app.Run();
}
