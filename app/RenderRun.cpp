/*
 * Renders one slice picture of a state into a PNG file and prints its path once the file is saved.
 * The command line is first turned into slice settings, and both the file name and the picture are
 * made from those same settings, so the two agree.
 */
#include "RenderRun.h"

#include "PictureExport.h"
#include "SlicePicture.h"
#include "SliceRenderer.h"

#include <QDir>
#include <QFileInfo>


#include <cstdio>

explorer::SliceSettings sliceSettingsOf(const CommandLine& command)
{
    explorer::SliceSettings settings;
    settings.state = command.state;
    settings.plane = command.plane;
    settings.offset = command.offset;
    // An extent that was not given becomes 0. The parser accepts only lengths above 0, so the two
    // cases stay apart.
    settings.extent = command.extent ? *command.extent : 0.0;
    settings.quantity = command.density ? explorer::Quantity::Density : explorer::Quantity::Phase;
    settings.scale = command.logScale ? explorer::BrightnessScale::Logarithmic : explorer::BrightnessScale::Linear;
    return settings;
}

int renderPictures(const CommandLine& command)
{
    const QString folder = command.folder;
    if (!pictures::makeFolder(folder))
        return 1;
    const explorer::SliceSettings settings = sliceSettingsOf(command);
    explorer::SliceRenderer renderer;
    explorer::PictureOptions options;
    options.plain = command.plain;
    const QString path = QDir(folder).filePath(explorer::sliceFileName(settings));
    QString reason;
    if (!pictures::savePng(explorer::slicePicture(renderer, settings, command.size, options), path, &reason)) {
        std::fprintf(stderr, "hydrogen-wave-functions: cannot write %s: %s\n", qPrintable(path), qPrintable(reason));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
