#pragma once

#include "cli/CommandLine.h"

// --describe: prints the state's name and numbers; 0, or 1 when standard
// output cannot be written.
int describeState(const CommandLine& command);


// --lines: prints the atom's lines; 0.
int printLines(const CommandLine& command);

// --cube: 0, or 1 when the file cannot be written.
int writeCubeFile(const CommandLine& command);
