#pragma once

#include "OrbitMarching.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace explorer {

// Colours 0xRRGGBB of psi's phase from its values, white where psi is 0.
void colourByPhase(const float* re, const float* im, std::size_t count, std::uint32_t* colour);

// A dot as the picture takes it: the pixel at or above left of it, how far
// it lies towards the next ones, its colour and the shade of its depth.
struct PlacedDot {
    std::int16_t x, y;     // -1 where the dot lies left of or above the picture's first pixel
    std::uint32_t colour;  // 0xSSRRGGBB, the shade in 1 / 255 in the top byte
    float across, down;    // 0 .. 1
};

// The dots of one picture, drawn in two rounds of fixed pieces so that the
// picture is the same bits on any number of threads: each chunk of dots is
// placed, sorted by the band of rows it falls in; then each band is drawn
// from its own dots alone. Each dot adds its colour, fainter with depth, to
// the four pixels round it; a pixel's brightness saturates with the weight
// it gathers.
class DotSplatter {
public:
    static constexpr std::size_t kChunk = 16384;
    static constexpr int kBandRows = 32;

    struct Dots {
        const float *x, *y, *z;
        const std::uint32_t* colour;
        std::size_t count;
    };
    // radius: the depth over which the shade runs from front to back.
    DotSplatter(const RaySetup& setup, float radius, int size, Dots dots, std::vector<PlacedDot>& placed);

    int chunks() const { return chunks_; }
    int bands() const { return bands_; }
    void place(int chunk);
    // Rows band * kBandRows on, into pixels (size * size, 0xffRRGGBB).
    void draw(int band, std::uint32_t* pixels) const;

private:
    RaySetup setup_;
    float radius_;
    int size_;
    Dots dots_;
    std::vector<PlacedDot>& placed_;
    int chunks_, bands_;
    // Within each chunk's part of placed_ its dots lie in groups: those above
    // the first row, then for each band those on its rows but the last, and
    // those on its last row, which reach into the next band too. Where each
    // group begins, chunk by chunk.
    int groups_;
    std::vector<std::size_t> groupStart_;
};

} // namespace explorer
