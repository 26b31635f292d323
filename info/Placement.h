#pragma once

class QWidget;

// Centres a top-level window in its screen's available area. A window larger
// than that area keeps its top-left corner, with the title and any menu bar,
// on the screen.
void placeOnScreen(QWidget* window);
