#include "cli/OrbitalCommands.h"

#include "canvas/SavedFile.h"
#include "hydrogen/CubeFile.h"
#include "hydrogen/StateNumbers.h"
#include "hydrogen/StateReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

int describeState(const CommandLine& command)
{
    const hydrogen::StateNumbers numbers = hydrogen::numbersOf(command.state);
    const std::string text = command.json ? hydrogen::reportJson(command.state, numbers)
                                          : hydrogen::reportText(command.state, numbers);
    std::fputs(text.c_str(), stdout);
    return 0;
}

int writeCubeFile(const CommandLine& command)
{
    hydrogen::CubeGrid grid;
    grid.points = command.points;
    grid.extent = command.extent ? *command.extent : hydrogen::defaultCubeExtent(command.state);
    grid.density = command.density;
    QString reason;
    if (files::saveText(command.cubeFile, [&](const files::TextSink& sink) { return hydrogen::writeCube(command.state, grid, sink); }, &reason))
        return 0;
    complainCannotWrite(command.cubeFile, reason);
    return 1;
}
