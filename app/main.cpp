#include "Fonts.h"
#include "Unit1.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Without a display the toolkit would abort. Unless a platform was asked
    // for, let it fall back to drawing off screen, and say what is missing.
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosen) {
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb;offscreen" : "wayland;xcb;offscreen");
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false\ndefault.warning=false"));
    }
    QApplication app(argc, argv);
    if (!platformChosen) {
        QLoggingCategory::setFilterRules(QString());
        qunsetenv("QT_QPA_PLATFORM"); // programs started from here choose for themselves
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            std::fprintf(stderr, "hydrogen-wave-functions: no graphical display could be opened; set DISPLAY to a "
                                 "running X display, or start the program with ./scripts/run, which starts a "
                                 "virtual one\n");
            return 1;
        }
    }
    QApplication::setStyle(QStringLiteral("Fusion"));
    registerFaces();

    // Form1 names the window before its creation handler runs.
    Form1 = new TForm1;
    Form1->FormCreate();
    QApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return 0;
}
