/*
 * Carries out --describe and --cube for a parsed command line. A description goes to standard
 * output in one piece. A cube goes through QSaveFile, which replaces the target only at commit, so
 * a failed write leaves an existing file as it was.
 */
#include "OrbitalCommands.h"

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

bool saveCubeFile(const hydrogen::State& state, const hydrogen::CubeGrid& grid, const QString& path, QString* reason)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The cube arrives in pieces; a piece counts as written only if all its bytes were taken.
        const bool written = hydrogen::writeCube(state, grid, [&](std::string_view piece) {
            return file.write(piece.data(), qint64(piece.size())) == qint64(piece.size());
        });
        // A short file's last bytes wait in the buffer: a failed flush is the
        // only sign that the disk is full.
        if (written && file.flush() && file.commit())
            return true;
    }
    // Failures to open, write, flush or commit all end here. The reason is read before the cancel,
    // and a null pointer skips it.
    if (reason)
        *reason = file.errorString();
    file.cancelWriting();
    return false;
}

int writeCubeFile(const CommandLine& command)
{
    hydrogen::CubeGrid grid;
    grid.points = command.points;
    grid.extent = command.extent ? *command.extent : hydrogen::defaultCubeExtent(command.state);
    grid.density = command.density;
    QString reason;
    if (saveCubeFile(command.state, grid, command.cubeFile, &reason))
        return 0;
    std::fprintf(stderr, "hydrogen-wave-functions: cannot write %s: %s\n", qPrintable(command.cubeFile), qPrintable(reason));
    return 1;
}
