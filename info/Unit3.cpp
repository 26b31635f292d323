#include "Unit3.h"

Tform3::Tform3(QWidget* owner)
    : InfoDialog(owner, QStringLiteral("Hydrogen atom wave functions - Contents"), 421, 317)
{
}
