#pragma once

#include "explorer/model/OrbitSettings.h"
#include "explorer/render/Sampling.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

// A finished 3D picture and what it shows, or why it could not be drawn.
struct OrbitFrame {
    OrbitSettings settings;
    Sampling sampling;
    int size = 0;
    double extent = 0;
    double isovalue = 0; // of the surface
    Exposure exposure;   // of the cloud
    std::vector<std::uint32_t> pixels; // 0xffRRGGBB, row 0 at the top
    std::string failure; // empty when the picture was drawn
    bool failed() const { return !failure.empty(); }
};

} // namespace explorer
