#include "Unit2.h"

Tform2::Tform2(QWidget* owner)
    : InfoDialog(owner, QStringLiteral("About"), 396, 265)
{
}
