// The yardstick for the launch time: a Qt window of the program's size, one
// colour all over, and nothing else.
#include <QApplication>
#include <QWidget>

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
    window.show();
    return QApplication::exec();
}
