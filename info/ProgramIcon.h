#pragma once

#include <QIcon>

// The program's icon in every size it ships, for the title bars of its windows.
QIcon programIcon();
