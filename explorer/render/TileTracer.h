#pragma once

#include "explorer/render/RayKernels.h"
#include "explorer/render/Sampling.h"

#include <cstdint>

namespace explorer {

// What the tiles of one picture of rays read, set before the first tile.
struct TracedPicture {
    Sampling sampling;
    int size = 0;       // pixels a side
    bool showsSurface = false; // else the cloud
    RaySetup setup {};
    CloudMarch cloud {};
    SurfaceMarch surface {};
    // A second, opaque surface inside the first, seen through it.
    bool showsInner = false;
    SurfaceMarch inner {};
    float outerOpacity = 1;
    int tileSize = 0, tilesAcross = 0;
};

// The picture cut into tiles of 32 pixels a side at one pixel between
// evaluated corners (64 at two); the number of tiles.
int layTiles(TracedPicture& picture);

// Traces one tile into pixels (size * size, 0xffRRGGBB, row 0 at the top).
// Every pixel depends on the view alone, not on the tile's neighbours or on
// which worker traces it. A final picture evaluates every pixel's corners
// (of an even size, every other one first, and those between where they
// disagree), then takes each pixel's corner mean, and supersamples where
// its corners disagree; a drag frame stretches corners two pixels apart.
void traceTile(const TracedPicture& picture, int tile, std::uint32_t* pixels);

} // namespace explorer
