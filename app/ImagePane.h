#pragma once

#include "canvas/Graphics.h"

#include <QWidget>

// An image pane: shows its picture at (0, 0), unscaled; an empty pane shows
// the window's background.
class TImage : public QWidget {
    Q_OBJECT
public:
    TImage(int width, int height, QWidget* parent = nullptr);

    TPicture Picture;

protected:
    void paintEvent(QPaintEvent* event) override;
};
