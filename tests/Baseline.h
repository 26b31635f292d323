#pragma once

#include "canvas/Graphics.h"
#include "canvas/PaneLayout.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

// The stored pictures of every selection and the comparison against them.
namespace baseline {

using pictures::Pane; // Radial, Probability, Angular and Density

struct Picture {
    Pane pane;
    int key;          // the radial, angular or orbital key the pane shows
    std::string name; // file name without ".png"
};

Picture picture(Pane pane, int key);
std::vector<Picture> allPictures();

// Fills the picture's table and draws it as the plots do.
std::unique_ptr<TBitmap> draw(const Picture& picture);

// The selection and pane a picture shows, for messages: "n = 3, l = 2 (pane rys2, P)".
std::string describe(const Picture& picture);

// Empty when actual equals the stored picture, else a message naming what
// differs. A failure leaves the actual picture, the baseline and a
// difference picture in picture-failures/ under the working folder.
std::string check(const QImage& actual, const Picture& picture, const std::string& context = {});

// Where the baselines live, and the face that drew their text.
std::string directory();
std::string storedFace();

} // namespace baseline
