#include "app/Unit1.h"
#include "app/WindowStyle.h"
#include "cli/CommandLine.h"
#include "cli/ExportRun.h"
#include "cli/OrbitalCommands.h"
#include "cli/RenderRun.h"
#include "explorer/render/FreedMemory.h"
#include "explorer/window/ExplorerWindow.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Standard output's errors show only when it is flushed: a full disk or a
// closed pipe is reported as the GNU tools do, in one line with exit code 1.
int withOutputChecked(int code)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return code;
    complain(CommandLine::tr("write error: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int k = 1; k < argc; ++k) {
        // A name that the locale's encoding cannot hold would come back as
        // another name: refuse it rather than write somewhere else.
        const QString argument = QString::fromLocal8Bit(argv[k]);
        if (argument.toLocal8Bit() != QByteArray(argv[k])) {
            complain(CommandLine::tr("the argument '%1' is not valid in the locale's character encoding").arg(argument));
            return 2;
        }
        arguments << argument;
    }
    const CommandLine command = parseCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Error:
        complain(command.text);
        return 2;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        std::fputs(qPrintable(command.text), stdout);
        return withOutputChecked(0);
    case CommandLine::Action::Describe:
        return withOutputChecked(describeState(command));
    case CommandLine::Action::Lines:
        return withOutputChecked(printLines(command));
    case CommandLine::Action::Cube:
        return writeCubeFile(command);
    case CommandLine::Action::Export:
    case CommandLine::Action::Render:
    case CommandLine::Action::Window:
        break;
    }
    // The toolkit sees no arguments of the user's: its own look-changing
    // options are not the program's. Environment variables still work.
    static int toolkitArgc = 1;
    const bool exporting = command.action == CommandLine::Action::Export || command.action == CommandLine::Action::Render;

    // Without a display the toolkit would abort. Unless a platform was asked
    // for, let it fall back to drawing off screen, and say what is missing.
    // An export needs no display at all.
    const bool platformChosen = !exporting && !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (exporting) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    } else if (!platformChosen) {
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb;offscreen" : "wayland;xcb;offscreen");
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false\ndefault.warning=false"));
    }
    // The explorer's pictures take large blocks, freed and taken again
    // picture after picture: kept in the process, they cost no page faults.
    // Before the toolkit starts any thread, so that every thread's heap
    // follows it.
    explorer::keepFreedMemory();
    QApplication app(toolkitArgc, argv);
    // Settings are stored under these names; QSettings takes them from here.
    QCoreApplication::setOrganizationName(QStringLiteral("hydrogenatom.net"));
    QCoreApplication::setApplicationName(QStringLiteral("hydrogen-wave-functions"));
    if (exporting || !platformChosen)
        QLoggingCategory::setFilterRules(QString()); // the toolkit's start-up lines only were hidden
    if (!exporting && !platformChosen) {
        qunsetenv("QT_QPA_PLATFORM"); // programs started from here choose for themselves
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            complain(CommandLine::tr("no graphical display could be opened; set DISPLAY to a running X display, or start "
                                     "the program with ./scripts/run, which starts a virtual one"));
            return 1;
        }
    }
    useProgramLook();
    if (command.action == CommandLine::Action::Render)
        return withOutputChecked(renderPictures(command));
    if (exporting)
        return withOutputChecked(exportPictures(command));

    // Form1 names the window before its creation handler runs.
    Form1 = new TForm1;
    Form1->setExplorerHook({ [](QWidget* parent) { return new ExplorerWindow(parent); },
                             [](QWidget* explorer, const hydrogen::State& state) {
                                 static_cast<ExplorerWindow*>(explorer)->followPlot(state.n, state.l, state.m);
                             } });
    Form1->FormCreate();
    QApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return 0;
}
