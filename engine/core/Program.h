#pragma once
// Who the program is. The program says it once, first thing in main, before anything reads it;
// the engine then names it in its one-line messages ("name: cannot ..."), the usage line, the
// window's title and the folders of the user's data and caches.
#include <string>

namespace eng {

struct ProgramIdentity {
  std::string name = "program";   // what messages start with and the usage line shows
  std::string title = "Program";  // the window's title and the folder name of its data and caches
};

void SetProgramIdentity(ProgramIdentity identity);
const ProgramIdentity& Program();
// Program().name, for printf-style messages.
const char* ProgramName();

}  // namespace eng
