#pragma once

#include "cli/CommandLine.h"
#include "explorer/model/OrbitSettings.h"
#include "explorer/model/SliceSettings.h"

// The explorer's settings that a --render command line asks for.
explorer::SliceSettings sliceSettingsOf(const CommandLine& command);
explorer::OrbitSettings orbitSettingsOf(const CommandLine& command);

// Draws the picture that --render asks for into its folder, without a
// window; the exit code: 0, or 1 when the folder cannot be made or written.
int renderPictures(const CommandLine& command);
