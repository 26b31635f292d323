#include "ProgramIcon.h"

QIcon programIcon()
{
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/hydrogen-wave-functions-%1.png").arg(size), QSize(size, size));
    return icon;
}
