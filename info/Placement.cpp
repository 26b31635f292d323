#include "info/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void placeOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame, once the window system has added one, counts as well.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    const QPoint centred = area.center() - QPoint(size.width() / 2, size.height() / 2);
    const int x = std::max(area.left(), std::min(centred.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(centred.y(), area.bottom() + 1 - size.height()));
    window->move(x, y);
}
