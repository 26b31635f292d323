#include "Fonts.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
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
