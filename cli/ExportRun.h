#pragma once

#include "cli/CommandLine.h"

// Writes the pictures that --export asks for, without showing a window;
// the exit code: 0, or 1 when the folder cannot be made or written.
int exportPictures(const CommandLine& command);
