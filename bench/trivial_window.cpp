// The yardstick for the launch time: a Qt window of the program's size, one
// colour all over, and nothing else. With --label it also shows one word of
// text, which is the least that brings in the font machinery.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Trivial window"));
    window.setFixedSize(704, 567);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 64));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0)
        (new QLabel(QStringLiteral("Plot"), &window))->move(10, 10);
    window.show();
    return QApplication::exec();
}
