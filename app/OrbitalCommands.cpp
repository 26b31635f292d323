#include "OrbitalCommands.h"

#include "CubeFile.h"
#include "StateNumbers.h"
#include "StateReport.h"

#include <QSaveFile>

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
    QSaveFile file(command.cubeFile);
    QString reason;
    if (file.open(QIODevice::WriteOnly)) {
        const bool written = hydrogen::writeCube(command.state, grid, [&](std::string_view piece) {
            return file.write(piece.data(), qint64(piece.size())) == qint64(piece.size());
        });
        // A short file's last bytes wait in the buffer: a failed flush is the
        // only sign that the disk is full.
        if (written && file.flush() && file.commit())
            return 0;
        reason = file.errorString();
        file.cancelWriting();
    } else {
        reason = file.errorString();
    }
    std::fprintf(stderr, "hydrogen-wave-functions: cannot write %s: %s\n", qPrintable(command.cubeFile), qPrintable(reason));
    return 1;
}
