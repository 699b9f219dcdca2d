#pragma once
// ContentNotesCheck: what the engine noticed while the checker loaded the content, though it did not
// stop a file loading, as faults naming the file and the key:
//   - a key nothing reads (a misspelt key leaves its default in place, and the game only warns);
//   - a reference to an asset that does not load (a deleted sound clip leaves the game silent there).
// Run it after everything else has loaded what it checks; a place `known` faults already name is skipped.
#include <vector>

#include "tools/levelcheck/ContentFault.h"

// Needs the running Engine::Application the content was loaded in.
std::vector<ContentFault> CheckContentNotes(const std::vector<ContentFault>& known);
