// Checks the pictures that --export wrote into a folder against the stored
// baselines, with the same rule as the picture tests: another face than the
// baselines' may change the glyphs inside text cells, and nothing else.
#include "canvas/Fonts.h"
#include "tests/Baseline.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

// Returns 2 for wrong usage, 1 when a picture differs or none was found, else 0.
int main(int argc, char** argv)
{
    // Must be set before the application object, which picks its platform plugin when constructed;
    // no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerFaces();
    // Tested after the application is built, since Qt takes its own options out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_exported DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int checked = 0, failed = 0;
    for (int n = 1; n <= 4; ++n)
        for (int l = 0; l < n; ++l)
            for (int m = 0; m <= l; ++m) {
                // The R and P keys leave out m and the angular key leaves out n, so several files
                // share a baseline: the radial files of n3-l2 with m 0, 1 and 2 are all held
                // against R-n3-l2.
                const struct {
                    const char* word;
                    baseline::Pane pane;
                    int key;
                } files[] = { { "radial", baseline::Pane::Radial, 10 * n + l },
                              { "probability", baseline::Pane::Probability, 10 * n + l },
                              { "angular", baseline::Pane::Angular, 10 * l + m },
                              { "density", baseline::Pane::Density, 100 * n + 10 * l + m } };
                for (const auto& f : files) {
                    const QString name = QStringLiteral("n%1-l%2-m%3-%4.png").arg(n).arg(l).arg(m).arg(QLatin1String(f.word));
                    // A partial export is accepted: absent files are passed over and left out of
                    // the count.
                    if (!folder.exists(name))
                        continue;
                    ++checked;
                    // An unreadable file gives a null image, which check() reports as a size of 0
                    // x 0 when the baseline exists.
                    const QImage picture(folder.filePath(name));
                    const std::string message = baseline::check(picture, baseline::picture(f.pane, f.key), name.toStdString());
                    if (!message.empty()) {
                        ++failed;
                        std::printf("%s\n", message.c_str());
                    }
                }
            }
    std::printf("%d pictures checked, %d differ\n", checked, failed);
    return failed || !checked ? 1 : 0;
}
