/*
 * Keeps one process-wide identity, which the setter replaces whole.
 */
#include "engine/core/Program.h"

#include <utility>

namespace eng {

namespace {

// Built on first call, so static initialisers can use it.
ProgramIdentity& identity() {
  static ProgramIdentity id;
  return id;
}

}  // namespace

void SetProgramIdentity(ProgramIdentity id) { identity() = std::move(id); }
const ProgramIdentity& Program() { return identity(); }
// The pointer holds only until the next SetProgramIdentity.
const char* ProgramName() { return identity().name.c_str(); }

}  // namespace eng
