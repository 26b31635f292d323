#pragma once

#include <array>

// The main window's four pictures: which is which, the word that names its
// files, its title in menus, and where it sits in the client area's picture
// of all four (the client area starts at kClientLeft, kClientTop).
namespace pictures {

enum class Pane { Radial, Probability, Angular, Density, All };

struct PanePlace {
    Pane pane;
    const char* word;  // n3-l2-m1-<word>.png
    const char* title; // in menus
    int left, top, width, height;
};

inline constexpr std::array<PanePlace, 4> kPanes { {
    { Pane::Radial, "radial", "Radial part R", 0, 0, 330, 200 },
    { Pane::Probability, "probability", "Radial probability P", 0, 201, 330, 220 },
    { Pane::Angular, "angular", "Angular probability density", 360, 0, 300, 200 },
    { Pane::Density, "density", "Probability density map", 360, 201, 300, 300 },
} };
inline constexpr PanePlace kAllFour { Pane::All, "all", "All four pictures", 0, 0, 660, 501 };
inline constexpr int kClientLeft = 20, kClientTop = 30;

constexpr const PanePlace& placeOf(Pane pane)
{
    for (const PanePlace& entry : kPanes)
        if (entry.pane == pane)
            return entry;
    return kAllFour;
}

} // namespace pictures
