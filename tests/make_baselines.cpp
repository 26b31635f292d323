// Draws the stored pictures anew into the folder given (tests/baselines), with
// the text cells of each picture and the face that drew their glyphs.
#include "canvas/Fonts.h"
#include "tests/Baseline.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerFaces();
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_baselines FOLDER\n");
        return 2;
    }
    const QString face = drawingFace();
    if (face != QStringLiteral("Tahoma")) {
        std::fprintf(stderr, "make_baselines: text would be drawn with '%s'; install fonts-wine so that Tahoma draws it\n",
                     qPrintable(face));
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_baselines: cannot create %s\n", argv[1]);
        return 1;
    }

    QFile cellsFile(dir.filePath(QStringLiteral("cells.txt")));
    QFile faceFile(dir.filePath(QStringLiteral("face.txt")));
    if (!cellsFile.open(QIODevice::WriteOnly | QIODevice::Text) || !faceFile.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "make_baselines: cannot write into %s\n", argv[1]);
        return 1;
    }
    QTextStream(&faceFile) << face << '\n';
    QTextStream cells(&cellsFile);
    for (const baseline::Picture& picture : baseline::allPictures()) {
        const auto bmp = baseline::draw(picture);
        const QString name = QString::fromStdString(picture.name);
        if (!bmp || !bmp->toImage().save(dir.filePath(name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "make_baselines: cannot draw or save %s\n", qPrintable(name));
            return 1;
        }
        cells << name;
        for (const TextCell& c : bmp->Canvas.TextCells())
            cells << ' ' << c.x << ',' << c.y << ',' << c.width << ',' << c.height;
        cells << '\n';
        std::printf("%s\n", qPrintable(name));
    }
    return 0;
}
