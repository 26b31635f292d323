#pragma once

#include "CommandLine.h"

// --describe: prints the state's name and numbers; 0, or 1 when standard
// output cannot be written.
int describeState(const CommandLine& command);

#include "CubeFile.h"

#include <QString>

// Writes the state's cube file whole or not at all; false, with the reason,
// when it cannot.
bool saveCubeFile(const hydrogen::State& state, const hydrogen::CubeGrid& grid, const QString& path, QString* reason);

// --cube: 0, or 1 when the file cannot be written.
int writeCubeFile(const CommandLine& command);
