#pragma once

#include <QIcon>

// The program's icon in the sizes of title bars and task bars, for its windows.
QIcon programIcon();
